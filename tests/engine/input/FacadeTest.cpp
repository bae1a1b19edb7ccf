// Game code reads input through static calls on the current engine; headless reads as no input.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace {

TEST(InputFacade, HeadlessEngineReadsZerosAndNothingHeld) {
    // No input system is set on this engine, so each read below has to return its neutral value.
    Engine engine;
    engine.StepFrame(0.02f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetJoystickButtonDown(7));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "out of range reads an empty touch";
    EXPECT_FALSE(Input::isMobile());
    EXPECT_FALSE(Input::accelerometerSupported());
}

TEST(InputFacade, EngineFramePollsWithTheRealFrameTime) {
    Engine engine;
    auto owned = std::make_unique<InputSystem>();
    // Taken before the move: the engine then owns the object, but its address stays the same, so
    // the test can go on feeding it events.
    InputSystem& input = *owned;
    engine.SetInput(std::move(owned));
    // An axis smoothed with game time would stay at 0 here. Real time gives 3/s x 0.1 s = 0.3.
    engine.time().SetTimeScale(0); // paused: the menus still need smoothed axes
    input.PressKey(KeyCode::RightArrow);
    input.PressKey(KeyCode::R);
    engine.StepFrame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_TRUE(Input::GetKeyDown("r"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    // StepFrame polls the input itself, so a second frame ends the down state while the key still
    // counts as held.
    engine.StepFrame(0.1f);
    EXPECT_FALSE(Input::GetKeyDown("r"));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::anyKey());
}

} // namespace
