/*
 * Turns the settings asset into a settings object, taking each field on its own: a missing or
 * wrongly typed one keeps its default while the others are still read.
 */
#include "playerdata/GameServicesSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

namespace {
constexpr const char* DefaultAccountFolder = "account";
}

GameServicesSettings GameServicesSettings::FromFile(const std::filesystem::path& file) {
    GameServicesSettings settings;
    auto text = AtomicFile::Read(file);
    // With exceptions turned off, bad text parses to a discarded value, which is not an object; a
    // file that could not be read gives null. One test below catches both.
    nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        Log::Error("Game services settings missing or damaged: " + file.string());
        return settings;
    }
    if (json.contains("SignInSucceeds") && json["SignInSucceeds"].is_boolean())
        settings.signInSucceeds = json["SignInSucceeds"].get<bool>();
    if (json.contains("AccountFolder") && json["AccountFolder"].is_string())
        settings.accountFolder = json["AccountFolder"].get<std::string>();
    if (json.contains("ServiceIds") && json["ServiceIds"].is_object())
        for (const auto& [name, id] : json["ServiceIds"].items())
            if (id.is_string()) settings.serviceIds[name] = id.get<std::string>();
    return settings;
}

// For the data folder "data", an empty setting gives "data/account" and "cloud" gives
// "data/cloud", while an absolute path is used unchanged.
std::filesystem::path GameServicesSettings::AccountFolderIn(const std::filesystem::path& dataFolder) const {
    if (accountFolder.empty()) return dataFolder / DefaultAccountFolder;
    return accountFolder.is_absolute() ? accountFolder : dataFolder / accountFolder;
}
