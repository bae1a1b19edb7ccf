// The window stack: opening, going back (keys, custom actions), the back button, and the show and hide
// sequences in real time.
#include "balance/B.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "ui/WindowWithShowHideAnimators.h"
#include "ui/WindowsController.h"

#include <gtest/gtest.h>

namespace {

// Runs a WindowsController over bare windows and a plain object as back button, stepping the
// engine by hand. Tests make their windows first, then the stack, and step a frame so that the
// main window opens; after that they open, go back or press keys and read the current window, the
// history and active flags. Frame length is chosen per call, which lets the delay tests cross a
// 0.3 s limit in a few steps.
class PlainWindow final : public WindowWithShowHideAnimators {};

class WindowStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        auto input = std::make_unique<InputSystem>();
        // The engine takes ownership below; this pointer stays for pressing keys and buttons.
        m_Input = input.get();
        m_Engine.SetInput(std::move(input));
    }

    PlainWindow* MakeWindow(const char* name) {
        auto* window = GameObject::Create(name)->AddComponent<PlainWindow>();
        // No wait on the first show, but 0.3 s before a closed window's object goes inactive.
        // Tests that need other delays change them after this call.
        window->DellayFirstShow = 0;
        window->DellayToDesableGO = 0.3f;
        return window;
    }
    // A stack with a main window and the back button; the windows exist before it wakes.
    WindowsController* MakeStack(Window* main) {
        m_BackButton = GameObject::Create("BackButton");
        GameObject* go = GameObject::Create("WindowsController");
        // Kept inactive until the main window and back button are set, because waking already uses
        // them: it hides the button and every window.
        go->SetActive(false);
        auto* stack = go->AddComponent<WindowsController>();
        stack->MainWindow = main;
        stack->BackButton = m_BackButton;
        go->SetActive(true);
        return stack;
    }
    void Frame(float seconds = 1.0f / 60) { m_Engine.StepFrame(seconds); }
    // Press and release get a frame each, so the stack sees the key go down and then up, and the
    // next press counts as a new one.
    void PressAndRelease(KeyCode key) {
        m_Input->PressKey(key);
        Frame();
        m_Input->ReleaseKey(key);
        Frame();
    }

    Engine m_Engine;
    InputSystem* m_Input = nullptr;
    GameObject* m_BackButton = nullptr;
};

TEST_F(WindowStackTest, WakingDeactivatesEveryWindowAndStartOpensTheMainOne) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    // Checked before any frame: waking alone deactivates the windows, while opening the main one
    // waits for the first frame.
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(m_BackButton->activeSelf());
    Frame();
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_EQ(stack->CurrentWindow(), main);
    // The main window is the bottom of the stack and is not counted as history.
    EXPECT_FALSE(stack->HasWindowsHistory());
}

TEST_F(WindowStackTest, OpeningTheCurrentWindowAgainChangesNothing) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    Frame();
    stack->OpenWindow(settings);
    stack->OpenWindow(settings);
    // Only the first call adds an entry; a second one would make the player go back twice from the
    // same window.
    EXPECT_EQ(stack->WindowsHistory.size(), 1u);
    EXPECT_EQ(stack->CurrentWindow(), settings);
    Frame();
    EXPECT_TRUE(m_BackButton->activeSelf());
}

TEST_F(WindowStackTest, BackWalksTheHistoryAndEndsAtTheMainWindow) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    PlainWindow* nickname = MakeWindow("Nickname");
    WindowsController* stack = MakeStack(main);
    Frame();
    stack->OpenWindow(settings);
    stack->OpenWindow(nickname);
    // The history holds settings and nickname, so one step back shows settings and the next
    // empties it, which also hides the back button.
    stack->OnBack();
    EXPECT_EQ(stack->CurrentWindow(), settings);
    stack->OnBack();
    EXPECT_EQ(stack->CurrentWindow(), main);
    EXPECT_FALSE(m_BackButton->activeSelf());
    // Back with an empty history opens the main window again.
    stack->OnBack();
    EXPECT_EQ(stack->CurrentWindow(), main);
    EXPECT_TRUE(main->gameObject()->activeSelf());
}

