/*
 * Checks float comparison, rotations, matrices and animation curves against results that can be
 * worked out by hand. The tests share no state and can run in any order. Rotations are compared by
 * the angle between them or by where they send a vector, since different Euler angles can describe
 * the same rotation.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

TEST(Approximately, ToleranceScalesWithMagnitudeAndHasAFloor) {
    // Half a unit in a million is a relative difference of 5e-7, while the next line's difference
    // is about 1e-5; the tolerance lies between them.
    EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Quaternion, PositiveYawTurnsTheNoseRight) {
    Vector3 nose = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_TRUE(Vector3::Approximately(nose, Vector3::right()));
}

TEST(Quaternion, EulerRoundTripsAndLookRotationFacesTheTarget) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{10, 20, 30}}, {{350, 45, 5}}, {{0, 270, 0}}, {{30, 0, 300}}};
    for (auto c : cases) {
        Vector3 back = Quaternion::Euler(c.euler).eulerAngles();
        EXPECT_TRUE(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(c.euler)) < 0.01f);
    }
    Vector3 dir = Vector3(1, 0.5f, -2).normalized();
    EXPECT_TRUE(Vector3::Approximately(Quaternion::LookRotation(dir) * Vector3::forward(), dir, 1e-4f));
}

TEST(Quaternion, SlerpAndLerpMeetHalfway) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    // A factor of 2 is clamped to 1, so the result stops at b instead of turning on to 180
    // degrees.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 2.0f), b), 0.0f, 0.05f);
}

TEST(Matrix4x4, InverseUndoesATransform) {
    // The scale of 2 matters: an inverse that undid just the rotation and translation would fail
    // here.
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 2, 2});
    Vector3 p{4, -5, 6};
    EXPECT_TRUE(Vector3::Approximately(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f));
}

TEST(AnimationCurve, InterpolatesWithTangentsAndHoldsOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 10, 100);
    EXPECT_NEAR(line.Evaluate(2.5f), 25.0f, 1e-4f);
    // Outside its keys the curve holds the first or last value; carrying the slope on would give
    // -10 and 110.
    EXPECT_EQ(line.Evaluate(-1), 0.0f);
    EXPECT_EQ(line.Evaluate(11), 100.0f);
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-5f); // smooth step with flat tangents
    // With flat tangents the curve is 3t² - 2t³, which gives about 0.156 at t = 0.25, below the
    // straight line.
    EXPECT_LT(flat.Evaluate(0.25f), 0.25f);
}
