#pragma once
// Leaderboards kept in the account folder ("leaderboards.json"): each board keeps every player's best score.
#include "engine/services/AccountFolder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct LeaderboardEntry {
    std::string player; // the player's display name
    int64_t score = 0;
};

class Leaderboards {
public:
    using ResultCallback = std::function<void(bool success)>;

    // `player` names the signed-in player, empty while signed out.
    Leaderboards(AccountFolder folder, std::function<std::string()> player)
        : m_Folder(std::move(folder)), m_Player(std::move(player)) {}

    // Keeps the player's best. Fails (false) while signed out or for an empty board id.
    void ReportScore(int64_t score, std::string_view board, const ResultCallback& completed);
    // The board's entries, best first; for the leaderboard screen.
    std::vector<LeaderboardEntry> Load(std::string_view board) const;

private:
    AccountFolder m_Folder;
    std::function<std::string()> m_Player;
};
