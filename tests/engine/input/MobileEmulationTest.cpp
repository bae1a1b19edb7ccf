// --mobile on a desktop: the mouse is a finger with touch phases, and keys tilt the device.
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace {

// A tenth of a second per frame keeps the tilt sums easy to check: a rate of 1.5 per second moves
// the acceleration by 0.15 each poll.
constexpr float kFrame = 0.1f;

InputSystem MobileInput() {
    // The second flag is the one that turns the emulation on; a default InputSystem, used further
    // down, reports isMobile() as false.
    return InputSystem(InputSettings::Default(), InputOptions{false, true, ""});
}

TEST(MobileEmulation, MouseDragIsOneFingerThroughItsPhases) {
    InputSystem input = MobileInput();
    EXPECT_TRUE(input.isMobile());
    input.SetMousePosition({100, 50});
    input.PollFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0) << "a mouse that is not pressed touches nothing";

    // Presses, moves and releases show up in the touch list at the next PollFrame, so each step
    // here is an input change, then a poll, then the checks.
    input.PressMouseButton(0);
    input.PollFrame(kFrame);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, MobileEmulation::MouseFingerId);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 50));

    // Nothing changes between these two polls, so the held finger stays in the list and its phase
    // drops from Began to Stationary.
    input.PollFrame(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    // The delta is measured from the previous frame's position: (130, 90) minus (100, 50) is (30,
    // 40).
    input.SetMousePosition({130, 90});
    input.PollFrame(kFrame);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(30, 40));

    input.ReleaseMouseButton(0);
    input.PollFrame(kFrame);
    // The lifted finger stays listed for exactly one more frame so that readers can see Ended; the
    // poll after that removes it.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "the mouse still reports as a mouse too";
    input.PollFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(MobileEmulation, RightButtonIsNoFinger) {
    InputSystem input = MobileInput();
    input.PressMouseButton(1);
    input.PollFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(MobileEmulation, WithoutTheFlagTheMouseIsOnlyAMouse) {
    InputSystem input;
    input.PressMouseButton(0);
    input.PollFrame(kFrame);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.isMobile());
    EXPECT_FALSE(input.accelerometerSupported());
}

TEST(MobileEmulation, HeldKeyTiltsUpToTheLimitAndTheDeviceLevelsWhenReleased) {
    InputSystem input = MobileInput();
    EXPECT_TRUE(input.accelerometerSupported());
    input.PressKey(KeyCode::L);
    input.PollFrame(kFrame);
    EXPECT_NEAR(input.acceleration().x, 0.15f, 1e-5f); // 1.5 g/s
    // Eleven frames at 0.15 would add up to 1.65 without a limit. The tilt reaches 0.75 on the
    // fifth frame and stays there.
    for (int i = 0; i < 10; ++i)
        input.PollFrame(kFrame);
    EXPECT_NEAR(input.acceleration().x, 0.75f, 1e-5f) << "held past the limit";
    EXPECT_NEAR(input.acceleration().x * 90, 67.5f, 1e-3f) << "beyond the 50 degrees of full lock";
    EXPECT_LT(input.acceleration().z, 0) << "gravity still pulls through the screen";

    input.ReleaseKey(KeyCode::L);
    input.PollFrame(kFrame);
    // Levelling runs twice as fast as tilting: one frame takes 0.3 off 0.75.
    EXPECT_NEAR(input.acceleration().x, 0.45f, 1e-5f); // 3 g/s back
    // The tilt goes from 0.45 to 0.15 and then to 0. The third poll would overshoot to the other
    // side if levelling did not stop at zero, hence the exact comparison below.
    for (int i = 0; i < 3; ++i)
        input.PollFrame(kFrame);
    EXPECT_EQ(input.acceleration().x, 0.0f);
}

TEST(MobileEmulation, ArrowsTiltOnlyWithTheModifier) {
    InputSystem input = MobileInput();
    input.PressKey(KeyCode::LeftArrow);
    input.PollFrame(kFrame);
    EXPECT_EQ(input.acceleration().x, 0.0f) << "a plain arrow still steers, it does not tilt";
    // The arrow is still held from before, so adding the modifier is enough to start the tilt; the
    // arrow needs no new press.
    input.PressKey(KeyCode::LeftShift);
    input.PollFrame(kFrame);
    EXPECT_NEAR(input.acceleration().x, -0.15f, 1e-5f);
    // J and the shifted arrow both mean left. If their rates added up, this frame would end at
    // -0.45 instead of -0.30.
    input.PressKey(KeyCode::J);
    input.PollFrame(kFrame);
    EXPECT_NEAR(input.acceleration().x, -0.30f, 1e-5f) << "two left keys tilt no faster";
}

TEST(MobileEmulation, RealSensorCannotFightTheEmulatedTilt) {
    InputSystem input = MobileInput();
    // Both setters run before the poll, and neither value survives it: the tilt comes from the
    // keys, of which none is held, and support stays reported as true.
    input.SetAcceleration({0.9f, 0, 0});
    input.SetAccelerometerSupported(false);
    input.PollFrame(kFrame);
    EXPECT_EQ(input.acceleration().x, 0.0f);
    EXPECT_TRUE(input.accelerometerSupported());
}

} // namespace
