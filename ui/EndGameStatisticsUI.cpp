/*
 * Builds the end screen for the mode of the statistics object it is given and drives it through
 * two signals. Create loads the layout, wires the shared widgets, lets the subclass find its own
 * through FindWidgets, and calls Init, which subscribes and hides the layout. OnShow then reveals
 * the screen with its result rows hidden, and OnResults fills the rows, the money caption and,
 * through ShowResults, the texts of the mode. The double-money button depends on the state of the
 * video manager and on whether it was already pressed.
 */
#include "ui/EndGameStatisticsUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyleSheet.h"
#include "race/DriftEndGameStatistics.h"
#include "race/RaceEndGameStatistics.h"
#include "race/WorldLoading.h"
#include "ui/LoadingScreenUI.h"
#include "ui/RewardedAdsManager.h"

namespace {

// Takes a named colour from the current style sheet, so the screen follows the theme; the fallback
// is used when the palette has no such name.
Color PaletteColor(const char* name, const Color& fallback) {
    const ColorPalette& palette = UiStyleSheet::Current().palette();
    const auto found = palette.find(name);
    return found != palette.end() ? found->second : fallback;
}

} // namespace

EndGameStatisticsUI* EndGameStatisticsUI::Create(EndGameStatistics& statistics, RectTransform& parent,
                                                 const std::string& layoutFolder, const std::string& gameId,
                                                 const std::string& placementId) {
    // The type of the statistics object alone picks the mode, and anything that is not drift is
    // treated as a lap race. With the folder "ui", a lap race loads
    // "ui/RaceEndGameStatistics.json".
    const bool drift = dynamic_cast<DriftEndGameStatistics*>(&statistics) != nullptr;
    const std::string file =
        layoutFolder + "/" +
        (drift ? DriftEndGameStatisticsUI::LayoutName : RaceEndGameStatisticsUI::LayoutName) + ".json";
    // The screen's behaviour and its video manager stay awake on a holder while the layout under it is
    // hidden, so a video is loading while the race runs.
    RectTransform* holder = UiFactory::CreateRect("EndScreen", parent);
    holder->Stretch();
    UiLayout layout = UiLayout::Load(file, *holder);
    GameObject* object = holder->gameObject();
    // Designer references are in place before the screen and its video manager wake.
    object->SetActive(false);
    auto* ads = object->AddComponent<RewardedAdsManager>();
    // The ids are set while the holder is inactive, so the manager has them by the time it wakes.
    ads->gameId = gameId;
    ads->placementId = placementId;
    EndGameStatisticsUI* screen =
        drift ? static_cast<EndGameStatisticsUI*>(object->AddComponent<DriftEndGameStatisticsUI>())
              : object->AddComponent<RaceEndGameStatisticsUI>();
    screen->m_Layout = layout;
    screen->m_Statistics = &statistics;
    screen->RestartGameButton = layout.Get<Button>("Restart");
    screen->ExitToMainMenuButton = layout.Get<Button>("Exit");
    screen->DoubleMoneyButton = layout.Get<Button>("DoubleMoney");
    screen->MoneyCaptionText = layout.Get<Text>("MoneyCaptionText");
    // Rows are numbered from 1 and the loop stops at the first gap: a layout with Row1, Row2 and
    // Row4 gives two rows. The layout therefore sets how many results can be shown.
    for (int i = 1; layout.Has("Row" + std::to_string(i)); ++i) {
        const std::string n = std::to_string(i);
        UiImage* row = layout.Get<UiImage>("Row" + n);
        screen->Players.push_back({row->gameObject(), layout.Find<Text>("Place" + n),
                                   layout.Get<Text>("Name" + n), layout.Get<Text>("Value" + n)});
        // Each pass overwrites the colour, so the last row's one is kept and later painted on
        // every row that is not the player's. The rows of a layout should share one background
        // colour.
        screen->RowColor = row->color();
    }
    screen->ResultBetterColor = PaletteColor("Good", Color(0.3f, 0.82f, 0.42f, 1));
    screen->ResultWorseColor = PaletteColor("Bad", Color(0.92f, 0.26f, 0.24f, 1));
    screen->PlayerRowColor = PaletteColor("Accent", Color(1, 0.52f, 0.12f, 1));
    screen->FindWidgets(layout);
    // The manager gets the same button that this screen shows and hides, so this must come after
    // the button has been looked up.
    ads->m_ButtonBonus = screen->DoubleMoneyButton;
    object->SetActive(true);
    screen->Init();
    return screen;
}

