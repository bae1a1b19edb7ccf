/*
 * Plays a timed advertising card and reports how it ended. Create builds the card hidden; Play
 * stores the callback, lets Feature fill in an item and shows the card; Update then counts real
 * time until End hides it and calls back. m_Done doubles as the playing flag: Skip and Update do
 * nothing while it is empty, and End clears it before calling, so an accepted Play reports at most
 * once.
 */
#include "ui/HouseAdClip.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiPolyline.h"
#include "playerdata/Unlocks.h"
#include "race/TrackOutline.h"
#include "scenery/TrackVisualRoute.h"

#include <cmath>
#include <vector>

namespace {
// The outline's sampling on the card: a point every 10 m, as on the track window.
constexpr float OutlineStep = 10;

// Advertisable sets exactly one of the two pointers, and Feature takes an item without a track to
// be a car.
struct Item {
    const GameBalance::TrackPreset* track = nullptr;
    const GameBalance::CarPreset* car = nullptr;
};

// What the card can advertise: first what the player does not have yet, else everything.
std::vector<Item> Advertisable() {
    // Both lists hold tracks first, then cars, which is the order the cards are shown in.
    std::vector<Item> locked, all;
    for (const auto& track : B::GameSettings().Tracks())
        if (const GameBalance::TrackPreset* t = track.Get()) {
            all.push_back({t, nullptr});
            if (!Unlocks::IsUnlocked(*t)) locked.push_back({t, nullptr});
        }
    for (const auto& car : B::Assets().All<GameBalance::CarPreset>()) {
        all.push_back({nullptr, car.get()});
        if (!Unlocks::IsUnlocked(*car)) locked.push_back({nullptr, car.get()});
    }
    return locked.empty() ? all : locked;
}
} // namespace

HouseAdClip* HouseAdClip::Create(RectTransform& parent, const std::string& layoutFolder) {
    RectTransform* holder = UiFactory::CreateRect("HouseAd", parent);
    holder->Stretch();
    UiLayout layout = UiLayout::Load(layoutFolder + "/" + LayoutName + ".json", *holder);
    // The behaviour sits on the holder, not on the card's root, so hiding the card leaves the
    // clip's own object active.
    auto* clip = holder->gameObject()->AddComponent<HouseAdClip>();
    clip->m_Layout = layout;
    clip->m_Kind = layout.Get<Text>("Kind");
    clip->m_Name = layout.Get<Text>("ItemName");
    clip->m_Details = layout.Get<Text>("Details");
    clip->m_Countdown = layout.Get<Text>("Countdown");
    clip->m_Outline = layout.Get<RectTransform>("Outline")->gameObject()->AddComponent<UiPolyline>();
    clip->m_Outline->SetColor(Color(1, 0.8f, 0.25f, 1));
    clip->m_SkipButton = layout.Get<Button>("Skip");
    // The clip passed here is the key by which OnDestroy removes the handler.
    clip->m_SkipButton->onClick.Add(clip, [clip] { clip->Skip(); });
    layout.root()->gameObject()->SetActive(false);
    return clip;
}

void HouseAdClip::OnDestroy() {
    if (Button* skip = m_SkipButton.Get()) skip->onClick.Remove(this);
    // Gone while playing (the game is closing): whoever asked may be gone too, so nobody is called.
    m_Done = nullptr;
    // Unregisters only if the service still holds this clip, so another one set since then stays.
    if (RewardedVideo* service = RewardedVideo::Active(); service && service->Clip() == this)
        service->SetClip(nullptr);
}

void HouseAdClip::Play(std::function<void(ShowResult)> done) {
    // A call during a running clip fails at once and leaves that clip and its callback untouched.
    if (m_Done || !m_Layout.root()) {
        if (done) done(ShowResult::Failed);
        return;
    }
    m_Done = std::move(done);
    m_Started = Time::unscaledTime();
    Feature();
    m_Layout.root()->gameObject()->SetActive(true);
    // An earlier run may have left the button visible; Update shows it again after the delay.
    if (Button* skip = m_SkipButton.Get()) skip->gameObject()->SetActive(false);
    if (UiAnimator* animator = m_Layout.animator()) animator->SetTrigger("Show");
}

void HouseAdClip::Feature() {
    const std::vector<Item> items = Advertisable();
    if (items.empty()) return;
    // The counter goes on across plays and wraps: three items give indexes 0, 1, 2, 0. The list is
    // rebuilt each time, so an unlock in between can shift what comes next.
    const Item item = items[static_cast<std::size_t>(m_Shown++) % items.size()];
    std::vector<Vector3> outline;
    if (const GameBalance::TrackPreset* track = item.track) {
        const GameBalance::RegimeSettings* mode = track->RegimeSettings();
        m_Kind->SetText("NEW TRACK");
        m_Name->SetText(track->TrackName());
        m_Details->SetText((mode ? mode->RegimeCaption() + "  |  " : std::string()) +
                           std::to_string(track->LapsCount()) + (track->LapsCount() == 1 ? " lap" : " laps"));
        outline = TrackOutline::FromWaypoints(TrackVisualRoute::OfScene(track->SceneName()), OutlineStep, 1);
        m_Featured = "TRACK " + track->TrackName();
    } else {
        m_Kind->SetText("NEW CAR");
        m_Name->SetText(item.car->CarCaption());
        m_Details->SetText(item.car->Description());
        m_Featured = "CAR " + item.car->CarCaption();
    }
    // For a car the list is empty, which replaces the outline of a track shown before.
    m_Outline->SetPoints(std::move(outline));
}

void HouseAdClip::Skip() {
    if (m_Done) End(ShowResult::Skipped);
}

void HouseAdClip::End(ShowResult result) {
    // The callback is moved out and the field cleared first, since a moved-from std::function has
    // no specified content. The callback can therefore start a new Play.
    std::function<void(ShowResult)> done = std::move(m_Done);
    m_Done = nullptr;
    if (RectTransform* root = m_Layout.root()) root->gameObject()->SetActive(false);
    if (done) done(result);
}

void HouseAdClip::Update() {
    if (!m_Done) return;
    const float elapsed = static_cast<float>(Time::unscaledTime() - m_Started);
    // Tested before the skip input, so a back press in the final frame still counts as finished.
    if (elapsed >= ClipSeconds) {
        End(ShowResult::Finished);
        return;
    }
    // Rounding up shows 5 at the start and 1 when 0.8 s remain; 0 cannot appear because the end
    // was handled above.
    m_Countdown->SetText(std::to_string(static_cast<int>(std::ceil(ClipSeconds - elapsed))));
    // The activeSelf test makes this run once per play, so Select is not repeated every frame.
    if (Button* skip = m_SkipButton.Get();
        skip && elapsed >= SkipAfterSeconds && !skip->gameObject()->activeSelf()) {
        skip->gameObject()->SetActive(true);
        skip->Select();
    }
    // The back key obeys the same delay as the button.
    if (const EventSystem* events = EventSystem::current();
        events && events->BackPressed() && elapsed >= SkipAfterSeconds)
        Skip();
}
