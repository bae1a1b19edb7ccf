#pragma once
// Achievements of the signed-in player, kept in the account folder ("achievements.json").
#include "engine/services/AccountFolder.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AchievementState {
    std::string id;
    double progress = 0; // percent reported, 0..100; 100 means unlocked
    int steps = 0;       // steps added to an incremental achievement
    bool unlocked = false;
};

class Achievements {
public:
    using ResultCallback = std::function<void(bool success)>;

    Achievements(AccountFolder folder, std::function<bool()> isSignedIn)
        : m_Folder(std::move(folder)), m_IsSignedIn(std::move(isSignedIn)) {}

    // Progress of 100 or more unlocks. Fails (false) while signed out or for an empty id.
    void ReportProgress(std::string_view id, double progress, const ResultCallback& completed);
    void IncrementAchievement(std::string_view id, int steps, const ResultCallback& completed);
    // Every achievement the player has progress on, by id; for the achievements screen.
    std::vector<AchievementState> Load() const;

private:
    bool Change(std::string_view id, const std::function<void(nlohmann::json&)>& change);

    AccountFolder m_Folder;
    std::function<bool()> m_IsSignedIn;
};
