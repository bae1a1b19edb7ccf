// The menus and the HUD in steady state take nothing from the heap: texts are rebuilt on their rhythm
// into strings that fit their own buffers, and nothing is made per frame. This binary counts every
// operator new while a test asks.
#include "tests/support/CountingAllocator.h"
#include "tests/ui/RaceHudFixture.h"

#include "engine/core/RoutineScheduler.h"
#include "playerdata/CashManager.h"
#include "playerdata/GameData.h"
#include "ui/MainMenuUI.h"

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {

using SteadyState = RaceHudFixture;

TEST_F(SteadyState, AWarmRacingFrameWithItsHudAllocatesNothing) {
    RunUntilStarted();
    // Warm: a whole lap, so rows have moved, every text has been set and the race has met each of its
    // trigger zones (the first look at one makes its weak-reference token).
    for (int frames = 0; TextOf("Lap") == "1/5" && frames < 6000; ++frames)
        Frame();
    ASSERT_EQ(TextOf("Lap"), "2/5");
    // A routine that starts (a car driven into a reset zone starts its reset) makes its frame on the heap by
    // the engine's design: such frames are left out, every other one counts.
    long allocations = 0;
    int counted = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const std::uint64_t routinesBefore = m_Engine.routines().startedCount();
        g_Allocations = 0;
        g_Counting = true;
        Frame();
        g_Counting = false;
        if (m_Engine.routines().startedCount() != routinesBefore) continue;
        allocations += g_Allocations;
        ++counted;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(counted, 100);
}

class MainMenuSteadyState : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(B::LoadError(), "");
        Storage::Open(m_Folder.Path());
        auto input = std::make_unique<InputSystem>();
        m_Input = input.get();
        m_Engine.SetInput(std::move(input));
        FrontEndScreens::RegisterTemplates();
        GameObject::Create("GameData")->AddComponent<GameData>();
        GameObject::Create("CashManager")->AddComponent<CashManager>();
        UiFactory::CreateEventSystem()->gameObject()->AddComponent<UiInputFeed>();
        FrontEndScreens::BuildMainMenu({});
    }
    // The mouse going over the start and settings buttons and the focus going down and up.
    void Frame(int f) {
        const MainMenuUI* menu = FindObjectOfType<MainMenuUI>(true);
        const Button* over = f % 40 < 20 ? menu->StartGameButton.Get() : menu->SettingsButton.Get();
        const Rect bounds = over->rectTransform()->WorldBounds();
        m_Input->SetMousePosition(bounds.center());
        if (f % 30 == 0) m_Input->PressKey(f % 60 == 0 ? KeyCode::DownArrow : KeyCode::UpArrow);
        if (f % 30 == 5) m_Input->ReleaseAllKeys();
        m_Engine.StepFrame(1.0f / 60);
    }

    TempFolder m_Folder;
    Engine m_Engine;
    InputSystem* m_Input = nullptr;
};

TEST_F(MainMenuSteadyState, AMainMenuFrameWithPointerAndFocusMovingAllocatesNothing) {
    int f = 0;
    for (; f < 120; ++f)
        Frame(f);
    g_Allocations = 0;
    g_Counting = true;
    for (; f < 240; ++f)
        Frame(f);
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
}

} // namespace
