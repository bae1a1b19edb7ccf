/*
 * Lays a grid of world points, ring by column, over the road. The constructor first fixes one
 * column list from the widest ring, so every ring has the same number of points and meshes can
 * join neighbouring rings index by index. It then gets a width factor per ring and side from
 * InsideSqueeze, places the points from each ring's frame, and takes the bounds and ground height
 * from them. Barriers come last, because they stand on the outermost points and reach down to the
 * ground height.
 */
#include "scenery/RoadCrossSection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Share of the turn radius the inside of the cross-section may reach before it is narrowed.
constexpr float InsideRadiusShare = 0.75f;
// The verge and run-off keep at least this share of their width however tight the turn.
constexpr float MinSqueeze = 0.1f;
// Rings over which a narrowing is eased in and out.
constexpr int SqueezeEaseRings = 8;

// The remainder keeps the sign of i, so with n = 100 an i of -3 first gives -3; adding n and
// reducing again gives 97.
int Wrap(int i, int n) {
    return ((i % n) + n) % n;
}
} // namespace

RoadCrossSection::RoadCrossSection(const RoadPath& path, const RoadSettings& settings, float groundClearance)
    : m_Settings(settings) {
    const RoadSettings& s = m_Settings;
    float widest = 0;
    for (const RoadFrame& f : path.Rings())
        widest = std::max(widest, f.Width);
    // Bands outwards from the centre line, each with how many strips it is split into.
    auto strips = [&](float width) {
        // Rounded up so that no strip is wider than m_ColumnSpacing: 5 m at a spacing of 2 m gives
        // 3 strips. A narrower ring keeps the count and gets narrower strips.
        return std::max(1, static_cast<int>(std::ceil(width / s.m_ColumnSpacing)));
    };
    std::vector<std::pair<Edge, int>> bands{{Edge::Road, strips(widest * 0.5f)}};
    // A band without width is left out, since its columns would coincide and give triangles
    // without area. The kerb has two strips, one rising to the crest and one falling to the outer
    // edge.
    if (s.m_KerbWidth > 0) bands.insert(bands.end(), {{Edge::KerbCrest, 1}, {Edge::KerbOuter, 1}});
    if (s.m_VergeWidth > 0) bands.push_back({Edge::VergeOuter, strips(s.m_VergeWidth)});
    if (s.m_RunOffWidth > 0) bands.push_back({Edge::RunOffOuter, strips(s.m_RunOffWidth)});
    // The left half runs from the outside in, so bands and shares both count down. Share 0 is left
    // out because it is the outer edge of the next band inwards. Two asphalt strips alone give the
    // columns left 1, left 0.5, centre, right 0.5, right 1.
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        for (int k = band->second; k >= 1; --k)
            m_Columns.push_back({band->first, -1, static_cast<float>(k) / static_cast<float>(band->second)});
    m_Columns.push_back({Edge::Road, -1, 0.0f}); // the centre line
    for (const auto& band : bands)
        for (int k = 1; k <= band.second; ++k)
            m_Columns.push_back({band.first, +1, static_cast<float>(k) / static_cast<float>(band.second)});

    const std::vector<RoadFrame>& rings = path.Rings();
    m_RingCount = static_cast<int>(rings.size());
    std::vector<float> squeeze[2] = {InsideSqueeze(path, -1), InsideSqueeze(path, +1)};
    m_Points.resize(static_cast<size_t>(m_RingCount * ColumnCount()));
    m_Lateral.resize(m_Points.size());
    // The box starts inside out, so the first point sets both corners.
    m_BoundsMin = Vector3(1, 1, 1) * std::numeric_limits<float>::max();
    m_BoundsMax = -m_BoundsMin;
    for (int r = 0; r < m_RingCount; ++r) {
        const RoadFrame& f = rings[static_cast<size_t>(r)];
        for (int c = 0; c < ColumnCount(); ++c) {
            const Column& col = m_Columns[static_cast<size_t>(c)];
            float k = squeeze[col.Side < 0 ? 0 : 1][static_cast<size_t>(r)];
            // Inner and outer edge of the column's band, and the heights there.
            const float kerbEnd = f.Width * 0.5f + s.m_KerbWidth, vergeEnd = kerbEnd + s.m_VergeWidth * k;
            float inner = 0, outer = 0, innerHeight = 0, outerHeight = 0;
            // Each band starts where the one inside it ends, and only the verge and run-off scale
            // with k. With a 10 m road, a 1 m kerb, a 4 m verge and k = 0.5, the verge runs from 6
            // m to 8 m.
            switch (col.Kind) {
            case Edge::Road:
                outer = f.Width * 0.5f;
                break;
            case Edge::KerbCrest:
                inner = f.Width * 0.5f, outer = inner + s.m_KerbWidth * 0.5f, outerHeight = s.m_KerbHeight;
                break;
            case Edge::KerbOuter:
                inner = f.Width * 0.5f + s.m_KerbWidth * 0.5f, outer = kerbEnd, innerHeight = s.m_KerbHeight;
                break;
            case Edge::VergeOuter:
                inner = kerbEnd, outer = vergeEnd;
                break;
            case Edge::RunOffOuter:
                inner = vergeEnd, outer = vergeEnd + s.m_RunOffWidth * k;
                break;
            }
            float lateral = Mathf::LerpUnclamped(inner, outer, col.Share);
            // Kerb columns have Share 1, so the crest lies at m_KerbHeight and the outer kerb edge
            // is back at 0.
            float height = Mathf::LerpUnclamped(innerHeight, outerHeight, col.Share);
            // Offsets are worked out as distances from the centre and mirrored here, so m_Lateral
            // is negative on the left.
            lateral *= static_cast<float>(col.Side);
            Vector3 p = f.Centre + f.Right * lateral + f.Up * height;
            m_Points[Index(r, c)] = p;
            m_Lateral[Index(r, c)] = lateral;
        }
    }
    m_GroundHeight = std::numeric_limits<float>::max();
    for (const Vector3& p : m_Points) {
        m_GroundHeight = std::min(m_GroundHeight, p.y);
        m_BoundsMin = {std::min(m_BoundsMin.x, p.x), std::min(m_BoundsMin.y, p.y),
                       std::min(m_BoundsMin.z, p.z)};
        m_BoundsMax = {std::max(m_BoundsMax.x, p.x), std::max(m_BoundsMax.y, p.y),
                       std::max(m_BoundsMax.z, p.z)};
    }
    m_GroundHeight -= groundClearance;
    m_BoundsMin.y = m_GroundHeight;
    // Adding the barrier height to the highest point of all covers every barrier top, even where
    // that point is not on the edge.
    m_BoundsMax.y += s.m_BarrierHeight;

    // Barriers stand vertical on the outermost column and reach down to the ground on their far side.
    for (int side : {-1, +1}) {
        std::vector<Vector3>& out = m_Barriers[side < 0 ? 0 : 1];
        out.reserve(static_cast<size_t>(m_RingCount * BarrierColumns));
        int edgeColumn = side < 0 ? 0 : ColumnCount() - 1;
        for (int r = 0; r < m_RingCount; ++r) {
            const RoadFrame& f = rings[static_cast<size_t>(r)];
            // Banking tilts Right, so its vertical part is dropped and the rest rescaled; the
            // barrier then keeps its full thickness seen from above.
            Vector3 outward = Vector3(f.Right.x, 0, f.Right.z).normalized() * static_cast<float>(side);
            Vector3 foot = Point(r, edgeColumn);
            Vector3 top = foot + Vector3::up() * s.m_BarrierHeight;
            Vector3 topOuter = top + outward * s.m_BarrierThickness;
            Vector3 outerFoot{topOuter.x, m_GroundHeight, topOuter.z};
            out.insert(out.end(), {foot, top, topOuter, outerFoot});
            // Foot and top share x and z with a point already counted, so only the outer edge can
            // widen the box.
            m_BoundsMin = {std::min(m_BoundsMin.x, topOuter.x), m_BoundsMin.y,
                           std::min(m_BoundsMin.z, topOuter.z)};
            m_BoundsMax = {std::max(m_BoundsMax.x, topOuter.x), m_BoundsMax.y,
                           std::max(m_BoundsMax.z, topOuter.z)};
        }
    }
}

