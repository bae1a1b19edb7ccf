// The track window as a player uses it: the first track shown with its name, laps, mode and outline,
// browsing that wraps (with the arrow keys on their presses only), a priced track that shows its price
// and is bought once there is money, a track opened by another, and the confirm that opens the car window
// but never from the key that opened the track window. Outlines are worked out once per track.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiPolyline.h"
#include "playerdata/PlayerProfile.h"
#include "race/WorldLoading.h"
#include "tests/playerdata/PlayerDataFixture.h"
#include "ui/SelectTrackUI.h"
#include "ui/WindowWithShowHideAnimators.h"
#include "ui/WindowsController.h"

#include <gtest/gtest.h>

namespace {

// Builds a SelectTrackUI by hand inside a WindowsController and drives it as a player would. SetUp
// wires the widgets and wakes the track window first and the stack last; the tests then open the
// window through the stack, browse by direct calls or simulated keys, step frames, and read back
// texts, active flags and the current window. Money lives in PlayerProfile, outside the window, so
// a test that changes it shows the track again before reading the button.
class PlainWindow final : public WindowWithShowHideAnimators {};

class TrackWindowTest : public PlayerDataTest {
protected:
    // A failed ASSERT here ends SetUp, and GoogleTest then skips the test body, so no test runs on
    // balance data that did not load.
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        StartGame();
        auto input = std::make_unique<InputSystem>();
        // Kept before the engine takes ownership; the raw pointer is how the tests press keys
        // later.
        m_Input = input.get();
        m_Engine->SetInput(std::move(input));
        // Set through a static call, so it is put back for each test rather than left as an
        // earlier one had it.
        WorldLoading::SetIsMultiplayer(false);

        RectTransform& canvas = *UiFactory::CreateCanvas("Canvas")->rectTransform();
        main = GameObject::Create("Main")->AddComponent<PlainWindow>();
        cars = GameObject::Create("Cars")->AddComponent<PlainWindow>();
        GameObject* object = UiFactory::CreateRect("TrackWindow", canvas)->gameObject();
        // Inactive while its fields are filled, so the window wakes at SetActive(true) below with
        // its buttons, texts and holders already in place.
        object->SetActive(false);
        window = object->AddComponent<SelectTrackUI>();
        RectTransform& root = *object->GetComponent<RectTransform>();
        window->NextTrackButton = UiFactory::CreateButton("Next", root, ">");
        window->PrevTrackButton = UiFactory::CreateButton("Prev", root, "<");
        window->SelectButton = UiFactory::CreateButton("Select", root, "");
        window->ButtonText = window->SelectButton->GetComponentInChildren<Text>();
        window->TrackNameText = UiFactory::CreateText("Name", root, "", 40);
        window->LapCountText = UiFactory::CreateText("Laps", root, "", 30);
        window->RegimeText = UiFactory::CreateText("Mode", root, "", 30);
        window->PriceText = UiFactory::CreateText("Price", root, "", 30);
        window->CompleteTrackText = UiFactory::CreateText("Needs", root, "", 30);
        window->LockedHolder = UiFactory::CreateRect("Locked", root)->gameObject();
        window->PriceHolder = UiFactory::CreateRect("PriceHolder", root)->gameObject();
        window->CompleteTrackHolder = UiFactory::CreateRect("NeedsHolder", root)->gameObject();
        window->TrackPath = UiFactory::CreateRect("Outline", root)->gameObject()->AddComponent<UiPolyline>();
        window->SelectCarkWindow = cars;
        // Three different captions, so the button's text alone tells which lock state the window
        // chose.
        window->UnlockedState.ButtonStr = "Select";
        window->MoneyLockState.ButtonStr = "Buy";
        window->TrackLockState.ButtonStr = "Locked";
        window->DellayFirstShow = 0;
        object->SetActive(true);

