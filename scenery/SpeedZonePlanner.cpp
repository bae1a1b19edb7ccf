#include "scenery/SpeedZonePlanner.h"

#include "balance/B.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {
constexpr float KmhPerMs = B::SpeedInHourMultiplier;
// Boxes reach this far below the road surface, so a car low on a banked inside is still caught, metres.
constexpr float BoxDepthBelowSurface = 1.0f;
// A box must hold a car anywhere on the asphalt: its body reaches this far beyond the asphalt's edge
// and this high above the surface, metres.
constexpr float CarReach = 1.0f;
constexpr float CarHeight = 1.5f;
// Speeds closer than this count as the same when telling whether a limit binds, m/s.
constexpr float SpeedTolerance = 1e-3f;
// Relative (and absolute, metres) room by which a ring must be off along one axis to be ruled out
// before its distance is worked out; far more than the distance's rounding.
constexpr float AxisClearMargin = 1e-3f;

struct RingSpeed {
    float Turn = 0;    // what the ring's own radius allows, m/s
    float Allowed = 0; // what it allows with every slower ring ahead reached by braking, m/s
    bool InZone = false;
};

// Metres from ring i forward to the next ring.
float Gap(const RoadPath& path, size_t i) {
    const std::vector<RoadFrame>& rings = path.Rings();
    float d = rings[(i + 1) % rings.size()].Distance - rings[i].Distance;
    return d < 0 ? d + path.Length() : d;
}

std::vector<RingSpeed> RingSpeeds(const RoadPath& path, const SpeedZoneSettings& s) {
    const std::vector<RoadFrame>& rings = path.Rings();
    const size_t n = rings.size();
    const float approach = s.m_ApproachSpeed / KmhPerMs, lowest = s.m_MinLimitSpeed / KmhPerMs;
    std::vector<RingSpeed> speeds(n);
    for (size_t i = 0; i < n; ++i) {
        float k = std::fabs(rings[i].Curvature);
        float turn =
            k > 1.0f / s.m_SharpTurnRadius ? std::max(lowest, std::sqrt(s.m_CornerGrip / k)) : approach;
        speeds[i].Turn = speeds[i].Allowed = std::min(turn, approach);
    }
    // Backwards from every ring, braking; then forwards, accelerating out of each turn. Twice round
    // the loop, so both passes carry across its start.
    for (int round = 0; round < 2; ++round)
        for (size_t i = n; i-- > 0;) {
            float next = speeds[(i + 1) % n].Allowed;
            speeds[i].Allowed = std::min(speeds[i].Allowed,
                                         std::sqrt(next * next + 2 * s.m_BrakingDeceleration * Gap(path, i)));
        }
    std::vector<float> reached(n);
    for (size_t i = 0; i < n; ++i)
        reached[i] = speeds[i].Allowed;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 1; i <= n; ++i) {
            float previous = reached[i - 1];
            reached[i % n] =
                std::min(speeds[i % n].Allowed,
                         std::sqrt(previous * previous + 2 * s.m_Acceleration * Gap(path, i - 1)));
        }
    // A ring needs a zone where a car coming out of the previous turn would be faster than allowed
    // (the braking run and the turn), and all through a turn, so its exit is driven at the turn's
    // speed rather than the drivers' own guess.
    for (size_t i = 0; i < n; ++i) {
        const float allowed = speeds[i].Allowed;
        speeds[i].InZone =
            allowed < approach - SpeedTolerance &&
            (reached[i] >= allowed - SpeedTolerance || speeds[i].Turn < approach - SpeedTolerance);
    }
    return speeds;
}

// Runs of consecutive zone rings, as ring indices that may pass the loop's end (index n + i is ring i
// one lap on). A loop that is a zone all round is one run from its fastest ring back to it.
std::vector<std::vector<size_t>> ZoneRuns(const std::vector<RingSpeed>& speeds) {
    const size_t n = speeds.size();
    std::vector<std::vector<size_t>> runs;
    size_t first = 0;
    while (first < n && speeds[first].InZone)
        ++first;
    if (first == n) {
        size_t fastest = 0;
        for (size_t i = 1; i < n; ++i)
            if (speeds[i].Allowed > speeds[fastest].Allowed) fastest = i;
        runs.emplace_back();
        for (size_t i = fastest; i <= fastest + n; ++i)
            runs.back().push_back(i);
        return runs;
    }
    for (size_t i = first; i < first + n; ++i) {
        if (!speeds[i % n].InZone) continue;
        runs.emplace_back();
        while (i < first + n && speeds[i % n].InZone)
            runs.back().push_back(i++);
    }
    return runs;
}

