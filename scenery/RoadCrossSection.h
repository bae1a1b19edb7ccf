#pragma once
// The road's cross-section laid out at every ring: one world point per column, left to right (outer
// edge of the left run-off, verge, kerb, asphalt edge, ... and the same on the right), then the barrier
// on each side. On the inside of tight turns the verge and run-off are narrowed so the surface never
// folds over itself.
#include "scenery/MeshData.h"
#include "scenery/RoadPath.h"

#include <vector>

class RoadCrossSection {
public:
    // The bands of the cross-section, from the centre line outwards. A column lies Share of the way
    // across its band (1: on the band's outer edge); the asphalt, verge and run-off are split into
    // narrow strips so that banking changes never twist a wide one.
    enum class Edge { Road, KerbCrest, KerbOuter, VergeOuter, RunOffOuter };
    struct Column {
        Edge Kind;
        int Side;    // -1 left, +1 right (the centre column counts as left)
        float Share; // 0..1 across the band
    };
    // Barrier columns, from its inner foot over the top to its outer foot.
    static constexpr int BarrierColumns = 4;

    // The ground plane goes `groundClearance` metres below the lowest point of the road.
    RoadCrossSection(const RoadPath& path, const RoadSettings& settings, float groundClearance);

    int RingCount() const { return m_RingCount; }
    const std::vector<Column>& Columns() const { return m_Columns; }
    int ColumnCount() const { return static_cast<int>(m_Columns.size()); }
    const Vector3& Point(int ring, int column) const { return m_Points[Index(ring, column)]; }
    float Lateral(int ring, int column) const { return m_Lateral[Index(ring, column)]; }
    // Surface between column c and c + 1.
    SurfaceKind StripSurface(int column) const;
    // Barrier points of a side (-1 or +1), BarrierColumns per ring, inner foot first.
    const Vector3& BarrierPoint(int side, int ring, int column) const;
    // World height of the ground plane: below every point of the track.
    float GroundHeight() const { return m_GroundHeight; }
    Vector3 BoundsMin() const { return m_BoundsMin; }
    Vector3 BoundsMax() const { return m_BoundsMax; }
    // True when a turn is tighter than the asphalt and kerbs can follow (a layout fault).
    bool Folds() const { return m_Folds; }

private:
    size_t Index(int ring, int column) const { return static_cast<size_t>(ring * ColumnCount() + column); }
    std::vector<float> InsideSqueeze(const RoadPath& path, int side); // also notes folds

    RoadSettings m_Settings;
    int m_RingCount = 0;
    std::vector<Column> m_Columns;
    std::vector<Vector3> m_Points;      // ring-major
    std::vector<float> m_Lateral;       // signed offset from the centre line, metres
    std::vector<Vector3> m_Barriers[2]; // left, right; ring-major
    float m_GroundHeight = 0;
    Vector3 m_BoundsMin, m_BoundsMax;
    bool m_Folds = false;
};
