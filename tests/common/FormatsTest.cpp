/*
 * Runs the text and number helpers on literal inputs and compares their results with expected
 * values, mostly from tables. It covers the clock text, rounding to int, wrapping and clamping
 * into a range, and filling placeholders in a format string. The tests share no state and need no
 * engine, so they can run in any order.
 */
#include "common/MathExtentions.h"
#include "common/TextFormat.h"
#include "common/TimeText.h"

#include <gtest/gtest.h>

#include <cmath>

// The sign is dropped and the minutes have no upper limit, so 6000 s prints as 100 minutes.
// Hundredths are cut, not rounded: 59.999 keeps 99. The float just below 60 still has to print a
// full minute, so the cut needs a small tolerance.
TEST(ToStringTime, MinutesSecondsAndTruncatedHundredths) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {
        {75.456f, "01:15:45"},
        {-75.456f, "01:15:45"},
        {0.0f, "00:00:00"},
        {59.999f, "00:59:99"},
        {600.5f, "10:00:50"},
        {6000.0f, "100:00:00"},
        // The same lap time reached by two sums lands on both sides of 64.94: both print 94.
        {64.94f, "01:04:94"},
        {std::nextafter(64.94f, 0.0f), "01:04:94"},
        {64.939f, "01:04:93"},
        {std::nextafter(60.0f, 0.0f), "01:00:00"},
    };
    for (auto c : cases)
        EXPECT_EQ(OtherExtentions::ToStringTime(c.t), c.text) << c.t;
}

// A third field of three zeros switches to thousandths, cut as well: 3.0625 s leaves 62.5, printed
// as 062. A field without a format prints without padding.
TEST(ToStringTime, FormatFormUsesThousandths) {
    EXPECT_EQ(OtherExtentions::ToStringTime(75.4567f, "{0:00}:{1:00}.{2:000}"), "01:15.456");
    EXPECT_EQ(OtherExtentions::ToStringTime(3.0625f, "{1}s {2:000}"), "3s 062");
}

TEST(MathExtentions, ToIntRoundsHalvesToEven) {
    struct Case {
        float v;
        int expected;
    } cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.49f, 1}, {1.51f, 2}, {-0.4f, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(MathExtentions::ToInt(c.v), c.expected) << c.v;
}

// The range includes min and excludes max: in 2 to 6 the width is 4, so 7 becomes 3 and 1 becomes
// 5.
TEST(MathExtentions, LoopClampWrapsBothWays) {
    struct IntCase {
        int v, min, max, expected;
    } ints[] = {
        {5, 0, 5, 0}, {-1, 0, 5, 4}, {-6, 0, 5, 4}, {12, 0, 5, 2}, {3, 0, 5, 3}, {7, 2, 6, 3}, {1, 2, 6, 5},
    };
    for (auto c : ints)
        EXPECT_EQ(MathExtentions::LoopClamp(c.v, c.min, c.max), c.expected) << c.v;
    EXPECT_FLOAT_EQ(MathExtentions::LoopClamp(370.0f, 0.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(MathExtentions::LoopClamp(-10.0f, 0.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(MathExtentions::LoopClamp(360.0f, 0.0f, 360.0f), 0.0f);
    // Adding 360 to such a tiny negative rounds to exactly 360 in float, which is the excluded
    // end.
    EXPECT_LT(MathExtentions::LoopClamp(-1e-9f, 0.0f, 360.0f), 360.0f);
}

// Without limits the range is 0 to 1. AbsClamp drops the sign before it clamps, so -7 within 1 to
// 5 gives 5.
TEST(MathExtentions, ClampsAndAbs) {
    EXPECT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::Clamp(-0.5f), 0.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-0.25f), 0.25f);
    EXPECT_EQ(MathExtentions::AbsClamp(-7.0f, 1.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathExtentions::Clamp(7.0f, 1.0f, 5.0f), 5.0f);
}

TEST(FormatText, PlaceholdersPaddingAndUnknownFields) {
    EXPECT_EQ(FormatText("{0}/{1}", {2LL, 3LL}), "2/3");
    EXPECT_EQ(FormatText("+${0}", {1500LL}), "+$1500");
    EXPECT_EQ(FormatText("{0}: {1}", {std::string("Kart"), 120LL}), "Kart: 120");
    EXPECT_EQ(FormatText("x{0:0.0}", {2.26}), "x2.3");
    // An index with no argument stays in the text as written, and doubled braces come out as
    // single ones.
    EXPECT_EQ(FormatText("{5} {{0}}", {1LL}), "{5} {0}");
}
