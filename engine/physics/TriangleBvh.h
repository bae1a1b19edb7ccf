#pragma once
// The bounding-volume tree of a static triangle mesh in the physics library's own compressed format, built in
// close to linear time: triangles sorted along a space-filling curve (Morton order of their centres), then
// cut in two again and again where the curve crosses from one cell of a halved cube into the next. The
// library's builder searches for the split at every level, which for a whole track's road took longer than
// loading everything else; walking either tree meets exactly the same triangles, at about the same cost.
// Private to engine/physics.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

class TriangleBvh final : public btOptimizedBvh {
public:
    // `vertices` holds 3 floats per vertex, `indices` 3 in-range vertex indices per triangle (at least one).
    void Build(const std::vector<float>& vertices, const std::vector<int>& indices);
    // The box around every vertex of the triangles (not widened by the tree's own margin).
    const btVector3& vertexLow() const { return m_VertexLow; }
    const btVector3& vertexHigh() const { return m_VertexHigh; }
    // A triangle's leaf, kept after the build (by triangle index): its compressed box is the one a walk
    // tests.
    const btQuantizedBvhNode& leaf(int triangle) const { return m_quantizedLeafNodes[triangle]; }

private:
    // Writes the subtree over the sorted leaves [begin, end) from m_curNodeIndex on.
    void BuildRange(int begin, int end);
    // Where the sorted leaves [begin, end) (at least two) divide into the two children.
    int Split(int begin, int end) const;

    btVector3 m_VertexLow, m_VertexHigh;
    // While building: each leaf's place on the curve (high bits) and its index (low bits), sorted.
    std::vector<std::uint64_t> m_Order;
};
