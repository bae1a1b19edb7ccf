// Reading input every frame must not touch the heap: this binary counts every operator new while a
// test asks it to.
#include "engine/input/InputSystem.h"
#include "tests/support/CountingAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using CountingAllocator::g_Allocations;
using CountingAllocator::g_Counting;

namespace {

TEST(SteadyState, PollingAndReadingAllocateNothing) {
    InputSystem input(InputSettings::Default(), InputOptions{false, true, ""});
    input.ConnectGamepad(0);
    float sink = 0;
    // Key and mouse cycles of 7 and 11 frames drift against each other, so presses, holds and
    // releases meet in varying combinations, repeating after 77 frames.
    auto frame = [&](int i) {
        if (i % 7 == 0) input.PressKey(KeyCode::RightArrow);
        if (i % 7 == 3) input.ReleaseKey(KeyCode::RightArrow);
        if (i % 11 == 0) input.PressMouseButton(0);
        if (i % 11 == 5) input.ReleaseMouseButton(0);
        input.SetMousePosition({static_cast<float>(i), 10});
        input.SetGamepadAxis(0, GamepadAxis::LeftX, static_cast<float>(i % 10) / 10);
        input.PollFrame(1.0f / 60);
        // Summing the results keeps the reads in use, and the final check on the sum shows that
        // input really arrived.
        sink += input.GetAxis("Horizontal") + input.GetAxis("Vertical") +
                (input.GetButton("Jump") ? 1.0f : 0.0f) + (input.GetKeyDown(KeyCode::R) ? 1.0f : 0.0f) +
                static_cast<float>(input.touchCount()) + input.acceleration().x;
    };
    // One frame runs uncounted, so set-up done on first use is not charged to the steady state.
    frame(0);
    g_Allocations = 0;
    g_Counting = true;
    for (int i = 1; i < 200; ++i)
        frame(i);
    // Counting stops before the checks, because the test macros may allocate themselves.
    g_Counting = false;
    EXPECT_EQ(g_Allocations, 0);
    EXPECT_GT(sink, 0);
}

} // namespace