class BoxFitter {
public:
    BoxFitter(const RoadPath& path, const SpeedZoneSettings& settings, float crossWidth)
        : m_Path(path), m_Settings(settings), m_CrossWidth(crossWidth) {
        const std::vector<RoadFrame>& rings = path.Rings();
        for (const RoadFrame& f : rings)
            m_MaxHalfWidth = std::max(m_MaxHalfWidth, f.Width * 0.5f);
        m_ByX.resize(rings.size());
        std::iota(m_ByX.begin(), m_ByX.end(), size_t{0});
        std::sort(m_ByX.begin(), m_ByX.end(),
                  [&](size_t i, size_t j) { return rings[i].Centre.x < rings[j].Centre.x; });
    }

    // Unwrapped centre-line distance of a run index.
    float Distance(size_t index) const {
        const size_t n = m_Path.Rings().size();
        return m_Path.Rings()[index % n].Distance + static_cast<float>(index / n) * m_Path.Length();
    }

    struct Fit {
        OrientedBox Box;
        bool HoldsTheRoad = true; // the stretch stays inside, and no other part of the road is
    };

    // The box whose share of the zone runs from ring `from` to ring `to`: laid along the road at its
    // middle, as long as that stretch of asphalt reaches along it (in a turn the outside edge reaches
    // further than the centre line) and half an overlap more at each end, into its neighbours. It does
    // not hold the road when the stretch bends out of its width or height, or when it would reach
    // another part of the road.
    Fit Box(size_t from, size_t to) const {
        float a = Distance(from), b = Distance(to);
        RoadFrame f = m_Path.FrameAt((a + b) * 0.5f);
        OrientedBox box{f.Centre + f.Up * (m_Settings.m_BoxHeight * 0.5f - BoxDepthBelowSurface),
                        Quaternion::LookRotation(f.Forward, f.Up),
                        {f.Width + 2 * m_CrossWidth, m_Settings.m_BoxHeight, 0}};
        const Quaternion inverse = Quaternion::Inverse(box.Rotation);
        float reach = 0;
        bool inside = true;
        for (size_t i = from; i <= to; ++i)
            for (const Vector3& p : CarPoints(Ring(i))) {
                Vector3 local = inverse * (p - box.Centre);
                inside &= std::fabs(local.x) <= box.Size.x * 0.5f && std::fabs(local.y) <= box.Size.y * 0.5f;
                reach = std::max(reach, std::fabs(local.z));
            }
        box.Size.z = 2 * reach + m_Settings.m_BoxOverlap;
        return {box, inside && !ReachesElsewhere(box, a, b)};
    }

    // True when a car on some part of the ring's asphalt is inside the box: the line across the
    // asphalt, on the surface or at roof height, passes through it.
    bool Reaches(const OrientedBox& box, size_t ring) const {
        const RoadFrame& f = Ring(ring);
        const Quaternion inverse = Quaternion::Inverse(box.Rotation);
        const Vector3 half = box.Size * 0.5f;
        const float edge = f.Width * 0.5f + CarReach;
        for (float up : {0.0f, CarHeight}) {
            Vector3 a = inverse * (f.SurfacePoint(-edge) + f.Up * up - box.Centre);
            Vector3 b = inverse * (f.SurfacePoint(edge) + f.Up * up - box.Centre);
            // Clip the segment a + t (b - a), t in 0..1, to the box's three slabs.
            float enter = 0, leave = 1;
            for (int axis = 0; axis < 3 && enter <= leave; ++axis) {
                float from = a[axis], span = b[axis] - a[axis];
                if (std::fabs(span) < 1e-6f) {
                    if (std::fabs(from) > half[axis]) leave = -1;
                    continue;
                }
                float t0 = (-half[axis] - from) / span, t1 = (half[axis] - from) / span;
                enter = std::max(enter, std::min(t0, t1));
                leave = std::min(leave, std::max(t0, t1));
            }
            if (enter <= leave) return true;
        }
        return false;
    }

private:
    const RoadFrame& Ring(size_t index) const { return m_Path.Rings()[index % m_Path.Rings().size()]; }

    // Where a car on the ring's asphalt may be: both edges and the middle, on the surface and at roof height.
    static std::array<Vector3, 6> CarPoints(const RoadFrame& f) {
        std::array<Vector3, 6> points;
        size_t k = 0;
        for (float side : {-1.0f, 0.0f, 1.0f})
            for (float up : {0.0f, CarHeight})
                points[k++] = f.SurfacePoint(side * (f.Width * 0.5f + CarReach)) + f.Up * up;
        return points;
    }

