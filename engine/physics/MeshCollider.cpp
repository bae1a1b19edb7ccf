/*
 * Builds either an exact triangle shape or a convex hull from a vertex and index list. The setters
 * end in ShapeChanged, and CreateShape later picks the form. Bullet's triangle shape refers to its
 * vertices, indices, tree and edge data by pointer, so these stay in members that must live as
 * long as the shape.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/TriangleBvh.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_Vertices = std::move(vertices);
    m_Triangles = std::move(triangles);
    // Indices outside the vertex list would read past it; a partial last triangle is dropped.
    m_Triangles.resize(m_Triangles.size() / 3 * 3);
    for (int& index : m_Triangles)
        if (index < 0 || index >= static_cast<int>(m_Vertices.size())) index = 0;
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    m_Convex = convex;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(const Vector3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : m_Vertices) {
        Vector3 p = Vector3::Scale(v, scale);
        // Passing false puts off the bounds update, which then runs once after the last point
        // instead of for each one.
        hull->addPoint(btVector3(p.x, p.y, p.z), false);
    }
    // Without vertices, a single point at the origin keeps the hull from being empty.
    if (m_Vertices.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) const {
    // With no triangles there is nothing to build a tree from, so the hull serves here too.
    if (m_Convex || m_Triangles.empty()) return CreateHull(scale);
    m_ScaledVertices.clear();
    m_ScaledVertices.reserve(m_Vertices.size() * 3);
    for (const Vector3& v : m_Vertices) {
        Vector3 p = Vector3::Scale(v, scale);
        m_ScaledVertices.insert(m_ScaledVertices.end(), {p.x, p.y, p.z});
    }
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(m_Triangles.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Triangles.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    mesh.m_numVertices = static_cast<int>(m_Vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(m_ScaledVertices.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(float));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    m_TriangleData = std::make_unique<btTriangleIndexVertexArray>();
    m_TriangleData->addIndexedMesh(mesh, PHY_INTEGER);
    auto tree = std::make_unique<TriangleBvh>();
    tree->Build(m_ScaledVertices, m_Triangles);
    // The bounds the tree measured, so that the shape need not walk every triangle six times for them.
    m_TriangleData->setPremadeAabb(tree->vertexLow(), tree->vertexHigh());
    // The last argument stops the constructor from building its own tree; ours is set next. The
    // premade bounds must be in place by now, because the constructor asks for them.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(m_TriangleData.get(), true, false);
    shape->setOptimizedBvh(tree.get());
    // The shape keeps only a raw pointer to the tree, so ownership moves to the member.
    m_Tree = std::move(tree);
    m_Edges = std::make_unique<btTriangleInfoMap>();
    // Has to follow setOptimizedBvh: finding each triangle's neighbours queries the shape through
    // its tree.
    btGenerateInternalEdgeInfo(shape.get(), m_Edges.get());
    return shape;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateMovableShape(const Vector3& scale) const {
    return CreateHull(scale);
}