TEST_F(WindowStackTest, ACustomBackActionRunsInsteadOfGoingBackUnlessIgnored) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    Frame();
    stack->OpenWindow(settings);
    int custom = 0;
    settings->CustomBackAction = [&custom] { ++custom; };
    // The argument says whether to ignore the custom action. With false the action runs alone and
    // the history keeps its entry; with true the window closes and the counter stays at 1.
    stack->OnBack(false);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(stack->CurrentWindow(), settings);
    EXPECT_EQ(stack->WindowsHistory.size(), 1u);
    stack->OnBack(true);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(stack->CurrentWindow(), main);
}

TEST_F(WindowStackTest, TheBackKeyInTheFrameOfAnOpenLeavesTheNewWindowOpen) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    Frame();
    // Pressed before the frame in which the new window is first handled, so the stack meets the
    // press and the opening together.
    m_Input->PressKey(KeyCode::Escape);
    stack->OpenWindow(settings);
    Frame();
    EXPECT_EQ(stack->CurrentWindow(), settings);
    // The key has to come up first, or the later press would not be a new one.
    m_Input->ReleaseKey(KeyCode::Escape);
    Frame();
    // A later press goes back; on the main window the key does nothing.
    PressAndRelease(KeyCode::Escape);
    EXPECT_EQ(stack->CurrentWindow(), main);
    PressAndRelease(KeyCode::Escape);
    EXPECT_EQ(stack->CurrentWindow(), main);
}

TEST_F(WindowStackTest, TheGamepadBackButtonGoesBack) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    m_Input->ConnectGamepad(0);
    Frame();
    stack->OpenWindow(settings);
    // A frame between opening and pressing, since a back press in the frame of an open is meant to
    // leave the window alone.
    Frame();
    m_Input->PressGamepadButton(0, GamepadButton::B);
    Frame();
    EXPECT_EQ(stack->CurrentWindow(), main);
}

TEST_F(WindowStackTest, AClosedWindowGoesInactiveAfterItsDelayInRealTimeEvenWhilePaused) {
    PlainWindow* main = MakeWindow("Main");
    PlainWindow* settings = MakeWindow("Settings");
    WindowsController* stack = MakeStack(main);
    Frame();
    stack->OpenWindow(settings);
    // At time scale 0 a delay counted in game time would never run out, so going inactive proves
    // that real time is used.
    m_Engine.time().SetTimeScale(0);
    stack->OnBack();
    Frame(0.1f);
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_TRUE(settings->InTransition());
    // The first 0.1 s fell short of the 0.3 s delay; four more frames bring it to 0.5 s.
    for (int i = 0; i < 4; ++i)
        Frame(0.1f);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    // Opening again during a hide stops it: the window stays.
    stack->OpenWindow(settings);
    stack->OnBack();
    stack->OpenWindow(settings);
    // Again 0.5 s, long enough for a hide left running from the OnBack above to have switched the
    // window off.
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_TRUE(settings->gameObject()->activeSelf());
}

TEST_F(WindowStackTest, TheFirstShowWaitsItsDelayOnce) {
    PlainWindow* main = MakeWindow("Main");
    // Set before the stack starts, as its first frame opens the main window and begins the wait:
    // 0.1 s is too short, 0.5 s in all is enough.
    main->DellayFirstShow = 0.3f;
    MakeStack(main);
    Frame(0.1f);
    EXPECT_FALSE(main->IsInitialized());
    for (int i = 0; i < 4; ++i)
        Frame(0.1f);
    EXPECT_TRUE(main->IsInitialized());
    // Once initialized, the window opens without starting the delay again, so no transition is
    // running right after the call.
    main->Open();
    EXPECT_FALSE(main->InTransition());
}

} // namespace