    // True when the box holds asphalt of a part of the road well away from its own stretch a .. b.
    bool ReachesElsewhere(const OrientedBox& box, float a, float b) const {
        const float length = m_Path.Length(), radius = box.Size.magnitude() * 0.5f;
        // Most rings are far off along some axis, farther than any ring's reach, which rules them out
        // before the costlier tests; the margin keeps this look from ruling out a ring the distance test
        // below would keep.
        const float clear =
            (radius + m_MaxHalfWidth + CarReach + CarHeight) * (1 + AxisClearMargin) + AxisClearMargin;
        // Along x the rings are sorted, so those off by more than that either way lie outside one window.
        const std::vector<RoadFrame>& rings = m_Path.Rings();
        const auto offsetX = [&](size_t i) { return rings[i].Centre.x - box.Centre.x; };
        const auto first =
            std::partition_point(m_ByX.begin(), m_ByX.end(), [&](size_t i) { return offsetX(i) < -clear; });
        const auto last =
            std::partition_point(first, m_ByX.end(), [&](size_t i) { return !(offsetX(i) > clear); });
        for (auto it = first; it != last; ++it) {
            const RoadFrame& f = rings[*it];
            const Vector3 offset = f.Centre - box.Centre;
            if (std::fabs(offset.y) > clear || std::fabs(offset.z) > clear) continue;
            float ahead = f.Distance - a;
            ahead -= std::floor(ahead / length) * length; // 0 .. length from the box's start
            float own = b - a;
            if (ahead <= own + box.Size.z || ahead >= length - box.Size.z) continue;
            if (Vector3::Distance(f.Centre, box.Centre) > radius + f.Width * 0.5f + CarReach + CarHeight)
                continue;
            for (const Vector3& p : CarPoints(f))
                if (box.Contains(p)) return true;
        }
        return false;
    }

    const RoadPath& m_Path;
    const SpeedZoneSettings& m_Settings;
    float m_CrossWidth;
    float m_MaxHalfWidth = 0;  // half the widest ring's asphalt, metres
    std::vector<size_t> m_ByX; // ring indices by their centre's x
};
} // namespace

std::vector<SpeedZoneBox> SpeedZonePlanner::Plan(const RoadPath& path, const SpeedZoneSettings& settings,
                                                 float crossWidth) {
    const std::vector<RingSpeed> speeds = RingSpeeds(path, settings);
    const std::vector<std::vector<size_t>> runs = ZoneRuns(speeds);
    const BoxFitter fitter(path, settings, crossWidth);
    const float step = settings.m_LimitStep / KmhPerMs;
    auto allowed = [&](size_t index) { return speeds[index % speeds.size()].Allowed; };

    std::vector<SpeedZoneBox> boxes;
    for (size_t zone = 0; zone < runs.size(); ++zone) {
        const std::vector<size_t>& run = runs[zone];
        // Each box takes as many rings as it can: while the allowed speed across it stays within one
        // limit step (or the box is still short), it is not too long, and it still holds the road.
        for (size_t from = 0; from + 1 < run.size();) {
            size_t to = from + 1;
            float lo = std::min(allowed(run[from]), allowed(run[to])),
                  hi = std::max(allowed(run[from]), allowed(run[to]));
            // Two neighbouring rings always make a box, even where the road bends out of it.
            OrientedBox box = fitter.Box(run[from], run[to]).Box;
            while (to + 1 < run.size()) {
                float length = fitter.Distance(run[to + 1]) - fitter.Distance(run[from]);
                float nextLo = std::min(lo, allowed(run[to + 1])),
                      nextHi = std::max(hi, allowed(run[to + 1]));
                if (length > settings.m_MaxBoxLength) break;
                if (length > settings.m_MinBoxLength && nextHi - nextLo > step) break;
                BoxFitter::Fit longer = fitter.Box(run[from], run[to + 1]);
                if (!longer.HoldsTheRoad) break;
                ++to, lo = nextLo, hi = nextHi, box = longer.Box;
            }
            // The limit is the lowest speed allowed anywhere the box reaches (up to the first ring
            // beyond, as it may reach part of the way there): past its far end on a braking run, and
            // back towards the apex on the outside of a turn's exit.
            for (size_t i = from; i-- > 0;) {
                lo = std::min(lo, allowed(run[i]));
                if (!fitter.Reaches(box, run[i])) break;
            }
            for (size_t i = to + 1; i < run.size(); ++i) {
                lo = std::min(lo, allowed(run[i]));
                if (!fitter.Reaches(box, run[i])) break;
            }
            boxes.push_back({box, lo * KmhPerMs, settings.m_NeedBrake, static_cast<int>(zone)});
            from = to;
        }
    }
    return boxes;
}
