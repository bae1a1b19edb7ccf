// Browsing the track and car windows: a step per press of Horizontal (held keys do not repeat), a
// confirm on the press of Submit but never from the key that opened the window, and an index that wraps
// within its list, browses a one-entry list onto itself and starts over when the list changes.
#include "ui/BrowseInput.h"
#include "ui/BrowseList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Action = BrowseInput::Action;
constexpr Action None{0, false}, Next{1, false}, Previous{-1, false}, Submit{0, true};

TEST(BrowseInput, StepsAndConfirmsOnPressEdgesOnly) {
    BrowseInput input;
    struct Frame {
        float horizontal, submit;
        Action action;
    } frames[] = {
        {0, 1, None},      // the Submit that opened the window is still down
        {0, 0, None},      // released
        {1, 0, Next},      // pressed right
        {1, 0, None},      // held: no repeat
        {0.4f, 0, None},   // still held, half way
        {0, 0, None},      // released
        {-1, 0, Previous}, // pressed left
        {0, 0, None},
        {0, 1, Submit}, // a new press confirms
        {0, 1, None},
        {0, 0, None},
        {1, 1, Action{1, true}}, // both pressed in one frame: the step and the confirm
    };
    for (std::size_t i = 0; i < std::size(frames); ++i)
        EXPECT_TRUE(input.Read(frames[i].horizontal, frames[i].submit) == frames[i].action) << "frame " << i;

    input.Read(0, 0);
    input.MarkSubmitHeld(); // opened again by a Submit press
    EXPECT_TRUE(input.Read(0, 1) == None);
}

TEST(BrowseList, WrapsBothWaysKeepsItsPlaceAndStartsOverOnAnotherList) {
    BrowseList list;
    std::vector<int> walk;
    for (int delta : {+1, +1, +1, -1, -1, -1, -1})
        walk.push_back(list.Step(delta, 3));
    EXPECT_EQ(walk, (std::vector<int>{1, 2, 0, 2, 1, 0, 2}));
    EXPECT_EQ(list.Step(+1, 1), 0); // a list of one browses onto itself
    EXPECT_EQ(list.Step(-1, 1), 0);

    list.Step(+2, 5);
    list.Adopt(false); // same list: the place is kept
    EXPECT_EQ(list.Index(5), 2);
    list.Adopt(true); // the shorter multiplayer list
    EXPECT_EQ(list.Index(2), 0);
    EXPECT_EQ(list.Step(+3, 2), 1); // never leaves it
}

} // namespace