// Gives one factor per ring for the verge and run-off width on one side, 1 where there is room. On
// the inside of a turn the section must end short of the turn's centre, or neighbouring rings
// would cross.
std::vector<float> RoadCrossSection::InsideSqueeze(const RoadPath& path, int side) {
    const RoadSettings& s = m_Settings;
    const std::vector<RoadFrame>& rings = path.Rings();
    const int n = static_cast<int>(rings.size());
    const float flexible = s.m_VergeWidth + s.m_RunOffWidth;
    std::vector<float> raw(static_cast<size_t>(n), 1.0f);
    for (int r = 0; r < n; ++r) {
        const RoadFrame& f = rings[static_cast<size_t>(r)];
        // Positive curvature turns right: the right side is the inside.
        if (f.Curvature * static_cast<float>(side) <= 0) continue;
        // Straight rings were skipped above, so this never divides by zero. A 20 m radius gives a
        // reach of 15 m; with 6 m of asphalt and kerb, a 1 m barrier and 16 m of verge and
        // run-off, the factor is (15 - 6 - 1) / 16 = 0.5.
        float reach = InsideRadiusShare / std::fabs(f.Curvature);
        float fixed = f.Width * 0.5f + s.m_KerbWidth;
        // Asphalt and kerbs are never narrowed, so if they and the barrier alone pass the reach,
        // no factor can make the section fit.
        if (fixed + s.m_BarrierThickness > reach) m_Folds = true;
        if (flexible > 0 && fixed + flexible + s.m_BarrierThickness > reach)
            raw[static_cast<size_t>(r)] =
                std::clamp((reach - fixed - s.m_BarrierThickness) / flexible, MinSqueeze, 1.0f);
    }
    // Widen the narrowing over its neighbours, then average, so the edge eases in; the average of a
    // running minimum never exceeds what any ring needs.
    std::vector<float> widened(raw.size()), eased(raw.size());
    // Both passes wrap, so the easing runs across the loop's start. On a long loop a single ring
    // at 0.5 lowers 17 rings to 0.5 here; the average then leaves 0.5 at that ring and about 0.74
    // eight rings away.
    for (int r = 0; r < n; ++r) {
        float m = 1.0f;
        for (int k = -SqueezeEaseRings; k <= SqueezeEaseRings; ++k)
            m = std::min(m, raw[static_cast<size_t>(Wrap(r + k, n))]);
        widened[static_cast<size_t>(r)] = m;
    }
    for (int r = 0; r < n; ++r) {
        float sum = 0;
        for (int k = -SqueezeEaseRings; k <= SqueezeEaseRings; ++k)
            sum += widened[static_cast<size_t>(Wrap(r + k, n))];
        eased[static_cast<size_t>(r)] = sum / (2 * SqueezeEaseRings + 1);
    }
    return eased;
}

