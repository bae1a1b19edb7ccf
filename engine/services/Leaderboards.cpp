/*
 * Stores a JSON object of boards, each mapping player names to their highest integer score.
 * ReportScore edits it under the folder's lock, and Load turns one board into a sorted list. The
 * player's name is asked for at each report, and an empty one makes it fail.
 */
#include "engine/services/Leaderboards.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr const char* FileName = "leaderboards.json";
}

void Leaderboards::ReportScore(int64_t score, std::string_view board, const ResultCallback& completed) {
    const std::string player = m_Player();
    bool ok = !board.empty() && !player.empty() && m_Folder.Update(FileName, [&](nlohmann::json& all) {
        if (!all.is_object()) all = nlohmann::json::object();
        nlohmann::json& scores = all[std::string(board)];
        if (!scores.is_object()) scores = nlohmann::json::object();
        // An equal or lower score skips the write yet counts as success: with 500 stored, 450
        // changes nothing and `completed` gets true.
        if (scores.contains(player) && scores[player].is_number_integer() &&
            scores[player].get<int64_t>() >= score)
            return false;
        scores[player] = score;
        return true;
    });
    if (completed) completed(ok);
}

std::vector<LeaderboardEntry> Leaderboards::Load(std::string_view board) const {
    std::vector<LeaderboardEntry> entries;
    nlohmann::json all = m_Folder.ReadJson(FileName);
    if (!all.is_object() || !all.contains(std::string(board)) || !all[std::string(board)].is_object())
        return entries;
    for (const auto& [player, score] : all[std::string(board)].items())
        if (score.is_number_integer()) entries.push_back({player, score.get<int64_t>()});
    // Equal scores stay in name order, the order in which the JSON object yields its keys.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    return entries;
}
