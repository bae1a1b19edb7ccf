#include "engine/physics/BoxMeshAlgorithm.h"

#include "engine/physics/TriangleBvh.h"

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include <new>

namespace {
// Added to the contact range before a triangle is ruled out, m: the test never rules out a triangle the
// library could report.
constexpr btScalar Slack = 0.01f;
// How much wider than the box's bounds the kept triangles are gathered, m: a car at 50 m/s walks the tree
// again every few steps.
constexpr btScalar KeptReach = 2.5f;
// A contact this near an edge is on it, m; neighbours whose normals differ less than this lie flat, radians.
constexpr btScalar EdgeReach = 0.01f;
constexpr btScalar FlatAngle = 0.01f;

// Distance from `p` to the segment from `a` to `b`.
btScalar DistanceToSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > 0 ? btMax(btScalar(0), btMin(btScalar(1), (p - a).dot(ab) / length2)) : 0;
    return (p - (a + ab * t)).length();
}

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

btCollisionAlgorithm*
BoxMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxMeshAlgorithm));
    return new (memory) BoxMeshAlgorithm(info, body0, body1, m_swapped);
}

BoxMeshAlgorithm::BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                   const btCollisionObjectWrapper* body0,
                                   const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1),
      m_Triangles(info.m_dispatcher1, body0, body1, swapped), m_Swapped(swapped) {
    const btCollisionObjectWrapper* mesh = swapped ? body0 : body1;
    // The tree getter is not const in the library, though it changes nothing.
    if (const auto* shape = dynamic_cast<const btBvhTriangleMeshShape*>(mesh->getCollisionShape()))
        m_Tree =
            dynamic_cast<const TriangleBvh*>(const_cast<btBvhTriangleMeshShape*>(shape)->getOptimizedBvh());
}

void BoxMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                        const btCollisionObjectWrapper* body1,
                                        const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    // As the library's convex-against-concave step does it.
    const btCollisionObjectWrapper* box = m_Swapped ? body1 : body0;
    const btCollisionObjectWrapper* mesh = m_Swapped ? body0 : body1;
    const auto* concave = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    resultOut->setPersistentManifold(m_Triangles.m_manifoldPtr);
    const btTriangleInfoMap* edges =
        m_Tree ? static_cast<const btBvhTriangleMeshShape*>(concave)->getTriangleInfoMap() : nullptr;
    EdgeAwareResult edgeAware(*resultOut, edges, m_Swapped);
    m_Triangles.setTimeStepAndCounters(concave->getMargin(), dispatchInfo, box, mesh, &edgeAware);
    m_Triangles.result = &edgeAware;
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
    m_Triangles.result = nullptr;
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
    data.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                          indexStride, faceCount, indexType, 0);
    const btVector3& scaling = data.getScaling();
    for (int k = 0; k < m_KeptCount; ++k) {
        const int t = m_Kept[static_cast<size_t>(k)];
        const btQuantizedBvhNode& leaf = m_Tree->leaf(t);
        if (!testQuantizedAabbAgainstQuantizedAabb(queryLow, queryHigh, leaf.m_quantizedAabbMin,
                                                   leaf.m_quantizedAabbMax))
            continue;
        const auto* corners = reinterpret_cast<const unsigned int*>(indices + t * indexStride);
        btVector3 triangle[3];
        for (int j = 2; j >= 0; --j) {
            const auto* v =
                reinterpret_cast<const float*>(vertices + static_cast<int>(corners[j]) * vertexStride);
            triangle[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        }
        m_Triangles.processTriangle(triangle, 0, t);
    }
    data.unLockReadOnlyVertexBase(0);
}

