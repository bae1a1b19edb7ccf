#include "engine/physics/BoxMeshAlgorithm.h"

#include "engine/physics/TriangleBvh.h"

#include <btBulletCollisionCommon.h>

#include <new>

namespace {
// Added to the contact range before a triangle is ruled out, m: the test never rules out a triangle the
// library could report.
constexpr btScalar Slack = 0.01f;
// How much wider than the box's bounds the kept triangles are gathered, m: a car at 50 m/s walks the tree
// again every few steps.
constexpr btScalar KeptReach = 2.5f;

// True when the triangle and the box lie more than `range` apart along `axis` (any length).
bool ApartAlong(const btVector3& axis, const btVector3* v, const btVector3& half, btScalar range) {
    btScalar a = axis.dot(v[0]), b = axis.dot(v[1]), c = axis.dot(v[2]);
    btScalar reach = half.dot(axis.absolute()) + range * axis.length();
    return btMin(a, btMin(b, c)) > reach || btMax(a, btMax(b, c)) < -reach;
}

// True when a separating axis (the box's three, the triangle's normal, or an edge of each crossed) puts the
// triangle, given in the box's own frame, farther than `range` from the box of half extents `half`.
bool Apart(const btVector3* v, const btVector3& half, btScalar range) {
    for (int axis = 0; axis < 3; ++axis) {
        btScalar reach = half[axis] + range;
        if (v[0][axis] > reach && v[1][axis] > reach && v[2][axis] > reach) return true;
        if (v[0][axis] < -reach && v[1][axis] < -reach && v[2][axis] < -reach) return true;
    }
    const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    if (ApartAlong(edges[0].cross(edges[1]), v, half, range)) return true;
    const btVector3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const btVector3& edge : edges)
        for (const btVector3& boxAxis : boxAxes)
            if (ApartAlong(edge.cross(boxAxis), v, half, range)) return true;
    return false;
}
} // namespace

btCollisionAlgorithm* BoxMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshAlgorithm));
    return new (memory) BoxMeshAlgorithm(info, body0, body1, m_swapped);
}

BoxMeshAlgorithm::BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                   bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), m_Triangles(info.m_dispatcher1, body0, body1, swapped),
      m_Swapped(swapped) {
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    // The tree getter is not const in the library, though it changes nothing.
    if (const auto* shape = dynamic_cast<const btBvhTriangleMeshShape*>(mesh->getCollisionShape()))
        m_Tree = dynamic_cast<const TriangleBvh*>(const_cast<btBvhTriangleMeshShape*>(shape)->getOptimizedBvh());
}

void BoxMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    // As the library's convex-against-concave step does it.
    const btCollisionObjectWrapper* box = m_Swapped ? body1 : body0;
    const btCollisionObjectWrapper* mesh = m_Swapped ? body0 : body1;
    const auto* concave = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    resultOut->setPersistentManifold(m_Triangles.m_manifoldPtr);
    m_Triangles.setTimeStepAndCounters(concave->getMargin(), dispatchInfo, box, mesh, resultOut);
    m_Triangles.m_manifoldPtr->setBodies(box->getCollisionObject(), mesh->getCollisionObject());
    m_Triangles.box = box;
    m_Triangles.mesh = mesh;
    if (m_Tree)
        ForEachNearTriangle(*static_cast<const btBvhTriangleMeshShape*>(concave));
    else
        concave->processAllTriangles(&m_Triangles, m_Triangles.getAabbMin(), m_Triangles.getAabbMax());
    resultOut->refreshContactPoints();
    m_Triangles.clearWrapperData();
    m_Triangles.box = m_Triangles.mesh = nullptr;
}

