/*
 * Reads the game-services settings from a file and works out where the account folder lies. A
 * field that is absent keeps its default, and a file that yields no settings gives a default
 * object, so the caller has no failure to handle.
 */
#include "playerdata/GameServicesSettings.h"

#include "engine/storage/AssetFile.h"

namespace {
constexpr const char* DefaultAccountFolder = "account";
}

GameServicesSettings GameServicesSettings::FromFile(const std::filesystem::path& file) {
    auto read = [](FieldReader reader) {
        GameServicesSettings settings;
        reader.Optional("SignInSucceeds", settings.signInSucceeds);
        std::string folder;
        reader.Optional("AccountFolder", folder);
        // An empty folder name counts as not given.
        if (!folder.empty()) settings.accountFolder = folder;
        reader.Optional("ServiceIds", settings.serviceIds);
        reader.Finish();
        return settings;
    };
    return AssetFile::ReadOrLog(file, "game services settings", read).value_or(GameServicesSettings{});
}

std::filesystem::path GameServicesSettings::AccountFolderIn(const std::filesystem::path& dataFolder) const {
    // With the data folder /data, no setting gives /data/account and "cloud" gives /data/cloud,
    // while an absolute path is used as it is.
    if (accountFolder.empty()) return dataFolder / DefaultAccountFolder;
    return accountFolder.is_absolute() ? accountFolder : dataFolder / accountFolder;
}
