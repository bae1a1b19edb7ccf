// Route lookups as the race makes them every physics step: a car moving along a closed route of a
// race circuit's size asks for points a little ahead of itself. With a cursor kept between steps the
// segment is found without a search; without one each lookup searches the route.
#include "race/CircuitPath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// About the waypoint count and length of the race circuit's route: 450 points, some 3 km.
CircuitPath MakeCircuit() {
    constexpr int Points = 450;
    constexpr float Radius = 480; // m
    std::vector<std::optional<Vector3>> waypoints;
    for (int k = 0; k < Points; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / Points;
        // A wobble so segments differ in length and the spline bends.
        const float r = Radius + 20 * std::sin(7 * angle);
        waypoints.emplace_back(Vector3(r * std::cos(angle), 0, r * std::sin(angle)));
    }
    CircuitPath path;
    path.CachePositionsAndDistances(waypoints);
    return path;
}

// One car over many steps: a point 8 m ahead of it at about 1 m per step (50 m/s).
void RoutePointAhead(benchmark::State& state) {
    const CircuitPath path = MakeCircuit();
    const bool keepCursor = state.range(0) != 0;
    CircuitPath::Cursor cursor;
    float progress = 0;
    for (auto _ : state) {
        progress += 1.0f;
        if (progress > path.Length()) progress -= path.Length(); // laps stay short of float rounding
        if (!keepCursor) cursor = {};
        benchmark::DoNotOptimize(path.GetRoutePoint(progress + 8.0f, cursor));
    }
    state.SetLabel(keepCursor ? "cursor kept" : "fresh search");
}
BENCHMARK(RoutePointAhead)->Arg(1)->Arg(0);

} // namespace
