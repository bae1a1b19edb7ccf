/*
 * Keeps one JSON object keyed by achievement id, each entry holding progress, steps and an
 * unlocked flag. Both reports go through Change, which refuses signed-out or empty-id calls,
 * replaces entries that are not objects and edits under the folder's lock. Load reads the same
 * file without asking about sign-in.
 */
#include "engine/services/Achievements.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
constexpr const char* FileName = "achievements.json";
}

bool Achievements::Change(std::string_view id, const std::function<void(nlohmann::json&)>& change) {
    if (id.empty() || !m_IsSignedIn()) return false;
    return m_Folder.Update(FileName, [&](nlohmann::json& all) {
        if (!all.is_object()) all = nlohmann::json::object();
        nlohmann::json& entry = all[std::string(id)];
        if (!entry.is_object()) entry = {{"progress", 0.0}, {"steps", 0}, {"unlocked", false}};
        change(entry);
        return true;
    });
}

void Achievements::ReportProgress(std::string_view id, double progress, const ResultCallback& completed) {
    bool ok = Change(id, [progress](nlohmann::json& entry) {
        // Stored progress does not go down: with 40 stored, a report of 25 keeps 40, and one of
        // 130 stores 100 and unlocks.
        entry["progress"] = std::clamp(std::max(progress, entry.value("progress", 0.0)), 0.0, 100.0);
        if (progress >= 100.0) entry["unlocked"] = true;
    });
    if (completed) completed(ok);
}

void Achievements::IncrementAchievement(std::string_view id, int steps, const ResultCallback& completed) {
    // A negative count fails before the file is touched. Adding steps leaves the unlocked flag as
    // it was.
    bool ok = steps >= 0 && Change(id, [steps](nlohmann::json& entry) {
                  entry["steps"] = entry.value("steps", 0) + steps;
              });
    if (completed) completed(ok);
}

std::vector<AchievementState> Achievements::Load() const {
    std::vector<AchievementState> states;
    nlohmann::json all = m_Folder.ReadJson(FileName);
    if (!all.is_object()) return states;
    for (const auto& [id, entry] : all.items()) {
        if (!entry.is_object()) continue;
        states.push_back(
            {id, entry.value("progress", 0.0), entry.value("steps", 0), entry.value("unlocked", false)});
    }
    return states;
}
