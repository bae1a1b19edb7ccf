#include "scenery/SpeedZonePlanner.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float KmhPerMs = 3.6f;
// Boxes reach this far below the road surface, so a car low on a banked inside is still caught, metres.
constexpr float BoxDepthBelowSurface = 1.0f;

struct Span {
    float Start, End; // centre-line distance; End may pass the loop length
    float Limit;      // km/h
};

struct Turn {
    float Start, End; // centre-line distance; End may pass the loop length
    float Curvature;  // tightest, 1/m
};

// Runs of rings tighter than the sharp-turn radius, each with its tightest curvature.
std::vector<Turn> SharpTurns(const RoadPath& path, float sharpCurvature) {
    const std::vector<RoadFrame>& rings = path.Rings();
    const int n = static_cast<int>(rings.size());
    auto sharp = [&](int i) {
        return std::fabs(rings[static_cast<size_t>(i % n)].Curvature) > sharpCurvature;
    };
    int first = 0;
    while (first < n && sharp(first))
        ++first;
    std::vector<Turn> turns;
    if (first == n) return turns; // the whole loop is one turn: no approach to brake on
    for (int i = first; i < first + n; ++i) {
        if (!sharp(i)) continue;
        int end = i;
        float tightest = 0;
        while (end < first + n && sharp(end))
            tightest = std::max(tightest, std::fabs(rings[static_cast<size_t>(end % n)].Curvature)), ++end;
        float start = rings[static_cast<size_t>(i % n)].Distance + (i >= n ? path.Length() : 0.0f);
        float stop =
            rings[static_cast<size_t>((end - 1) % n)].Distance + (end - 1 >= n ? path.Length() : 0.0f);
        if (stop < start) stop += path.Length();
        turns.push_back({start, stop, tightest});
        i = end;
    }
    return turns;
}
} // namespace

std::vector<SpeedZoneBox> SpeedZonePlanner::Plan(const RoadPath& path, const SpeedZoneSettings& settings,
                                                 float crossWidth) {
    const float approach = settings.m_ApproachSpeed / KmhPerMs, length = path.Length();
    std::vector<Turn> turns = SharpTurns(path, 1.0f / settings.m_SharpTurnRadius);
    std::vector<float> corner(turns.size()); // m/s
    for (size_t i = 0; i < turns.size(); ++i)
        corner[i] = std::max(settings.m_MinLimitSpeed / KmhPerMs,
                             std::sqrt(settings.m_CornerGrip / turns[i].Curvature));
    std::vector<Span> zones;
    for (size_t i = 0; i < turns.size(); ++i) {
        if (corner[i] >= approach) continue;
        size_t previous = (i + turns.size() - 1) % turns.size();
        float straight = turns[i].Start - turns[previous].End;
        straight -= std::floor(straight / length) * length;
        float exit = std::min(corner[previous], approach);
        float reached = std::min(approach, std::sqrt(exit * exit + 2 * settings.m_Acceleration * straight));
        float braking =
            std::clamp((reached * reached - corner[i] * corner[i]) / (2 * settings.m_BrakingDeceleration),
                       0.0f, settings.m_MaxZoneLength);
        zones.push_back({turns[i].Start - braking, turns[i].End, corner[i] * KmhPerMs});
    }
    // Where zones run into each other the lower limit wins the shared stretch: a slower turn ahead starts
    // braking where it must, a faster one ahead waits until the slower zone is done.
    std::sort(zones.begin(), zones.end(), [](const Span& a, const Span& b) { return a.Start < b.Start; });
    if (zones.size() > 1)
        zones.push_back(
            {zones.front().Start + path.Length(), zones.front().End + path.Length(), zones.front().Limit});
    for (size_t i = 0; i + 1 < zones.size(); ++i) {
        Span& a = zones[i];
        Span& b = zones[i + 1];
        if (b.Start >= a.End) continue;
        if (b.Limit < a.Limit)
            a.End = b.Start;
        else
            b.Start = a.End;
    }
    if (zones.size() > 1) {
        zones.front().Start = zones.back().Start - path.Length();
        zones.pop_back();
    }
    std::erase_if(zones, [](const Span& z) { return z.End <= z.Start; });

    std::vector<SpeedZoneBox> boxes;
    const float len = settings.m_BoxLength, step = settings.m_BoxLength - settings.m_BoxOverlap;
    for (size_t zone = 0; zone < zones.size(); ++zone) {
        const Span& z = zones[zone];
        // The last box reaches one overlap past the end, into the next zone's first box.
        float reach = z.End + settings.m_BoxOverlap - z.Start;
        int count = std::max(1, static_cast<int>(std::ceil((reach - len) / step)) + 1);
        // Spread the boxes evenly from the zone's start to its reach.
        float spacing = count > 1 ? (reach - len) / static_cast<float>(count - 1) : 0.0f;
        for (int k = 0; k < count; ++k) {
            RoadFrame f = path.FrameAt(z.Start + len * 0.5f + spacing * static_cast<float>(k));
            OrientedBox box{f.Centre + f.Up * (settings.m_BoxHeight * 0.5f - BoxDepthBelowSurface),
                            Quaternion::LookRotation(f.Forward, f.Up),
                            {f.Width + 2 * crossWidth, settings.m_BoxHeight, len}};
            boxes.push_back({box, z.Limit, settings.m_NeedBrake, static_cast<int>(zone)});
        }
    }
    return boxes;
}
