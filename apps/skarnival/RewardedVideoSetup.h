#pragma once
// Starts the rewarded-video service for this run: its deployment settings from
// "services/RewardedVideo.json" (the game id, the placement, the load time, the house clip's length and
// skip delay) and the outcome --ads forces.
#include "apps/skarnival/CommandLine.h"

#include <string>

namespace RewardedVideoSetup {
inline constexpr const char* AssetPath = "services/RewardedVideo.json"; // below the assets folder

// The service's game id and placement, as the end screens' video manager uses them.
struct Settings {
    std::string gameId;
    std::string placementId = "rewardedVideo";
    float loadSeconds = 1.5f;   // real seconds until a video is ready
    float clipSeconds = 5;      // the house clip's length, s
    float skipAfterSeconds = 2; // until its skip button shows, s
};
Settings Read();

// Activates the service; false (logged) when --ads names no outcome.
bool Activate(const CommandLine& line);
} // namespace RewardedVideoSetup
