/*
 * Reads the rewarded-video settings and starts the service for this run. Activate checks the
 * outcome given with --ads before it calls Read for the load time, so a wrong flag value ends the
 * launch without the settings file being read.
 */
#include "apps/skarnival/RewardedVideoSetup.h"

#include "balance/B.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideo.h"
#include "engine/storage/AssetFile.h"

RewardedVideoSetup::Settings RewardedVideoSetup::Read() {
    auto read = [](FieldReader reader) {
        Settings settings;
        reader.Optional("GameId", settings.gameId);
        reader.Optional("PlacementId", settings.placementId);
        reader.Optional("LoadSeconds", settings.loadSeconds);
        reader.Optional("ClipSeconds", settings.clipSeconds);
        reader.Optional("SkipAfterSeconds", settings.skipAfterSeconds);
        reader.Finish();
        return settings;
    };
    // When ReadOrLog gives back nothing, the defaults of Settings take over, such as 1.5 s of
    // loading, and the launch goes on.
    return AssetFile::ReadOrLog(B::AssetsFolder() / AssetPath, "rewarded video settings", read)
        .value_or(Settings{});
}

bool RewardedVideoSetup::Activate(const CommandLine& line) {
    RewardedVideoConfig config;
    if (line.Has("--ads")) {
        const std::optional<AdsOutcome> outcome = ParseAdsOutcome(line.Value("--ads"));
        if (!outcome) {
            Log::Error("--ads needs finish, skip, fail or none, not \"" + line.Value("--ads") + "\"");
            return false;
        }
        config.outcome = *outcome;
    }
    config.loadSeconds = Read().loadSeconds;
    RewardedVideo::Activate(config);
    return true;
}
