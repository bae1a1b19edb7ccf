// The input layer's devices reaching widgets: mouse clicks on a desktop, fingers on a (emulated) phone,
// arrows that move the focus with a held repeat, and Return that presses the focused button.
#include "engine/input/InputSystem.h"
#include "engine/ui/UiInputFeed.h"
#include "tests/engine/ui/UiFixture.h"

namespace {
const Vector2 OnPlay{960, 540};
const Vector2 OnQuit{960, 340};
} // namespace

// Install must run first in each test: input is null until then, and both buttons still lack the
// size the click points rely on.
struct Feed : UiFixture {
    // Not owned here; the engine takes the system over in Install.
    InputSystem* input = nullptr;
    Button* play = UiFactory::CreateButton("Play", root, "PLAY");
    Button* quit = UiFactory::CreateButton("Quit", root, "QUIT");
    int plays = 0, quits = 0;

    void Install(bool mobile) {
        InputOptions options;
        options.mobileEmulation = mobile;
        auto system = std::make_unique<InputSystem>(InputSettings::Default(), options);
        // The raw pointer is taken before the move, which leaves the unique_ptr null.
        input = system.get();
        engine.SetInput(std::move(system));
        events->gameObject()->AddComponent<UiInputFeed>();
        play->rectTransform()->SetSizeDelta({400, 100});
        quit->rectTransform()->SetSizeDelta({400, 100});
        // Play keeps its centre at y 540, so it spans 490 to 590; 200 lower puts Quit at 290 to
        // 390. OnPlay and OnQuit are these two centres.
        quit->rectTransform()->SetAnchoredPosition({0, -200});
        play->onClick.Add(this, [this] { ++plays; });
        quit->onClick.Add(this, [this] { ++quits; });
    }
    void Frame(float seconds = 0.02f) { engine.StepFrame(seconds); }
    // Press and release get a frame each, so the feed sees the button down before it sees it up.
    // The click has been counted by the time this returns.
    void ClickWithMouse(Vector2 at) {
        input->SetMousePosition(at);
        input->PressMouseButton(0);
        Frame();
        input->ReleaseMouseButton(0);
        Frame();
    }
};

TEST_F(Feed, TheMouseClicksOnADesktop) {
    Install(false);
    // The steps of ClickWithMouse are spelled out here so that the pressed state can be checked
    // between the two frames.
    input->SetMousePosition(OnPlay);
    input->PressMouseButton(0);
    Frame();
    EXPECT_TRUE(play->IsPressed());
    input->ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(play->IsPressed());
    EXPECT_EQ(plays, 1);
    ClickWithMouse(OnQuit);
    EXPECT_EQ(quits, 1);
}

TEST_F(Feed, OnAnEmulatedPhoneTheMouseIsOneFingerAndClicksOnce) {
    Install(true);
    ClickWithMouse(OnPlay);
    EXPECT_EQ(plays, 1);
    // A real finger next to it.
    input->TouchDown(5, OnQuit);
    Frame();
    EXPECT_TRUE(quit->IsPressed());
    input->TouchUp(5, OnQuit);
    Frame();
    Frame(); // a lifted finger reads Ended one frame later
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(quit->IsPressed());
}

TEST_F(Feed, ArrowsMoveTheFocusRepeatingWhileHeldAndReturnPresses) {
    Install(false);
    Button* third = UiFactory::CreateButton("Credits", root, "CREDITS");
    third->rectTransform()->SetSizeDelta({400, 100});
    third->rectTransform()->SetAnchoredPosition({0, -400});
    Frame(); // layout
    // A move needs a focused button to start from.
    play->Select();
    input->PressKey(KeyCode::DownArrow);
    Frame();
    EXPECT_EQ(events->selected(), quit);
    Frame(0.2f); // held, inside the repeat delay
    EXPECT_EQ(events->selected(), quit);
    Frame(0.25f); // past it: one more step
    EXPECT_EQ(events->selected(), third);
    // Letting go and running a frame ends the repeat before the opposite arrow goes down.
    input->ReleaseKey(KeyCode::DownArrow);
    Frame();
    input->PressKey(KeyCode::UpArrow);
    Frame();
    input->ReleaseKey(KeyCode::UpArrow);
    // Up from the third button at -400 reaches Quit at -200, the next one above, and not Play at
    // 0.
    EXPECT_EQ(events->selected(), quit);

    input->PressKey(KeyCode::Return);
    Frame();
    input->ReleaseKey(KeyCode::Return);
    Frame();
    // Focus rests on Quit, so Return must reach its handler and leave Play's alone.
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(plays, 0);
}

TEST_F(Feed, EscapeAndGamepadBAreBackForOneFrame) {
    Install(false);
    int backs = 0;
    events->onBack.Add(this, [&] { ++backs; });
    input->ConnectGamepad(0);
    // Both devices run through the same steps; the name tells in a failure message which one it
    // was.
    const struct {
        const char* what;
        std::function<void()> press, release;
    } presses[] = {
        {"Escape", [&] { input->PressKey(KeyCode::Escape); }, [&] { input->ReleaseKey(KeyCode::Escape); }},
        {"gamepad B", [&] { input->PressGamepadButton(0, GamepadButton::B); },
         [&] { input->ReleaseGamepadButton(0, GamepadButton::B); }},
    };
    for (const auto& p : presses) {
        // The handler stays subscribed across rounds, so the count starts again for each device.
        backs = 0;
        p.press();
        Frame();
        EXPECT_EQ(backs, 1) << p.what;
        EXPECT_TRUE(events->BackPressed()) << p.what;
        Frame(); // still held: no second back
        EXPECT_EQ(backs, 1) << p.what;
        EXPECT_FALSE(events->BackPressed()) << p.what;
        p.release();
        // This frame takes in the release before the next round presses.
        Frame();
    }
}
