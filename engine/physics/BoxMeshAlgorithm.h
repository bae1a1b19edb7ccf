#pragma once
// The library's box-against-triangle-mesh collision, except that a triangle the box cannot touch is ruled
// out by a few separating axes before the library's iterative closest-point search runs on it. A car's body
// box is near the barrier walls' triangles' bounds most of the time and within contact range of them
// rarely; the search found nothing for those and costs several thousand instructions a triangle. Contacts
// are the library's own for every triangle that can touch. Private to engine/physics.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>

class BoxMeshAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    // Makes the algorithm for a box (first, or second when swapped) and a triangle mesh. The collision
    // configuration's algorithm blocks must hold sizeof(BoxMeshAlgorithm).
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
                     const btCollisionObjectWrapper* body1, bool swapped);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    // The library's per-triangle contact step behind the quick test.
    class NearTriangles final : public btConvexTriangleCallback {
    public:
        using btConvexTriangleCallback::btConvexTriangleCallback;
        void processTriangle(btVector3* triangle, int partId, int triangleIndex) override;
        const btCollisionObjectWrapper* box = nullptr;  // set for the duration of one processCollision
        const btCollisionObjectWrapper* mesh = nullptr;
    };

    NearTriangles m_Triangles;
    bool m_Swapped;
};