// Runs once, after the holder has been activated. Every handler is added with this object as its
// owner, which is the key OnDestroy uses to take it off again, so a new subscription here needs
// its removal there.
void EndGameStatisticsUI::Init() {
    if (Button* exit = ExitToMainMenuButton.Get()) exit->onClick.Add(this, [this] { Exit(); });
    if (Button* twice = DoubleMoneyButton.Get()) twice->onClick.Add(this, [this] { DoubleMoney(); });
    if (EndGameStatistics* statistics = m_Statistics.Get()) {
        statistics->OnShow.Add(this, [this] { OnEndGame(); });
        statistics->OnResults.Add(this, [this] { OnResults(); });
    }
    if (Button* restart = RestartGameButton.Get()) {
        if (WorldLoading::IsMultiplayer())
            restart->SetInteractable(false);
        else
            restart->onClick.Add(this, [this] { RestartGame(); });
    }
    adsManager = GetComponent<RewardedAdsManager>();
    if (RewardedAdsManager* ads = adsManager.Get())
        ads->bonusVideoCompletedEvent.Add(this, [this] { OnBonusVideoCompleted(); });
    // The button's state is settled first, then the whole layout is hidden. The manager was
    // fetched just above; without it the button would stay hidden.
    ShowDoubleMoneyButton();
    ShowScreen(false);
}

// Switches only the layout root. The holder stays active, so this behaviour can still receive the
// signal that brings the screen back.
void EndGameStatisticsUI::ShowScreen(bool show) {
    if (RectTransform* root = m_Layout.root()) root->gameObject()->SetActive(show);
}

// The handlers capture this object, so they must be gone before it is. Each source is tested
// first, because it may have been destroyed earlier or never found.
void EndGameStatisticsUI::OnDestroy() {
    if (Button* exit = ExitToMainMenuButton.Get()) exit->onClick.Remove(this);
    if (Button* twice = DoubleMoneyButton.Get()) twice->onClick.Remove(this);
    if (Button* restart = RestartGameButton.Get()) restart->onClick.Remove(this);
    if (EndGameStatistics* statistics = m_Statistics.Get()) {
        statistics->OnShow.Remove(this);
        statistics->OnResults.Remove(this);
    }
    if (RewardedAdsManager* ads = adsManager.Get()) ads->bonusVideoCompletedEvent.Remove(this);
}

// The results are not there yet at this point, so the rows stay hidden until OnResults knows how
// many are needed. The button is updated before the focus is set, since the focus depends on
// whether it is visible.
void EndGameStatisticsUI::OnEndGame() {
    ShowScreen(true);
    for (const Row& row : Players)
        if (GameObject* holder = row.holder.Get()) holder->SetActive(false);
    ShowDoubleMoneyButton();
    FocusFirstButton();
    if (UiAnimator* animator = m_Layout.animator()) animator->SetTrigger("Show");
}

void EndGameStatisticsUI::Update() {
    // A video played over the screen took the focus with it: a keyboard or pad player gets it back.
    const RectTransform* root = m_Layout.root();
    const EventSystem* events = EventSystem::current();
    // The focus is given back only while the layout is visible and nothing is selected, so a
    // choice the player has made is left alone.
    if (root && root->gameObject()->activeInHierarchy() && events && !events->selected()) FocusFirstButton();
}

// Prefers the double-money button, but only if it is really visible in the hierarchy; a hidden one
// would leave the focus where the player cannot see it. Otherwise the exit button takes it.
void EndGameStatisticsUI::FocusFirstButton() {
    if (Button* twice = DoubleMoneyButton.Get(); twice && twice->gameObject()->activeInHierarchy())
        twice->Select();
    else if (Button* exit = ExitToMainMenuButton.Get())
        exit->Select();
}

void EndGameStatisticsUI::OnResults() {
    const EndGameStatistics* statistics = m_Statistics.Get();
    if (!statistics) return;
    const std::string player = WorldLoading::PlayerName();
    const std::vector<EndGameRow>& rows = statistics->Rows();
    for (std::size_t i = 0; i < Players.size(); ++i) {
        const Row& row = Players[i];
        // Layout rows beyond the number of results are hidden, and results beyond the number of
        // layout rows are not shown. With six rows and four results, rows five and six disappear.
        const bool shown = i < rows.size();
        if (GameObject* holder = row.holder.Get()) holder->SetActive(shown);
        if (!shown) continue;
        SetText(row.place, std::to_string(rows[i].place));
        SetText(row.name, rows[i].name);
        // A name may carry a prefix that ends in a colon and a space. For the player "Ann", both
        // "Ann" and "2: Ann" match, while "JoAnn" does not, because the separator is part of the
        // comparison.
        SetText(row.value, rows[i].value);
        // The player finds their own row at a glance.
        const bool mine = rows[i].name == player || rows[i].name.ends_with(": " + player);
        if (Text* name = row.name.Get()) name->SetColor(mine ? PlayerRowColor : Color::white());
        if (GameObject* holder = row.holder.Get())
            if (auto* back = holder->GetComponent<UiImage>())
                back->SetColor(mine ? PlayerRowColor.WithAlpha(0.22f) : RowColor);
    }
    SetText(MoneyCaptionText, statistics->MoneyCaptionText());
    ShowResults();
    // A video may have become ready since the screen appeared, so the button is looked at again,
    // and the focus is chosen afterwards to match.
    ShowDoubleMoneyButton();
    FocusFirstButton();
}

