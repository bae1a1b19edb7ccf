// The tilt scheme with a device accelerometer injected into the input layer: the dead zone, full lock
// at 50 degrees, smoothing, the slide assist, and a device without an accelerometer.
#include "control/schemes/CustomButton.h"
#include "tests/schemes/SchemeFixture.h"

namespace {

struct SlidingTilt : AccelerometerControlUI {
    float Assist = 0; // degrees
protected:
    float AssistAngle() const override { return Assist; }
};

struct Tilt : SchemeFixture {
    SlidingTilt* tilt = nullptr;
    // A desktop with a sensor: the scheme is told to show anyway, so the sensor is read as a phone's.
    void Make(bool accelerometer) {
        Install(false, ControlType::Accelerometr);
        input->SetAccelerometerSupported(accelerometer);
        layout.ShowOnlyOnMobile = false;
        tilt = ControlSchemesCanvas::CreateAccelerometer<SlidingTilt>(Root(), layout);
    }
    void Lean(float degrees) {
        input->SetAcceleration({degrees / 90, 0, -1});
        Step();
    }
};

} // namespace

TEST_F(Tilt, TheDeadZoneSteersNothingAndFiftyDegreesIsFullLock) {
    Make(true);
    EXPECT_TRUE(tilt->ControlInUse());
    struct Case {
        float tilt, steer;
    } cases[] = {
        {0, 0},        {4.9f, 0},       {5, 0},  {-5, 0},   {-4.9f, 0}, {6, 1.0f / 45},
        {27.5f, 0.5f}, {-27.5f, -0.5f}, {50, 1}, {-50, -1}, {80, 1},    {-80, -1},
    };
    for (const Case& c : cases) {
        Lean(c.tilt);
        EXPECT_NEAR(tilt->GetHorizontalAxis(), c.steer, 0.0001f) << "tilt " << c.tilt;
    }
}

TEST_F(Tilt, TheSteeringFollowsAtTheSmoothingRateAndAddsTheSlide) {
    Make(true);
    tilt->AccelerometerLerpSpeed = 25; // half way in a 0.02 s frame
    Lean(50);
    EXPECT_NEAR(tilt->GetHorizontalAxis(), 0.5f, 0.0001f);
    Lean(50);
    EXPECT_NEAR(tilt->GetHorizontalAxis(), 0.75f, 0.0001f);

    tilt->AccelerometerLerpSpeed = 500;
    tilt->Assist = 45;
    Lean(0); // level phone, car sliding: half lock into the slide
    EXPECT_NEAR(tilt->GetHorizontalAxis(), 0.5f, 0.0001f);
    Lean(-50); // full left lock plus the slide
    EXPECT_NEAR(tilt->GetHorizontalAxis(), -0.5f, 0.0001f);
    tilt->Assist = 120; // the sum is limited to full lock
    Lean(50);
    EXPECT_EQ(tilt->GetHorizontalAxis(), 1);
}

TEST_F(Tilt, WithoutAnAccelerometerTheNoticeShowsAndTheSteeringKeepsItsValue) {
    Make(false);
    ASSERT_TRUE(tilt->AccelerometerNotSupportObject);
    EXPECT_TRUE(tilt->AccelerometerNotSupportObject->activeSelf());
    EXPECT_FALSE(tilt->ControlInUse());
    Lean(50);
    EXPECT_EQ(tilt->GetHorizontalAxis(), 0);
    // The pedals still work, though the car then reads the desktop axes.
    events->PointerDown(1, Centre(*tilt->DecelerationButton));
    EXPECT_EQ(tilt->GetVerticalAxis(), -1);
}

TEST_F(Tilt, ASensorThatGoesAwayLeavesTheLastSteering) {
    Make(true);
    EXPECT_FALSE(tilt->AccelerometerNotSupportObject->activeSelf());
    Lean(50);
    input->SetAccelerometerSupported(false);
    Lean(-50);
    EXPECT_EQ(tilt->GetHorizontalAxis(), 1);
    EXPECT_FALSE(tilt->ControlInUse());
}
