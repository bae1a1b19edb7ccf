#pragma once
// The distance a race adds to the player's lifetime total: the laps times the route's length in whole
// metres (truncated), whatever the car actually drove.
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"

namespace LifetimeDistance {
inline long long OfRace() {
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    const long long metres = route ? static_cast<long long>(route->Length()) : 0;
    return static_cast<long long>(WorldLoading::LapsCount()) * metres;
}
} // namespace LifetimeDistance