void EndGameStatisticsUI::ShowDoubleMoneyButton() {
    Button* twice = DoubleMoneyButton.Get();
    if (!twice) return;
    const RewardedAdsManager* ads = adsManager.Get();
    // Readiness is read only at the moment of the call, which is why each stage of the screen
    // calls this again. Once the button has been used, the flag keeps it hidden whatever the
    // manager reports.
    twice->gameObject()->SetActive(!m_DoubleMoneyUsed && ads && ads->isReady());
}

void EndGameStatisticsUI::RestartGame() {
    LoadingScreenUI::ReloadCurrentScene();
}

void EndGameStatisticsUI::Exit() {
    LoadingScreenUI::LoadScene(MainMenuSceneName, LoadSceneMode::Single);
}

// Pays nothing itself: the reward is handled in OnBonusVideoCompleted. The flag is set at the
// press, so later calls to ShowDoubleMoneyButton cannot bring the button back. The focus moves to
// the exit button because the one that held it has just been hidden.
void EndGameStatisticsUI::DoubleMoney() {
    m_DoubleMoneyUsed = true;
    if (Button* twice = DoubleMoneyButton.Get()) twice->gameObject()->SetActive(false);
    if (Button* exit = ExitToMainMenuButton.Get()) exit->Select();
}

void EndGameStatisticsUI::OnBonusVideoCompleted() {
    EndGameStatistics* statistics = m_Statistics.Get();
    if (!statistics) return;
    // The statistics object handles the reward first; only then is the caption read again, so that
    // it shows the new amount.
    statistics->OnBonusVideoCompleted();
    SetText(MoneyCaptionText, statistics->MoneyCaptionText());
}

// Writes a comparison with an earlier result and colours it by whether the new one is better. The
// colours are set in Create before any signal is subscribed.
void EndGameStatisticsUI::SetResult(const Ref<Text>& text, const ResultText& result) const {
    if (Text* t = text.Get()) {
        t->SetText(result.text);
        t->SetColor(result.better ? ResultBetterColor : ResultWorseColor);
    }
}

void EndGameStatisticsUI::SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->SetText(value);
}

void RaceEndGameStatisticsUI::FindWidgets(const UiLayout& layout) {
    RaceTimeText = layout.Get<Text>("RaceTimeText");
    PrevRaceTimeText = layout.Get<Text>("PrevRaceTimeText");
    BestLapText = layout.Get<Text>("BestLapText");
    PrevBestLapText = layout.Get<Text>("PrevBestLapText");
}

void RaceEndGameStatisticsUI::ShowResults() {
    // The cast also gives null when the statistics object is gone, so the texts are then left as
    // they are.
    const auto* race = dynamic_cast<const RaceEndGameStatistics*>(Statistics());
    if (!race) return;
    SetText(RaceTimeText, race->RaceTimeText());
    SetText(BestLapText, race->BestLapText());
    SetResult(PrevRaceTimeText, race->PrevRaceTimeText());
    SetResult(PrevBestLapText, race->PrevBestLapText());
}

// Looks up only the widgets of the drift layout; the shared ones are already set when Create calls
// this. A name changed here must change in the layout file too.
void DriftEndGameStatisticsUI::FindWidgets(const UiLayout& layout) {
    EndTotalScoreText = layout.Get<Text>("EndTotalScoreText");
    PrevTotalScoreText = layout.Get<Text>("PrevTotalScoreText");
    EndBestScoreText = layout.Get<Text>("EndBestScoreText");
    PrevBestScoreText = layout.Get<Text>("PrevBestScoreText");
    EndTotalTimeText = layout.Get<Text>("EndTotalTimeText");
    PrevRaceTimeText = layout.Get<Text>("PrevRaceTimeText");
    TotalDistanceText = layout.Get<Text>("TotalDistanceText");
    PrevTotalDistanceText = layout.Get<Text>("PrevTotalDistanceText");
}

void DriftEndGameStatisticsUI::ShowResults() {
    const auto* drift = dynamic_cast<const DriftEndGameStatistics*>(Statistics());
    if (!drift) return;
    SetText(EndTotalScoreText, drift->EndTotalScoreText());
    SetText(EndBestScoreText, drift->EndBestScoreText());
    SetText(EndTotalTimeText, drift->EndTotalTimeText());
    SetText(TotalDistanceText, drift->TotalDistanceText());
    SetResult(PrevTotalScoreText, drift->PrevTotalScoreText());
    SetResult(PrevBestScoreText, drift->PrevBestScoreText());
    SetResult(PrevRaceTimeText, drift->PrevRaceTimeText());
    SetResult(PrevTotalDistanceText, drift->PrevTotalDistanceText());
}
