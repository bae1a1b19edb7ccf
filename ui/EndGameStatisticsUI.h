#pragma once
// The end screen of a race, over the mode scene: hidden until the race is over, then shown with its
// show animation and the focus on the double-money button, filled in from the end-of-race sequence
// (EndGameStatistics) once it has paid. Restart reloads both scenes (not in a networked race), exit
// loads the main menu, and the double-money button is there only while a video is ready and goes at
// its first press; a watched video pays the reward again. RaceEndGameStatisticsUI and
// DriftEndGameStatisticsUI fill in their own results.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiLayout.h"

#include <string>
#include <vector>

class Button;
class EndGameStatistics;
class RewardedAdsManager;
class Text;
struct ResultText;

class EndGameStatisticsUI : public Behaviour {
public:
    // One result row of the layout ("Place1", "Name1", "Value1", ...).
    struct Row {
        Ref<GameObject> holder;
        Ref<Text> place, name, value;
    };

    std::string MainMenuSceneName = "MainMenuScene";
    Ref<Button> RestartGameButton;
    Ref<Button> ExitToMainMenuButton;
    Ref<Button> DoubleMoneyButton;
    Ref<Text> MoneyCaptionText;
    Color ResultWorseColor;  // a comparison that is no record
    Color ResultBetterColor; // a record, or a lifetime total that grew
    Color PlayerRowColor;    // the player's own row
    Color RowColor;          // everybody else's
    std::vector<Row> Players;

    // Builds the screen of `statistics`' mode from the layout file under `parent` and wires it; the
    // screen and its rewarded-video manager sit on a holder above the layout. Throws LayoutError on a
    // broken file.
    static EndGameStatisticsUI* Create(EndGameStatistics& statistics, RectTransform& parent,
                                       const std::string& layoutFolder, const std::string& gameId,
                                       const std::string& placementId);

    void Init();
    void OnEndGame();
    void RestartGame();
    void Exit();
    void DoubleMoney();
    void OnBonusVideoCompleted();

    const UiLayout& Layout() const { return m_Layout; }
    EndGameStatistics* Statistics() const { return m_Statistics.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;
    // Reads the mode's own widgets (after the shared ones).
    virtual void FindWidgets(const UiLayout& layout) = 0;
    // Fills in the mode's own texts once the sequence has its results.
    virtual void ShowResults() = 0;

    void SetResult(const Ref<Text>& text, const ResultText& result) const;
    static void SetText(const Ref<Text>& text, const std::string& value);

private:
    void OnResults();
    void ShowDoubleMoneyButton();
    void ShowScreen(bool show);
    void FocusFirstButton();

    UiLayout m_Layout;
    Ref<EndGameStatistics> m_Statistics;
    Ref<RewardedAdsManager> adsManager;
    bool m_DoubleMoneyUsed = false; // one video per race
};

class RaceEndGameStatisticsUI final : public EndGameStatisticsUI {
public:
    static constexpr const char* LayoutName = "RaceEndGameStatistics";
    Ref<Text> RaceTimeText, PrevRaceTimeText, BestLapText, PrevBestLapText;

protected:
    void FindWidgets(const UiLayout& layout) override;
    void ShowResults() override;
};

class DriftEndGameStatisticsUI final : public EndGameStatisticsUI {
public:
    static constexpr const char* LayoutName = "DriftEndGameStatistics";
    Ref<Text> EndTotalScoreText, PrevTotalScoreText, EndBestScoreText, PrevBestScoreText;
    Ref<Text> EndTotalTimeText, PrevRaceTimeText, TotalDistanceText, PrevTotalDistanceText;

protected:
    void FindWidgets(const UiLayout& layout) override;
    void ShowResults() override;
};
