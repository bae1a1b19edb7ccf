#include "scenery/TrapVolumePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
// The volumes reach this far below the ground plane, so a car resting on it is well inside, metres.
constexpr float DepthBelowGround = 0.5f;

// The ground cut into square cells; per cell, what the drivable surface around it is like.
class GroundGrid {
public:
    GroundGrid(const OrientedBox& ground, float cellSize)
        : m_Cell(cellSize), m_X0(ground.Centre.x - ground.Size.x * 0.5f),
          m_Z0(ground.Centre.z - ground.Size.z * 0.5f),
          m_Nx(std::max(1, static_cast<int>(std::ceil(ground.Size.x / cellSize)))),
          m_Nz(std::max(1, static_cast<int>(std::ceil(ground.Size.z / cellSize)))),
          m_Lowest(Count(), std::numeric_limits<float>::infinity()), m_Nearest(Count(), -1) {}

    int Nx() const { return m_Nx; }
    int Nz() const { return m_Nz; }
    float X(int ix) const { return m_X0 + static_cast<float>(ix) * m_Cell; }
    float Z(int iz) const { return m_Z0 + static_cast<float>(iz) * m_Cell; }

    // Lowest surface point within `margin` of the cell.
    float Lowest(int ix, int iz) const { return m_Lowest[Index(ix, iz)]; }
    // Index of the surface point nearest to the cell's centre (over the ground), -1 when none is known.
    int Nearest(int ix, int iz) const { return m_Nearest[Index(ix, iz)]; }

    void Add(const std::vector<Vector3>& points, float margin) {
        m_Points = &points;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3& p = points[i];
            int x0 = CellX(p.x - margin), x1 = CellX(p.x + margin), z0 = CellZ(p.z - margin),
                z1 = CellZ(p.z + margin);
            for (int iz = z0; iz <= z1; ++iz)
                for (int ix = x0; ix <= x1; ++ix)
                    m_Lowest[Index(ix, iz)] = std::min(m_Lowest[Index(ix, iz)], p.y);
            int own = Index(CellX(p.x), CellZ(p.z));
            if (m_Nearest[own] < 0 ||
                Flat(CellX(p.x), CellZ(p.z), p) < Flat(CellX(p.x), CellZ(p.z), At(m_Nearest[own])))
                m_Nearest[own] = static_cast<int>(i);
        }
        // Spread the nearest points over the grid, in both diagonal sweeps, each cell taking a
        // neighbour's point when it is closer than its own.
        for (int pass = 0; pass < 2; ++pass)
            for (int k = 0; k < Count(); ++k) {
                int cell = pass == 0 ? k : Count() - 1 - k, ix = cell % m_Nx, iz = cell / m_Nx,
                    s = pass == 0 ? -1 : 1;
                for (auto [dx, dz] : {std::pair{s, 0}, {0, s}, {s, s}, {-s, s}}) {
                    int nx = ix + dx, nz = iz + dz;
                    if (nx < 0 || nz < 0 || nx >= m_Nx || nz >= m_Nz) continue;
                    int candidate = m_Nearest[Index(nx, nz)];
                    if (candidate < 0) continue;
                    if (m_Nearest[cell] < 0 ||
                        Flat(ix, iz, At(candidate)) < Flat(ix, iz, At(m_Nearest[cell])))
                        m_Nearest[cell] = candidate;
                }
            }
    }
    const Vector3& At(int point) const { return (*m_Points)[static_cast<size_t>(point)]; }

private:
    int Count() const { return m_Nx * m_Nz; }
    size_t Index(int ix, int iz) const { return static_cast<size_t>(iz * m_Nx + ix); }
    int CellX(float x) const {
        return std::clamp(static_cast<int>(std::floor((x - m_X0) / m_Cell)), 0, m_Nx - 1);
    }
    int CellZ(float z) const {
        return std::clamp(static_cast<int>(std::floor((z - m_Z0) / m_Cell)), 0, m_Nz - 1);
    }
    // Squared distance over the ground from the cell's centre to a point.
    float Flat(int ix, int iz, const Vector3& p) const {
        float dx = p.x - (X(ix) + m_Cell * 0.5f), dz = p.z - (Z(iz) + m_Cell * 0.5f);
        return dx * dx + dz * dz;
    }

    float m_Cell, m_X0, m_Z0;
    int m_Nx, m_Nz;
    std::vector<float> m_Lowest;
    std::vector<int> m_Nearest;
    const std::vector<Vector3>* m_Points = nullptr;
};
} // namespace

std::vector<OrientedBox> TrapVolumePlanner::Plan(const RoadCrossSection& section, const OrientedBox& ground,
                                                 float groundHeight, const GroundSettings& settings) {
    std::vector<Vector3> surface;
    surface.reserve(static_cast<size_t>(section.RingCount() * section.ColumnCount()));
    for (int ring = 0; ring < section.RingCount(); ++ring)
        for (int column = 0; column < section.ColumnCount(); ++column)
            surface.push_back(section.Point(ring, column));
    GroundGrid grid(ground, settings.m_TrapCellSize);
    grid.Add(surface, settings.m_TrapMargin);

    // A trapped cell: the nearest surface stands higher than a car climbs, and no surface near it is
    // low enough for a car driving there to reach into the volume.
    const float top = groundHeight + settings.m_TrapHeight;
    auto trapped = [&](int ix, int iz) {
        int nearest = grid.Nearest(ix, iz);
        return nearest >= 0 && grid.At(nearest).y - groundHeight > settings.m_TrapStep &&
               grid.Lowest(ix, iz) > top + settings.m_TrapClearance;
    };
    // Cover the trapped cells with few boxes: from each cell not yet covered, as far along its row as
    // the cells are trapped, then down as many rows as repeat that whole run.
    std::vector<bool> covered(static_cast<size_t>(grid.Nx() * grid.Nz()));
    auto free = [&](int ix, int iz) {
        return !covered[static_cast<size_t>(iz * grid.Nx() + ix)] && trapped(ix, iz);
    };
    std::vector<OrientedBox> boxes;
    const float bottom = groundHeight - DepthBelowGround;
    for (int iz = 0; iz < grid.Nz(); ++iz)
        for (int ix = 0; ix < grid.Nx(); ++ix) {
            if (!free(ix, iz)) continue;
            int x1 = ix, z1 = iz + 1;
            while (x1 < grid.Nx() && free(x1, iz))
                ++x1;
            auto rowFree = [&](int row) {
                for (int x = ix; x < x1; ++x)
                    if (!free(x, row)) return false;
                return true;
            };
            while (z1 < grid.Nz() && rowFree(z1))
                ++z1;
            for (int z = iz; z < z1; ++z)
                for (int x = ix; x < x1; ++x)
                    covered[static_cast<size_t>(z * grid.Nx() + x)] = true;
            float x0 = grid.X(ix), xe = grid.X(x1), z0 = grid.Z(iz), ze = grid.Z(z1);
            boxes.push_back({{(x0 + xe) * 0.5f, (bottom + top) * 0.5f, (z0 + ze) * 0.5f},
                             Quaternion::identity(),
                             {xe - x0, top - bottom, ze - z0}});
        }
    return boxes;
}
