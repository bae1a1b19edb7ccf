#pragma once
// The game-services window of the main menu: the sign-in state (and a sign-in button while signed out),
// the achievements with their locked or unlocked state, and the drift leaderboard with the player's best,
// all read from the local account folder each time it opens.
#include "engine/core/Ref.h"
#include "engine/ui/UiLayout.h"
#include "ui/WindowWithShowHideAnimators.h"

#include <string>
#include <vector>

class GameServicesUI final : public WindowWithShowHideAnimators {
public:
    // The achievement rows: every "achievement_..." entry of the services' identifier table.
    static constexpr const char* AchievementPrefix = "achievement_";
    static constexpr const char* LeaderboardName = "leaderboard_race_track_drift";

    // Builds the window from its layout under `parent`. Throws LayoutError on a broken file.
    static GameServicesUI* Create(RectTransform& parent, const std::string& layoutFolder);

    void Open() override;
    void Refresh();
    // "achievement_first_race" -> "First race".
    static std::string CaptionOf(const std::string& name);

    const UiLayout& Layout() const { return m_Layout; }
    const std::vector<UiLayout>& AchievementRows() const { return m_AchievementRows; }
    const std::vector<UiLayout>& ScoreRows() const { return m_ScoreRows; }

private:
    void Clear(std::vector<UiLayout>& rows);

    UiLayout m_Layout;
    std::vector<UiLayout> m_AchievementRows;
    std::vector<UiLayout> m_ScoreRows;
};
