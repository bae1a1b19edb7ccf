// The tyre formulas alone: the friction curve's shape and the sprung-mass split.
#include "engine/physics/TyreModel.h"
#include "engine/physics/WheelFrictionCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FrictionCurve, RisesToTheExtremumFallsToTheAsymptoteAndScalesWithStiffness) {
    // The first four numbers are two (slip, value) points, the peak at 0.4 and the end of the fall
    // at 0.8; the fifth is the stiffness multiplier.
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    struct Case {
        float slip, value;
    };
    // Halfway up the rise the value is 0.625, above the 0.5 of a straight line. Halfway down it is
    // 0.75, the mean of 1.0 and 0.5. Past 0.8 it stays flat, and negative slip mirrors the sign.
    const Case cases[] = {{0, 0},       {0.2f, 0.625f}, {0.4f, 1.0f},   {0.6f, 0.75f},
                          {0.8f, 0.5f}, {5.0f, 0.5f},   {-0.4f, -1.0f}, {-5.0f, -0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
    // Smooth where the pieces meet.
    for (float joint : {0.4f, 0.8f})
        EXPECT_NEAR(curve.Evaluate(joint - 1e-4f), curve.Evaluate(joint + 1e-4f), 1e-3f);
    WheelFrictionCurve half = curve;
    half.stiffness = 0.5f;
    for (const Case& c : cases)
        EXPECT_NEAR(half.Evaluate(c.slip), 0.5f * c.value, 1e-5f) << c.slip;
    EXPECT_FLOAT_EQ(half.MaxValue(), 0.5f);
}

TEST(TyreModel, ForwardSlipKeepsItsSignAtAStandstillUnlessTorqueActs) {
    // The slip divides by a floor when the speeds are near zero: 4 without torque, 0.1 with it, so
    // the same 0.01 m/s gives -0.0025 or -0.1.
    EXPECT_NEAR(TyreModel::ForwardSlip(0.0f, 0.01f, false), -0.01f / 4.0f, 1e-6f);
    EXPECT_NEAR(TyreModel::ForwardSlip(0.0f, 0.01f, true), -0.1f, 1e-6f);
    EXPECT_NEAR(TyreModel::ForwardSlip(0.0f, 20.0f, true), -1.0f, 1e-6f); // locked wheel
    // The divisor is 1 here although the forward speed is zero, so the angle is atan(1).
    EXPECT_NEAR(TyreModel::SidewaysSlip(0.0f, 1.0f), Mathf::PI / 4.0f, 1e-6f);
    // The force has length 500 and the limit is 250, so both parts are halved and the direction is
    // kept.
    Vector2 f = TyreModel::FrictionCircle({300, 400}, 250);
    EXPECT_NEAR(f.x, 150, 1e-3f);
    EXPECT_NEAR(f.y, 200, 1e-3f);
}

TEST(TyreModel, ArcTangentMatchesTheLibraryAcrossTheRangeAndAtTheEnds) {
    for (float x = -50.0f; x <= 50.0f; x += 0.0137f)
        EXPECT_NEAR(TyreModel::Atan(x), std::atan(x), 3e-7f) << x;
    // The two middle values are the tangents of 22.5 and 67.5 degrees.
    for (float x : {0.0f, 0.414213562f, 2.414213562f, 1e30f, -1e30f})
        EXPECT_NEAR(TyreModel::Atan(x), std::atan(x), 3e-7f) << x;
    EXPECT_FLOAT_EQ(TyreModel::Atan(std::numeric_limits<float>::infinity()), Mathf::PI / 2);
    // NaN compares unequal to everything, so a tolerance check could not pass here.
    EXPECT_TRUE(std::isnan(TyreModel::Atan(std::numeric_limits<float>::quiet_NaN())));
}

TEST(TyreModel, SprungMassesBalanceOnTheCentreOfMass) {
    const Vector2 rectangle[] = {{-0.8f, 1.4f}, {0.8f, 1.4f}, {-0.8f, -1.3f}, {0.8f, -1.3f}};
    const Vector2 centres[] = {{0, 0}, {0.2f, 0.5f}, {-0.3f, -1.0f}};
    for (Vector2 centre : centres) {
        float shares[4];
        TyreModel::SprungMassShares(rectangle, 4, centre, shares);
        Vector2 balance = Vector2::zero();
        float sum = 0;
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(shares[i], 0.0f);
            balance += rectangle[i] * shares[i];
            sum += shares[i];
        }
        // Four shares under three conditions have many solutions, so the sum and the balance point
        // are checked instead of single shares.
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        EXPECT_NEAR(balance.x, centre.x, 1e-4f);
        EXPECT_NEAR(balance.y, centre.y, 1e-4f);
    }
    // Wheels on one line (a bike): only the centre's position along it can be matched.
    const Vector2 bike[] = {{0, 1}, {0, -1}};
    float bikeShares[2];
    // 0.75 * 1 + 0.25 * -1 gives the wanted 0.5 along the line.
    TyreModel::SprungMassShares(bike, 2, {0.5f, 0.5f}, bikeShares);
    EXPECT_NEAR(bikeShares[0], 0.75f, 1e-5f);
    // A centre beyond the wheels puts everything on the nearest ones, never a negative load.
    float shares[4];
    // The centre lies at 5 while the front wheels are at 1.4, so exact balance would need negative
    // rear shares.
    TyreModel::SprungMassShares(rectangle, 4, {0, 5}, shares);
    for (float share : shares)
        EXPECT_GE(share, 0.0f);
    EXPECT_NEAR(shares[0] + shares[1], 1.0f, 1e-5f);
}

} // namespace
