#pragma once
// Collision of a body whose compound holds a single shape (a car's body box) with another object: the pair
// goes straight to the algorithm for that one shape, as the library's compound algorithms would send it,
// without their per-child lists, trees and repeated bounds. Compounds of several shapes keep the library's
// algorithms. Private to engine/physics.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

class SingleShapeBodyAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    // Makes this algorithm when every compound of the pair holds one shape, else the library's (`fallback`).
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* fallback) : m_Fallback(fallback) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

    private:
        btCollisionAlgorithmCreateFunc* m_Fallback;
    };

    explicit SingleShapeBodyAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                      const btCollisionObjectWrapper* body0,
                                      const btCollisionObjectWrapper* body1);
    ~SingleShapeBodyAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    void ForgetShapePair();

    btCollisionAlgorithm* m_ShapePair = nullptr; // for the two shapes, while their bounds overlap
    btManifoldArray m_Manifolds;                 // scratch
};
