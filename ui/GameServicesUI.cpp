/*
 * Fills a window with the sign-in state, achievement rows and drift scores. Create loads the
 * layout, attaches the behaviour to the layout's root and wires the sign-in button. Open and that
 * button both lead to Refresh, which rewrites the texts and rebuilds both row lists. The rows are
 * instances of layout templates kept in two vectors, so that the next Refresh can destroy them
 * before it makes new ones.
 */
#include "ui/GameServicesUI.h"

#include "engine/core/GameObject.h"
#include "engine/services/GameServices.h"
#include "engine/ui/UiStyleSheet.h"
#include "playerdata/GameServicesScript.h"
#include "playerdata/PlayerProfile.h"
#include "ui/LayoutWindowAnimator.h"

#include <algorithm>
#include <cctype>

namespace {
// A name that the current style sheet's palette lacks gives the fallback, so a missing entry
// changes a colour instead of failing.
Color Palette(const char* name, const Color& fallback) {
    const ColorPalette& palette = UiStyleSheet::Current().palette();
    const auto found = palette.find(name);
    return found != palette.end() ? found->second : fallback;
}
} // namespace

GameServicesUI* GameServicesUI::Create(RectTransform& parent, const std::string& layoutFolder) {
    UiLayout layout = UiLayout::Load(layoutFolder + "/GameServices.json", parent);
    auto* window = layout.root()->gameObject()->AddComponent<GameServicesUI>();
    // Refresh looks up its widgets in m_Layout, so this must be set before the window is opened or
    // refreshed.
    window->m_Layout = layout;
    window->DellayFirstShow = 0;
    layout.Get<Button>("SignIn")->onClick.Add(window, [window] {
        GameServicesScript::SignIn();
        window->Refresh();
    });
    return window;
}

void GameServicesUI::Open() {
    WindowWithShowHideAnimators::Open();
    Refresh();
}

std::string GameServicesUI::CaptionOf(const std::string& name) {
    // rfind from position 0 can match only at the start, so this is a prefix test. A name without
    // the prefix keeps its full text: "leaderboard_race_track_drift" gives "Leaderboard race track
    // drift".
    std::string caption =
        name.rfind(AchievementPrefix, 0) == 0 ? name.substr(std::string(AchievementPrefix).size()) : name;
    std::replace(caption.begin(), caption.end(), '_', ' ');
    // A name that is just the prefix leaves nothing to capitalise. The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    if (!caption.empty())
        caption[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[0])));
    return caption;
}

void GameServicesUI::Clear(std::vector<UiLayout>& rows) {
    // Destroying at once, not later, keeps old rows from sharing the parent with the ones Refresh
    // adds next.
    for (const UiLayout& row : rows)
        if (RectTransform* root = row.root()) DestroyImmediate(root->gameObject());
    rows.clear();
}

void GameServicesUI::Refresh() {
    GameServices* services = GameServices::Active();
    const bool signedIn = GameServicesScript::IsAuthenticated();
    m_Layout.Get<Text>("SignInText")
        ->SetText(signedIn && services ? "Signed in as " + services->Config().playerName : "Not signed in");
    m_Layout.Get<Button>("SignIn")->gameObject()->SetActive(!signedIn);

    Clear(m_AchievementRows);
    // Stays empty while signed out, so the rows below still appear, all as LOCKED.
    std::vector<AchievementState> states;
    if (services && signedIn) states = services->Achievement().Load();
    const Color lit = Palette("Gold", Color(1, 0.8f, 0.25f, 1)),
                dim = Palette("TextDim", Color(0.7f, 0.74f, 0.82f, 1));
    RectTransform& achievements = *m_Layout.Get<RectTransform>("Achievements");
    // The rows come from the identifier table, not from the loaded states, so an achievement
    // without a saved state is listed too.
    if (GameServicesScript::Instance)
        for (const auto& [name, id] : GameServicesScript::Instance->settings.serviceIds) {
            if (name.rfind(AchievementPrefix, 0) != 0) continue;
            const bool unlocked = std::any_of(states.begin(), states.end(), [&id](const AchievementState& s) {
                return s.id == id && s.unlocked;
            });
            UiLayout row = m_Layout.Instantiate("AchievementRow", achievements);
            row.Get<Text>("Caption")->SetText(CaptionOf(name));
            row.Get<Text>("State")->SetText(unlocked ? "UNLOCKED" : "LOCKED");
            row.Get<Text>("State")->SetColor(unlocked ? lit : dim);
            row.Get<UiImage>("Icon")->SetColor(unlocked ? lit : dim);
            m_AchievementRows.push_back(row);
        }

    Clear(m_ScoreRows);
    std::vector<LeaderboardEntry> entries;
    // Unlike the achievements, the scores are loaded without asking whether the player is signed
    // in.
    if (services) entries = services->Leaderboard().Load(GameServicesScript::GetServiceId(LeaderboardName));
    RectTransform& scores = *m_Layout.Get<RectTransform>("Scores");
    const std::string me = services ? services->Config().playerName : std::string();
    // At most six rows, in the order the leaderboard returned them; the rank is just that position
    // plus one.
    for (std::size_t i = 0; i < entries.size() && i < 6; ++i) {
        UiLayout row = m_Layout.Instantiate("ScoreRow", scores);
        row.Get<Text>("Rank")->SetText(std::to_string(i + 1));
        row.Get<Text>("Player")->SetText(entries[i].player);
        row.Get<Text>("Score")->SetText(std::to_string(entries[i].score));
        if (entries[i].player == me)
            row.Get<Text>("Player")->SetColor(Palette("Accent", Color(1, 0.52f, 0.12f, 1)));
        m_ScoreRows.push_back(row);
    }
    m_Layout.Get<Text>("NoScoresText")->gameObject()->SetActive(entries.empty());
    // The best score comes from the profile, not from the entries, so it is shown even when the
    // list is empty.
    m_Layout.Get<Text>("BestScoreText")->SetText("YOUR BEST: " + std::to_string(PlayerProfile::BestScore()));
}
