#include "apps/skarnival/RewardedVideoSetup.h"

#include "balance/B.h"
#include "engine/core/Log.h"
#include "engine/services/RewardedVideo.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

RewardedVideoSetup::Settings RewardedVideoSetup::Read() {
    Settings settings;
    const std::filesystem::path file = B::AssetsFolder() / AssetPath;
    const auto text = AtomicFile::Read(file);
    const nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Log::Error("Rewarded video settings missing or damaged: " + file.string());
        return settings;
    }
    if (json.contains("GameId") && json["GameId"].is_string())
        settings.gameId = json["GameId"].get<std::string>();
    if (json.contains("PlacementId") && json["PlacementId"].is_string())
        settings.placementId = json["PlacementId"].get<std::string>();
    const auto number = [&json](const char* key, float& value) {
        if (json.contains(key) && json[key].is_number()) value = json[key].get<float>();
    };
    number("LoadSeconds", settings.loadSeconds);
    number("ClipSeconds", settings.clipSeconds);
    number("SkipAfterSeconds", settings.skipAfterSeconds);
    return settings;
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
