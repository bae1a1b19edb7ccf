#pragma once
// Small layouts built in code for the builder's tests, and mesh checks shared by the test files.
#include "scenery/MeshData.h"
#include "scenery/TrackLayout.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace TestLayouts {

// A rounded rectangle driven clockwise (right turns), `w` by `h` metres with corner radius `r`.
inline TrackLayout RoundedRectangle(float w, float h, float r, float width = 10, float banking = 0) {
    TrackLayout layout;
    layout.m_Name = "Test";
    const float cx[4] = {r, r, w - r, w - r}, cz[4] = {r, h - r, h - r, r};
    const float startAngle[4] = {180, 270, 0, 90}; // degrees, measured from +Z towards +X
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k <= 6; ++k) {
            float a = (startAngle[c] + 15.0f * static_cast<float>(k)) * Mathf::Deg2Rad;
            layout.m_ControlPoints.push_back(
                {{cx[c] + r * std::sin(a), 0, cz[c] + r * std::cos(a)}, width, banking});
        }
        // Points along the straight to the next corner, as the shipped layouts have them.
        Vector3 from = layout.m_ControlPoints.back().m_Position;
        float a = (startAngle[(c + 1) % 4]) * Mathf::Deg2Rad;
        Vector3 to{cx[(c + 1) % 4] + r * std::sin(a), 0, cz[(c + 1) % 4] + r * std::cos(a)};
        int steps = static_cast<int>(Vector3::Distance(from, to) / 25.0f);
        for (int k = 1; k < steps; ++k)
            layout.m_ControlPoints.push_back(
                {Vector3::Lerp(from, to, static_cast<float>(k) / static_cast<float>(steps)), width, banking});
    }
    return layout;
}

// Undirected edges of a triangle list with how often each appears, and how often in each direction.
struct EdgeUse {
    int Forward = 0;  // as (low, high)
    int Backward = 0; // as (high, low)
};
inline std::map<std::pair<std::uint32_t, std::uint32_t>, EdgeUse>
Edges(const std::vector<std::uint32_t>& indices) {
    std::map<std::pair<std::uint32_t, std::uint32_t>, EdgeUse> edges;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            std::uint32_t a = indices[t + static_cast<size_t>(e)],
                          b = indices[t + static_cast<size_t>((e + 1) % 3)];
            if (a < b)
                ++edges[{a, b}].Forward;
            else
                ++edges[{b, a}].Backward;
        }
    return edges;
}

inline Vector3 FaceNormal(const std::vector<Vector3>& p, const std::vector<std::uint32_t>& idx, size_t t) {
    return Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
}

} // namespace TestLayouts
