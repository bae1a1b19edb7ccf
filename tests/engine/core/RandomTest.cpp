/*
 * Checks a seeded generator from three sides: the bounds of its integer ranges, the bounds of its
 * float values, and the exact sequence that a seed produces. Fixed seeds make each run draw the
 * same numbers, so a failure repeats.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(Random, IntegerRangeIncludesMinAndExcludesMax) {
    Random random(7);
    std::set<int> seen;
    // Only five values are possible, so 2000 draws make it all but certain that each one turns up
    // and the set comparison below tests coverage as well as bounds.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its minimum";
    // This span is 4294967295 wide, more than an int can hold, so a width computed in signed
    // arithmetic would overflow.
    const int wide = random.Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    Random random(11);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(-3.0f, 2.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, ASeedGivesTheSameSequenceOnEveryRun) {
    Random a(42), b(0);
    // b starts from another seed, so matching a shows that InitState replaces the constructor's
    // state.
    b.InitState(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 4; ++i) {
        first.push_back(a.NextUInt());
        EXPECT_EQ(first.back(), b.NextUInt());
    }
    // Pinned so that a change of generator, which would change every seeded race, is noticed.
    EXPECT_EQ(first, (std::vector<std::uint32_t>{1776835114u, 4165204688u, 17111135u, 2317295270u}));
    Random c(43);
    EXPECT_NE(c.NextUInt(), first[0]);
}