void BoxMeshAlgorithm::ForEachNearTriangle(const btBvhTriangleMeshShape& mesh) {
    const btVector3& low = m_Triangles.getAabbMin();
    const btVector3& high = m_Triangles.getAabbMax();
    bool within = true;
    for (int axis = 0; axis < 3; ++axis)
        within = within && low[axis] >= m_KeptLow[axis] && high[axis] <= m_KeptHigh[axis];
    if (!within) Gather(mesh, low, high);
    if (m_KeptCount < 0) {
        mesh.processAllTriangles(&m_Triangles, low, high);
        return;
    }
    // What the tree's walk does at each leaf: the compressed boxes compared, the corners read as the
    // library's mesh walk reads them (a single part of float corners and int indices, checked in Gather).
    unsigned short queryLow[3], queryHigh[3];
    m_Tree->quantizeWithClamp(queryLow, low, 0);
    m_Tree->quantizeWithClamp(queryHigh, high, 1);
    const btStridingMeshInterface& data = *mesh.getMeshInterface();
    const unsigned char *vertices, *indices;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    data.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                          faceCount, indexType, 0);
    const btVector3& scaling = data.getScaling();
    for (int k = 0; k < m_KeptCount; ++k) {
        const int t = m_Kept[static_cast<size_t>(k)];
        const btQuantizedBvhNode& leaf = m_Tree->leaf(t);
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, leaf.m_quantizedAabbMin, leaf.m_quantizedAabbMax))
            continue;
        const auto* corners = reinterpret_cast<const unsigned int*>(indices + t * indexStride);
        btVector3 triangle[3];
        for (int j = 2; j >= 0; --j) {
            const auto* v = reinterpret_cast<const float*>(vertices + static_cast<int>(corners[j]) * vertexStride);
            triangle[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        }
        m_Triangles.processTriangle(triangle, 0, t);
    }
    data.unLockReadOnlyVertexBase(0);
}

void BoxMeshAlgorithm::Gather(const btBvhTriangleMeshShape& mesh, const btVector3& low, const btVector3& high) {
    struct Collect final : btNodeOverlapCallback {
        BoxMeshAlgorithm& self;
        explicit Collect(BoxMeshAlgorithm& algorithm) : self(algorithm) {}
        void processNode(int part, int triangle) override {
            if (part != 0 || self.m_KeptCount < 0 || self.m_KeptCount == KeptCapacity)
                self.m_KeptCount = -1;
            else
                self.m_Kept[static_cast<size_t>(self.m_KeptCount++)] = triangle;
        }
    };
    const btVector3 reach(KeptReach, KeptReach, KeptReach);
    m_KeptLow = low - reach;
    m_KeptHigh = high + reach;
    const btStridingMeshInterface& data = *mesh.getMeshInterface();
    // Only the layout MeshCollider gives its meshes is read directly.
    m_KeptCount = -1;
    if (data.getNumSubParts() != 1) return;
    const unsigned char *vertices, *indices;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    data.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                          faceCount, indexType, 0);
    data.unLockReadOnlyVertexBase(0);
    if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) return;
    m_KeptCount = 0;
    Collect collect(*this);
    m_Tree->reportAabbOverlappingNodex(&collect, m_KeptLow, m_KeptHigh);
}

void BoxMeshAlgorithm::NearTriangles::processTriangle(btVector3* triangle, int partId, int triangleIndex) {
    const btTransform& meshPose = mesh->getWorldTransform();
    const btTransform& boxPose = box->getWorldTransform();
    btVector3 local[3];
    for (int i = 0; i < 3; ++i) local[i] = boxPose.invXform(meshPose(triangle[i]));
    const btVector3 half = static_cast<const btBoxShape*>(box->getCollisionShape())->getHalfExtentsWithMargin();
    btScalar range = m_manifoldPtr->getContactBreakingThreshold() + mesh->getCollisionShape()->getMargin() + Slack;
    if (Apart(local, half, range)) return;
    btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
}

btScalar BoxMeshAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                 btManifoldResult*) {
    return 1; // never asked: the world runs discrete collision only
}

void BoxMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_Triangles.m_manifoldPtr) manifolds.push_back(m_Triangles.m_manifoldPtr);
}
