#pragma once
// A collider from a mesh: either its convex hull (which can move on a rigid body) or the exact triangles
// (static scenery such as roads and ramps; on a rigid body the hull stands in for them).
#include "engine/physics/Collider.h"

#include <vector>

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;
class TriangleBvh;

class MeshCollider final : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    // Vertices in the object's local space and three vertex indices per triangle (unused when convex).
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    const std::vector<int>& triangles() const { return m_Triangles; }
    bool convex() const { return m_Convex; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    std::unique_ptr<btCollisionShape> CreateMovableShape(const Vector3& scale) const override;

private:
    std::unique_ptr<btCollisionShape> CreateHull(const Vector3& scale) const;

    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    bool m_Convex = false;
    // The library's triangle shape reads these in place; rebuilt with the shape.
    mutable std::vector<float> m_ScaledVertices;
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_TriangleData;
    mutable std::unique_ptr<TriangleBvh> m_Tree; // the triangle shape's tree, built by us (see TriangleBvh)
    // Which triangle edges are shared and how they fold, so a hit on a seam inside a flat face pushes along
    // the face (see BoxMeshAlgorithm).
    mutable std::unique_ptr<btTriangleInfoMap> m_Edges;
};
