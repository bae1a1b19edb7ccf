// Several fingers: landing order, ids, and the phases of each.
#include "engine/input/TouchTracker.h"

#include <gtest/gtest.h>

namespace {

TEST(TouchTracker, FingersKeepTheirLandingOrderAndLeaveAfterEnded) {
    TouchTracker touches;
    // The higher id lands first, so sorting by id would give a different order from landing order.
    touches.Down(7, {500, 100});
    touches.Down(3, {50, 100});
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 2);
    EXPECT_EQ(touches.GetTouch(0).fingerId, 7);
    EXPECT_EQ(touches.GetTouch(1).fingerId, 3);

    // The lift carries its own position, and the ended touch reports that one, (510, 100), rather
    // than the last place it was seen.
    touches.Up(7, {510, 100});
    touches.Move(3, {60, 100});
    touches.Latch();
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(touches.GetTouch(0).position, Vector2(510, 100));
    EXPECT_EQ(touches.GetTouch(1).phase, TouchPhase::Moved);

    // The ended finger is dropped and finger 3 moves from index 1 to index 0. An index is
    // therefore valid for one frame only; follow a finger by its fingerId.
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 1);
    EXPECT_EQ(touches.GetTouch(0).fingerId, 3);
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(TouchTracker, TapInsideOneFrameBeginsThenEnds) {
    TouchTracker touches;
    touches.Down(1, {10, 10});
    // Both events come before a single Latch. The end is held back for the next one, so a reader
    // that looks once per frame sees Began and then Ended.
    touches.Up(1, {10, 10});
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 1);
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Began);
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 1);
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Ended);
    touches.Latch();
    EXPECT_EQ(touches.touchCount(), 0);
}

TEST(TouchTracker, MoreFingersThanItFollowsAreIgnored) {
    TouchTracker touches;
    for (int id = 0; id < TouchTracker::MaxTouches + 2; ++id)
        touches.Down(id, {0, 0});
    // The ids run from zero, so this is the first finger that found no room. Moving it must
    // neither add a touch nor disturb the others.
    touches.Move(TouchTracker::MaxTouches, {5, 5});
    touches.Latch();
    EXPECT_EQ(touches.touchCount(), TouchTracker::MaxTouches);
}

TEST(TouchTracker, SameIdLandingAgainWhileItsEndIsPendingIsANewTouch) {
    TouchTracker touches;
    touches.Down(0, {0, 0});
    touches.Latch();
    touches.Up(0, {0, 0});
    // The old touch still has to report Ended, so the new landing gets an entry of its own. For
    // one frame two entries share id 0, the older one first.
    touches.Down(0, {40, 0});
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 2);
    EXPECT_EQ(touches.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(touches.GetTouch(1).phase, TouchPhase::Began);
    touches.Latch();
    ASSERT_EQ(touches.touchCount(), 1);
    // The position tells the two apart: the survivor is the one that landed at (40, 0).
    EXPECT_EQ(touches.GetTouch(0).position, Vector2(40, 0));
}

} // namespace