        GameObject* stackObject = GameObject::Create("WindowsController");
        stackObject->SetActive(false);
        // The stack is wired while inactive too, and woken after all three windows exist. The
        // frame that follows lets it start and open the main window.
        stack = stackObject->AddComponent<WindowsController>();
        stack->MainWindow = main;
        stackObject->SetActive(true);
        Frame();
    }
    void Frame() { m_Engine->StepFrame(1.0f / 60); }
    // A press and a release, then the time the axis takes to settle back to rest.
    void Tap(KeyCode key) {
        m_Input->PressKey(key);
        Frame();
        m_Input->ReleaseKey(key);
        // Thirty frames of 1/60 s give the axis half a second; without them a following tap could
        // meet an axis that has not come back to rest.
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    // Steps forward from whatever track is current, at most once round the list, so an unknown
    // name ends in a failed assert and not an endless loop. It may be called with the window
    // already open. The assert leaves only this helper, not the calling test.
    void OpenOn(const std::string& assetName) {
        stack->OpenWindow(window);
        Frame();
        for (std::size_t i = 0;
             i < window->Tracks().size() && window->CurrentTrackPreset()->AssetName() != assetName; ++i)
            window->NextTrack();
        ASSERT_EQ(window->CurrentTrackPreset()->AssetName(), assetName);
    }

    InputSystem* m_Input = nullptr;
    PlainWindow* main = nullptr;
    PlainWindow* cars = nullptr;
    SelectTrackUI* window = nullptr;
    WindowsController* stack = nullptr;
};

TEST_F(TrackWindowTest, TheFirstTrackShowsItsNameLapsModeAndOutlineAndBrowsingWraps) {
    stack->OpenWindow(window);
    Frame();
    const auto& tracks = B::GameSettings().Tracks();
    // Compares pointers: the window must hand out the game settings' own preset, not a copy.
    EXPECT_EQ(window->CurrentTrackPreset(), tracks.front().Get());
    EXPECT_EQ(window->TrackNameText->text(), tracks.front()->TrackName());
    EXPECT_EQ(window->LapCountText->text(), std::to_string(tracks.front()->LapsCount()) + " Laps");
    EXPECT_EQ(window->RegimeText->text(), tracks.front()->RegimeSettings()->RegimeCaption());
    EXPECT_GT(window->TrackPath->points().size(), 10u);
    EXPECT_EQ(window->ButtonText->text(), "Select");

    // One step back from the first track lands on the last. As many steps forward as there are
    // tracks then come back to it: with three tracks the index goes 2, 0, 1, 2.
    window->PrevTrack();
    EXPECT_EQ(window->CurrentTrackPreset(), tracks.back().Get());
    for (std::size_t i = 0; i < tracks.size(); ++i)
        window->NextTrack();
    EXPECT_EQ(window->CurrentTrackPreset(), tracks.back().Get());
    // Every track's outline was worked out once, however often it was shown.
    EXPECT_EQ(window->OutlinesBuilt(), tracks.size());
    // A second full round shows tracks that already have outlines, so the count must not move.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        window->NextTrack();
    EXPECT_EQ(window->OutlinesBuilt(), tracks.size());
}

TEST_F(TrackWindowTest, APricedTrackShowsItsPriceUntilItCanBeBoughtAndATrackLockedByAnotherNamesIt) {
    OpenOn("ParkingLot"); // 1500
    EXPECT_TRUE(window->PriceHolder->activeSelf());
    EXPECT_EQ(window->PriceText->text(), "$1500");
    EXPECT_EQ(window->ButtonText->text(), "Buy");
    EXPECT_FALSE(window->SelectButton->interactable());

    ASSERT_TRUE(PlayerProfile::SetMoney(2000));
    // The new balance is not expected to reach the button by itself; going to the next track and
    // back makes the window work out the lock state again.
    window->NextTrack();
    window->PrevTrack(); // shown again, now affordable
    ASSERT_TRUE(window->SelectButton->interactable());
    window->SelectButton->onClick.Invoke();
    // 2000 less the price of 1500.
    EXPECT_EQ(PlayerProfile::Money(), 500);
    EXPECT_FALSE(window->LockedHolder->activeSelf());
    EXPECT_EQ(window->ButtonText->text(), "Select");

    // The window is still open on ParkingLot, so the search goes on from there.
    OpenOn("NascarTrack"); // opened by winning Downtown
    EXPECT_TRUE(window->CompleteTrackHolder->activeSelf());
    EXPECT_EQ(window->CompleteTrackText->text(), "Downtown: Race");
    EXPECT_FALSE(window->SelectButton->interactable());
    // Invoking the event goes past the button's interactable flag, so the click handler itself has
    // to refuse a locked track; otherwise the car window would be current.
    window->SelectButton->onClick.Invoke();
    EXPECT_EQ(stack->CurrentWindow(), window);
}

TEST_F(TrackWindowTest, KeysBrowseOnTheirPressesAndTheOpeningKeyDoesNotConfirm) {
    const auto& tracks = B::GameSettings().Tracks();
    m_Input->PressKey(KeyCode::Return); // the key that opened the window is still down
    stack->OpenWindow(window);
    Frame();
    // A second frame with the key still down catches a confirm that is merely put off by one
    // frame.
    Frame();
    EXPECT_EQ(stack->CurrentWindow(), window);
    m_Input->ReleaseKey(KeyCode::Return);
    for (int i = 0; i < 30; ++i)
        Frame();

    m_Input->PressKey(KeyCode::RightArrow);
    // A step on every held frame would end well past tracks[1].
    for (int i = 0; i < 10; ++i)
        Frame(); // held: one step only
    m_Input->ReleaseKey(KeyCode::RightArrow);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(window->CurrentTrackPreset(), tracks[1].Get());
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(window->CurrentTrackPreset(), tracks[0].Get());

    Tap(KeyCode::Return);
    // Confirming both records the chosen track for loading and opens the car window, so both are
    // checked.
    EXPECT_EQ(WorldLoading::LoadingTrack(), tracks[0].Get());
    EXPECT_EQ(stack->CurrentWindow(), cars);
}

TEST_F(TrackWindowTest, ATrackWithoutAVisualRouteShowsNoOutline) {
    stack->OpenWindow(window);
    Frame();
    EXPECT_FALSE(window->TrackPath->points().empty());
    // Swapped after the first track's outline was built. That one is already kept, so only a track
    // not yet shown asks the new function.
    window->VisualRoute = [](const GameBalance::TrackPreset&) { return std::vector<Vector3>{}; };
    window->PrevTrack(); // a track not shown before
    // The points must be emptied, or the first track's outline would stay on screen under another
    // track's name.
    EXPECT_TRUE(window->TrackPath->points().empty());
}

} // namespace
