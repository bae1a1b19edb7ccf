// The player's car reading its driver: desktop keys or the on-screen scheme in use, nothing at all
// while the game is paused (not even the reset key), and never the hand brake from the touch path.
#include "control/UserControl.h"
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "balance/RegimeSettings.h"
#include "control/schemes/ControlSchemesCanvas.h"
#include "control/schemes/CustomButton.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiFactory.h"
#include "playerdata/GameOptions.h"
#include "tests/engine/storage/TempFolder.h"
#include "ui/EngineInputSource.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"

#include <gtest/gtest.h>

namespace {

// Progress far enough along a route for a reset to be accepted.
class Progress final : public CarTrackProgress {
public:
    float LastCorrectProgressDistance() const override { return 100; }
    ResetPoint LastCorrectPosition() const override { return {{20, 0.5f, 0}, {0, 0, 1}}; }
};

class PlayerCar : public ::testing::Test {
protected:
    // The order matters: storage is opened before the option is written to it, and the option is
    // set before the arrows are created so that they take the scheme slot at once.
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(folder.Path());
        GameOptions::SetCurrentControl(static_cast<int>(ControlType::Arrows));
        InputOptions options;
        options.mobileEmulation = true;
        auto system = std::make_unique<InputSystem>(InputSettings::Default(), options);
        // The engine takes ownership in the next line; this plain pointer is kept so that tests
        // can press keys.
        input = system.get();
        ground.Engine().SetInput(std::move(system));
        UserControl::SetInput(&source);
        // Past the car's first five seconds, inside which a reset is refused anyway.
        car =
            ground.Spawn("SportCar", {0, 0.05f, 0}, 0, *B::GameSettings().RaceRegimeSettings(), 6).Controller;
        ASSERT_NE(car, nullptr);
        car->gameObject()->AddComponent<Progress>();
        car->ResetCarAction.Add(this, [this] { ++resets; });
        control = car->gameObject()->AddComponent<UserControl>();

        events = UiFactory::CreateEventSystem();
        Canvas* canvas = UiFactory::CreateCanvas("Canvas");
        canvas->SetScreenSize({1920, 1080});
        arrows = ControlSchemesCanvas::CreateArrows(*canvas->rectTransform(), ControlSchemesLayout{});
        // Hold aims at the middle of a button's world bounds, so the buttons must be laid out
        // before a test presses them.
        canvas->UpdateLayout();
    }
    // Both settings are static and outlive the fixture, while the input source is one of its
    // members and the scheme belongs to its engine. Left set, they would dangle into the next
    // test.
    void TearDown() override {
        UserControl::SetInput(nullptr);
        UserControl::SetCurrentUIControl(nullptr);
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            ground.Engine().StepFrame(0.1f);
    }
    // Sends the press straight to the event system, as this fixture adds no feed to carry touches
    // there. Nothing releases it, so the button stays held to the end of the test.
    void Hold(CustomButton& button) {
        events->PointerDown(1, button.rectTransform()->WorldBounds().center());
    }
    // Checks both ends of the path, the commands UserControl reports and what the car took from
    // them.
    void ExpectCommands(float horizontal, float vertical, bool brake, const char* what) const {
        EXPECT_EQ(control->Horizontal(), horizontal) << what;
        EXPECT_EQ(control->Vertical(), vertical) << what;
        EXPECT_EQ(control->Brake(), brake) << what;
        EXPECT_EQ(car->CurrentAcceleration(), vertical) << what;
        EXPECT_EQ(car->InHandBrake(), brake) << what;
    }

    TempFolder folder;
    ProvingGround ground;
    InputSystem* input = nullptr;
    EngineInputSource source;
    CarController* car = nullptr;
    UserControl* control = nullptr;
    EventSystem* events = nullptr;
    ArrowsControlUI* arrows = nullptr;
    int resets = 0;
};

} // namespace

TEST_F(PlayerCar, TheKeysDriveUntilATouchSchemeIsInUseWhichNeverHoldsTheHandBrake) {
    ASSERT_EQ(UserControl::CurrentUIControl(), arrows);
    input->PressKey(KeyCode::UpArrow);
    input->PressKey(KeyCode::Space);
    Frame(4);
    ExpectCommands(0, 1, true, "keys");

    input->ReleaseKey(KeyCode::UpArrow);
    Hold(*arrows->DecelerationButton);
    Frame();
    // Space is still down, yet the brake is off: a scheme in use replaces the keys as a whole
    // instead of mixing with them.
    ExpectCommands(0, -1, false, "brake pedal with the hand brake key held");
}

TEST_F(PlayerCar, WhilePausedTheCarGetsNothingAndTheResetKeyDoesNothing) {
    Hold(*arrows->TurnLeftButton);
    input->PressKey(KeyCode::UpArrow);
    Frame(4);
    // The same rule for the throttle: UpArrow is held, but the vertical command is 0 and not 1,
    // because the left button puts the scheme in use.
    ExpectCommands(-1, 0, false, "arrows");

    Time::SetTimeScale(0);
    input->PressKey(KeyCode::R);
    Frame();
    ExpectCommands(0, 0, false, "paused");
    EXPECT_EQ(resets, 0);
    // R goes up and a frame passes while still paused, so the press after the pause is a new one
    // and the single reset counted can only come from it.
    input->ReleaseKey(KeyCode::R);
    Frame();

    Time::SetTimeScale(1);
    input->PressKey(KeyCode::R);
    Frame();
    EXPECT_EQ(resets, 1);
    // The left button was never let go, so its command returns without a new press.
    ExpectCommands(-1, 0, false, "running again");
}
