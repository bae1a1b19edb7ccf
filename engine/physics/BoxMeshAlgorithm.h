#pragma once
// The library's box-against-triangle-mesh collision, except that a triangle the box cannot touch is ruled
// out by a few separating axes before the library's iterative closest-point search runs on it (a car's body
// box is near the barrier walls' triangles' bounds most of the time and within contact range of them rarely),
// and that the triangles near the box are kept from one step to the next: while the box's bounds stay within
// the wider bounds they were gathered with, the kept ones are tested instead of walking the mesh's whole
// tree again. The same triangles come in the same order as from the walk, so contacts are the library's own,
// but for one change: a contact on an edge shared by two triangles of a flat face (the diagonal of a wall's
// panel) pushes along the face's normal. A triangle alone sees the box's corner past its diagonal as beside
// it, not in front, and a head-on hit at speed took a push up and along the wall from that edge.
// Private to engine/physics.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btConvexConcaveCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <array>

class TriangleBvh;
class btBvhTriangleMeshShape;
struct btTriangleInfoMap;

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
                                   const btDispatcherInfo& dispatchInfo,
                                   btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    // Passes each contact on to the manifold, with the face's normal for a contact on an edge that the
    // triangle shares with a neighbour in the same plane (by the mesh's edge table, which MeshCollider
    // makes; without one contacts pass unchanged).
    class EdgeAwareResult final : public btManifoldResult {
    public:
        EdgeAwareResult(const btManifoldResult& out, const btTriangleInfoMap* edges, bool meshFirst);
        // The triangle the next contacts are on, in world space, and its place in the mesh.
        void SetTriangle(const btVector3* corners, int part, int index);
        void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld,
                             btScalar depth) override;

    private:
        // The face's normal on the side of `normal` when `point` lies only on shared flat edges, else
        // `normal`.
        btVector3 Corrected(const btVector3& normal, const btVector3& point) const;

        const btTriangleInfoMap* m_Edges;
        bool m_MeshFirst;
        btVector3 m_Corners[3];
        int m_Part = -1, m_Index = -1;
    };

    // The library's per-triangle contact step behind the quick test.
    class NearTriangles final : public btConvexTriangleCallback {
    public:
        using btConvexTriangleCallback::btConvexTriangleCallback;
        void processTriangle(btVector3* triangle, int partId, int triangleIndex) override;
        const btCollisionObjectWrapper* box = nullptr; // set for the duration of one processCollision
        const btCollisionObjectWrapper* mesh = nullptr;
        EdgeAwareResult* result = nullptr;
    };

    // Walks the mesh's tree for the triangles whose boxes meet the query box, or tests the kept ones.
    void ForEachNearTriangle(const btBvhTriangleMeshShape& mesh);
    void Gather(const btBvhTriangleMeshShape& mesh, const btVector3& low, const btVector3& high);

    static constexpr int KeptCapacity = 32; // triangles; more near the box and none are kept

    NearTriangles m_Triangles;
    bool m_Swapped;
    const TriangleBvh* m_Tree = nullptr;    // the mesh's tree when it is ours (it keeps its leaves)
    btVector3 m_KeptLow{1, 1, 1};           // the wider query box the kept triangles were gathered with,
    btVector3 m_KeptHigh{-1, -1, -1};       // in the mesh's frame; empty at first
    int m_KeptCount = -1;                   // -1: none kept (too many in the wider box)
    std::array<int, KeptCapacity> m_Kept{}; // triangle indices, in the tree's walk order
};
