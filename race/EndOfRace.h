#pragma once
// Puts the mode's end-of-race sequence on a mode scene's object: the drift one for a drift mode, the
// lap race's otherwise.
#include "engine/core/GameObject.h"
#include "race/DriftEndGameStatistics.h"
#include "race/RaceEndGameStatistics.h"

inline EndGameStatistics& AddEndGameStatistics(GameObject& root, bool drift) {
    if (drift) return *root.AddComponent<DriftEndGameStatistics>();
    return *root.AddComponent<RaceEndGameStatistics>();
}
