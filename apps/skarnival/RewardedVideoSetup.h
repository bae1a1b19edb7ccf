#pragma once
// Starts the rewarded-video service for this run: its deployment settings from
// "services/RewardedVideo.json" (the game id, the placement, the load time) and the outcome --ads forces.
#include "apps/skarnival/CommandLine.h"

#include <string>

namespace RewardedVideoSetup {
inline constexpr const char* AssetPath = "services/RewardedVideo.json"; // below the assets folder

// The service's game id and placement, as the end screens' video manager uses them.
struct Settings {
    std::string gameId;
    std::string placementId = "rewardedVideo";
    float loadSeconds = 1.5f;
};
Settings Read();

// Activates the service; false (logged) when --ads names no outcome.
bool Activate(const CommandLine& line);
} // namespace RewardedVideoSetup
