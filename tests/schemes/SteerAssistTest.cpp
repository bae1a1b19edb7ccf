// The slide assist of the touch schemes: only forwards and faster than 20 km/h.
#include "control/schemes/SteerAssist.h"

#include <gtest/gtest.h>

TEST(SteerAssistTest, OnlyACarGoingForwardsFasterThan20KmhGetsItsSlideAngle) {
    struct Case {
        int direction;
        float speedInHour;
        float expected;
    } cases[] = {
        {1, 60, 25}, {1, 20.01f, 25}, {1, 20, 0}, {1, 5, 0}, {0, 30, 25}, {-1, 30, 0}, {-1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteerAssist::Angle(25, c.direction, c.speedInHour), c.expected)
            << "direction " << c.direction << ", " << c.speedInHour << " km/h";
    EXPECT_EQ(SteerAssist::Angle(nullptr), 0);
}