SurfaceKind RoadCrossSection::StripSurface(int column) const {
    const Column& a = m_Columns[static_cast<size_t>(column)];
    const Column& b = m_Columns[static_cast<size_t>(column + 1)];
    // The strip's outer column names it.
    Edge outer = a.Side < 0 ? a.Kind : b.Kind;
    // The centre column counts as left, so the strip to its right is named by the centre itself;
    // that holds because the asphalt has at least one strip on each side. The column passed in
    // must not be the last one.
    if (a.Kind == Edge::Road && b.Kind == Edge::Road) return SurfaceKind::Asphalt;
    switch (outer) {
    case Edge::KerbCrest:
    case Edge::KerbOuter:
        return SurfaceKind::Kerb;
    case Edge::VergeOuter:
        return SurfaceKind::Verge;
    case Edge::RunOffOuter:
        return SurfaceKind::RunOff;
    case Edge::Road:
        break;
    }
    return SurfaceKind::Asphalt;
}

// Relies on the constructor storing four points per ring: ring 2, column 1 is element 9, the inner
// top edge.
const Vector3& RoadCrossSection::BarrierPoint(int side, int ring, int column) const {
    return m_Barriers[side < 0 ? 0 : 1][static_cast<size_t>(ring * BarrierColumns + column)];
}