void BoxMeshAlgorithm::Gather(const btBvhTriangleMeshShape& mesh, const btVector3& low,
                              const btVector3& high) {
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
    data.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                          indexStride, faceCount, indexType, 0);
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
    for (int i = 0; i < 3; ++i)
        local[i] = boxPose.invXform(meshPose(triangle[i]));
    const btVector3 half =
        static_cast<const btBoxShape*>(box->getCollisionShape())->getHalfExtentsWithMargin();
    btScalar range =
        m_manifoldPtr->getContactBreakingThreshold() + mesh->getCollisionShape()->getMargin() + Slack;
    if (Apart(local, half, range)) return;
    btVector3 world[3] = {meshPose(triangle[0]), meshPose(triangle[1]), meshPose(triangle[2])};
    result->SetTriangle(world, partId, triangleIndex);
    btConvexTriangleCallback::processTriangle(triangle, partId, triangleIndex);
}

BoxMeshAlgorithm::EdgeAwareResult::EdgeAwareResult(const btManifoldResult& out,
                                                   const btTriangleInfoMap* edges, bool meshFirst)
    : btManifoldResult(out.getBody0Wrap(), out.getBody1Wrap()), m_Edges(edges), m_MeshFirst(meshFirst) {
    m_manifoldPtr = const_cast<btPersistentManifold*>(out.getPersistentManifold());
    m_closestPointDistanceThreshold = out.m_closestPointDistanceThreshold;
}

void BoxMeshAlgorithm::EdgeAwareResult::SetTriangle(const btVector3* corners, int part, int index) {
    for (int i = 0; i < 3; ++i)
        m_Corners[i] = corners[i];
    m_Part = part;
    m_Index = index;
}

btVector3 BoxMeshAlgorithm::EdgeAwareResult::Corrected(const btVector3& normal,
                                                       const btVector3& point) const {
    // The table knows single-part meshes only (MeshCollider's), keyed by the triangle's index.
    const btTriangleInfo* info = m_Edges && m_Part == 0 ? m_Edges->find(m_Index) : nullptr;
    if (!info) return normal;
    const btScalar angles[3] = {info->m_edgeV0V1Angle, info->m_edgeV1V2Angle, info->m_edgeV2V0Angle};
    bool onSharedFlatEdge = false;
    for (int e = 0; e < 3; ++e) {
        if (DistanceToSegment(point, m_Corners[e], m_Corners[(e + 1) % 3]) > EdgeReach) continue;
        if (btFabs(angles[e]) > FlatAngle) return normal; // a real edge: a fold or the mesh's border
        onSharedFlatEdge = true;
    }
    if (!onSharedFlatEdge) return normal;
    btVector3 face = (m_Corners[1] - m_Corners[0]).cross(m_Corners[2] - m_Corners[0]);
    if (face.length2() <= SIMD_EPSILON) return normal;
    face.normalize();
    return face.dot(normal) < 0 ? -face : face;
}

void BoxMeshAlgorithm::EdgeAwareResult::addContactPoint(const btVector3& normalOnBInWorld,
                                                        const btVector3& pointInWorld, btScalar depth) {
    // The normal points from B to A and the point lies on B; the mesh's triangle is A when it comes first.
    if (m_MeshFirst) {
        const btVector3 onMesh = pointInWorld + normalOnBInWorld * depth;
        const btVector3 normal = -Corrected(-normalOnBInWorld, onMesh);
        btManifoldResult::addContactPoint(normal, pointInWorld, depth);
    } else {
        // The box's point stays where it is; the mesh's moves along the new normal.
        const btVector3 onBox = pointInWorld + normalOnBInWorld * depth;
        const btVector3 normal = Corrected(normalOnBInWorld, pointInWorld);
        btManifoldResult::addContactPoint(normal, onBox - normal * depth, depth);
    }
}

btScalar BoxMeshAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*,
                                                 const btDispatcherInfo&, btManifoldResult*) {
    return 1; // never asked: the world runs discrete collision only
}

void BoxMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (m_Triangles.m_manifoldPtr) manifolds.push_back(m_Triangles.m_manifoldPtr);
}
