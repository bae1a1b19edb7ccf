/*
 * Drives the track window: buttons and input axes go through Step to SelectTrack, which fills in
 * the name, laps, mode and outline and refreshes the lock state. The chosen track is kept in
 * m_CurrentTrackPreset until OnSelect either hands it to OnSelectTrackAction or stores it for
 * loading and opens the car window. Outlines are worked out on first showing and kept in
 * m_Outlines, so browsing back and forth does not repeat that work.
 */
#include "ui/SelectTrackUI.h"

#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "common/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPolyline.h"
#include "race/TrackOutline.h"
#include "race/WorldLoading.h"
#include "scenery/TrackVisualRoute.h"
#include "ui/WindowsController.h"

std::vector<AssetRef<GameBalance::TrackPreset>>& SelectTrackUI::Tracks() const {
    return WorldLoading::IsMultiplayer() ? B::MultiplayerSettings().AvailableTracksForMultiplayer()
                                         : B::GameSettings().Tracks();
}

void SelectTrackUI::Start() {
    if (Button* next = NextTrackButton.Get()) next->onClick.Add(this, [this] { NextTrack(); });
    if (Button* previous = PrevTrackButton.Get()) previous->onClick.Add(this, [this] { PrevTrack(); });
}

void SelectTrackUI::OnDestroy() {
    if (Button* next = NextTrackButton.Get()) next->onClick.Remove(this);
    if (Button* previous = PrevTrackButton.Get()) previous->onClick.Remove(this);
    WindowWithShopLogic::OnDestroy();
}

void SelectTrackUI::Open() {
    OnSelectTrackAction = nullptr;
    m_Input.MarkSubmitHeld();
    WindowWithShopLogic::Open();
}

void SelectTrackUI::OnEnable() {
    WindowWithShopLogic::OnEnable();
    m_List.Adopt(WorldLoading::IsMultiplayer());
    // Shows the current entry again without moving, as the list may have switched between the
    // game's tracks and the online ones since the last time.
    Step(0);
}

void SelectTrackUI::NextTrack() {
    Step(+1);
}

void SelectTrackUI::PrevTrack() {
    Step(-1);
}

// An empty list leaves the display alone. An entry without a preset does too, though m_List has
// already moved on to it.
void SelectTrackUI::Step(int delta) {
    auto& tracks = Tracks();
    if (tracks.empty()) return;
    const int index = m_List.Step(delta, static_cast<int>(tracks.size()));
    if (GameBalance::TrackPreset* track = tracks[static_cast<std::size_t>(index)].Get()) SelectTrack(*track);
}

void SelectTrackUI::SelectTrack(GameBalance::TrackPreset& track) {
    m_CurrentTrackPreset = &track;
    RefreshButtonState(track);
    if (Text* name = TrackNameText.Get()) name->SetText(track.TrackName());
    // One lap gives "1 Lap", three give "3 Laps".
    if (Text* laps = LapCountText.Get())
        laps->SetText(FormatText("{0} {1}", {static_cast<long long>(track.LapsCount()),
                                             std::string(track.LapsCount() == 1 ? "Lap" : "Laps")}));
    const GameBalance::RegimeSettings* mode = track.RegimeSettings();
    if (Text* caption = RegimeText.Get()) {
        // A track without a mode hides the caption and, below, the mode's image, so nothing of the
        // previous track's mode stays on screen.
        caption->gameObject()->SetActive(mode != nullptr);
        if (mode) caption->SetText(mode->RegimeCaption());
    }
    if (UiImage* image = RegimeImage.Get()) image->gameObject()->SetActive(mode != nullptr);
    if (UiPolyline* path = TrackPath.Get()) path->SetPoints(Outline(track));
}

// The reference points into m_Outlines, and std::map keeps it valid when other tracks are added.
// An empty outline is stored as well, so a track without a route is not looked up again. Changing
// PathStep, MaxRadius or VisualRoute later does not affect outlines already stored.
const std::vector<Vector3>& SelectTrackUI::Outline(const GameBalance::TrackPreset& track) {
    const auto found = m_Outlines.find(track.AssetName());
    if (found != m_Outlines.end()) return found->second;
    const std::vector<Vector3> waypoints =
        VisualRoute ? VisualRoute(track) : TrackVisualRoute::OfScene(track.SceneName());
    // A track without a visual route keeps an empty outline: nothing is drawn.
    return m_Outlines[track.AssetName()] = TrackOutline::FromWaypoints(waypoints, PathStep, MaxRadius);
}

void SelectTrackUI::OnSelect() {
    GameBalance::TrackPreset* track = m_CurrentTrackPreset;
    if (!track) return;
    // On this path the track is not stored in WorldLoading; that is left to whoever set the
    // action.
    if (OnSelectTrackAction) {
        OnSelectTrackAction(*track);
        return;
    }
    // Stored before the car window opens, because that window's OnSelect reads the loading track
    // to know which scene to start.
    WorldLoading::SetLoadingTrack(track);
    if (WindowsController* stack = WindowsController::Instance()) stack->OpenWindow(SelectCarkWindow.Get());
}

void SelectTrackUI::Update() {
    const WindowsController* stack = WindowsController::Instance();
    if (!stack || stack->CurrentWindow() != this) return;
    const BrowseInput::Action action = m_Input.Read(Input::GetAxis("Horizontal"), Input::GetAxis("Submit"));
    if (action.step != 0) Step(action.step);
    Button* select = SelectButton.Get();
    // Goes through the button's own click, so a submit does what a press would, and nothing while
    // the button is disabled.
    if (action.submit && select && select->IsInteractable()) select->onClick.Invoke();
}
