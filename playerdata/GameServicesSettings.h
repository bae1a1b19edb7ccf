#pragma once
// Deployment settings of the game services: whether the local account grants sign-in, where the account
// folder is, and the table of service identifiers (achievement and leaderboard ids by name). Read from the
// asset "services/GameServices.json"; a missing or damaged asset gives the defaults (logged).
#include <filesystem>
#include <map>
#include <string>

struct GameServicesSettings {
    static constexpr const char* AssetPath = "services/GameServices.json"; // below the assets folder

    bool signInSucceeds = true;          // the local account grants sign-in
    std::filesystem::path accountFolder; // relative paths are inside the data folder; empty: "account"
    std::map<std::string, std::string> serviceIds; // identifier name -> the service's id

    static GameServicesSettings FromFile(const std::filesystem::path& file);
    // The account folder for a data folder.
    std::filesystem::path AccountFolderIn(const std::filesystem::path& dataFolder) const;
};
