// The steering wheel on an (emulated) phone, turned by fingers through the input layer: its lock, the
// spring back of a released wheel, the slide assist, and the leftmost finger doing the steering.
#include "control/schemes/CustomButton.h"
#include "tests/schemes/SchemeFixture.h"

#include <cmath>

namespace {

// A wheel on a car that slides at a chosen angle.
struct SlidingWheel : SteerWheelControlUI {
    float Assist = 0; // degrees
protected:
    float AssistAngle() const override { return Assist; }
};

struct Wheel : SchemeFixture {
    static constexpr float Reach = 150; // finger's distance from the wheel's centre, px
    SlidingWheel* wheel = nullptr;
    Vector2 centre;

    Wheel() {
        Install(true, ControlType::SteerWheel);
        wheel = ControlSchemesCanvas::CreateSteerWheel<SlidingWheel>(Root(), layout);
        centre = Centre(*wheel->SteerWheelButton);
    }
    // The point on the wheel at `degrees` counter-clockwise from the top.
    Vector2 OnWheel(float degrees) const {
        const float radians = degrees * 3.14159265f / 180;
        return {centre.x - Reach * std::sin(radians), centre.y + Reach * std::cos(radians)};
    }
    // Grabs the wheel at its top with `finger`.
    void Grab(int finger = 1) {
        input->TouchDown(finger, OnWheel(0));
        Step();
        ASSERT_TRUE(wheel->WheelIsPressed());
    }
    // Turns the finger on the wheel from `from` by `by` degrees in 30-degree frames.
    void Turn(float from, float by, int finger = 1) {
        const int steps = static_cast<int>(std::lround(std::fabs(by) / 30));
        for (int i = 1; i <= steps; ++i) {
            input->TouchMove(finger, OnWheel(from + by * static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
    }
    void Release(int finger = 1) {
        input->TouchUp(finger, OnWheel(0));
        Step();
        ASSERT_FALSE(wheel->WheelIsPressed());
    }
};

} // namespace

TEST_F(Wheel, TurningClockwiseSteersRightUpToTheLockWhereItStays) {
    Grab();
    Turn(0, -90);
    EXPECT_NEAR(wheel->CurrentSteerAngle(), -90, 0.01f);
    EXPECT_NEAR(wheel->GetHorizontalAxis(), 90.0f / 270, 0.001f);
    EXPECT_TRUE(wheel->ControlInUse());
    // The graphic turns with it.
    EXPECT_NEAR(wheel->SteerWheelButton->transform()->localEulerAngles().z, 270, 0.01f);
    Turn(-90, -270); // a full turn and more: held at the lock
    EXPECT_NEAR(wheel->CurrentSteerAngle(), -270, 0.01f);
    EXPECT_EQ(wheel->GetHorizontalAxis(), 1);
    // Turning back counts from the lock, not from where the finger went.
    Turn(-360, 90);
    EXPECT_NEAR(wheel->CurrentSteerAngle(), -180, 0.01f);
    Turn(-270, 450);
    EXPECT_NEAR(wheel->CurrentSteerAngle(), 270, 0.01f);
    EXPECT_EQ(wheel->GetHorizontalAxis(), -1);
}

TEST_F(Wheel, AReleasedWheelSpringsBackAt360DegreesASecondAndThenIsNotInUse) {
    Grab();
    Turn(0, -180);
    Release();
    const float released = wheel->CurrentSteerAngle();
    EXPECT_NEAR(released, -180 + 360 * Frame, 0.01f); // the release frame already springs back
    Step(10, 0.025f);
    EXPECT_NEAR(wheel->CurrentSteerAngle(), released + 90, 0.01f);
    Step(10, 0.05f);
    EXPECT_EQ(wheel->CurrentSteerAngle(), 0);
    EXPECT_EQ(wheel->GetHorizontalAxis(), 0);
    EXPECT_FALSE(wheel->ControlInUse());
    // A pedal alone puts it in use.
    input->TouchDown(2, Centre(*wheel->AccelerationButton));
    Step();
    EXPECT_TRUE(wheel->ControlInUse());
    EXPECT_EQ(wheel->GetVerticalAxis(), 1);
}

TEST_F(Wheel, OnASlidingCarTheReleasedWheelShowsTheAssistAngleWhileTheOutputSettlesAtZero) {
    wheel->Assist = 30; // a third of full lock
    Step(5, 0.05f);     // 90 degrees of spring at 360 per second
    EXPECT_NEAR(wheel->CurrentSteerAngle(), 90, 0.01f);
    EXPECT_NEAR(wheel->GetHorizontalAxis(), 0, 0.0001f);
    // Held still, the wheel keeps its angle and the assist still adds.
    Grab();
    EXPECT_NEAR(wheel->CurrentSteerAngle(), 90, 0.01f);
    wheel->Assist = 60;
    Step();
    EXPECT_NEAR(wheel->GetHorizontalAxis(), -90.0f / 270 + 60.0f / 90, 0.0001f);
    wheel->Assist = 200; // the sum saturates
    Step();
    EXPECT_EQ(wheel->GetHorizontalAxis(), 1);
}

TEST_F(Wheel, TheLeftmostFingerTurnsTheWheelWhateverOrderTheFingersLanded) {
    for (const bool pedalFirst : {true, false}) {
        const Vector2 gas = Centre(*wheel->AccelerationButton);
        if (pedalFirst) input->TouchDown(2, gas);
        Grab(1);
        if (!pedalFirst) input->TouchDown(2, gas);
        Step();
        // The pedal thumb wanders about on the right: the wheel does not move.
        input->TouchMove(2, gas + Vector2{0, 80});
        Step();
        input->TouchMove(2, gas + Vector2{-60, -40});
        Step();
        EXPECT_EQ(wheel->CurrentSteerAngle(), 0) << "pedal first " << pedalFirst;
        EXPECT_EQ(wheel->GetVerticalAxis(), 1);
        Turn(0, -60, 1);
        EXPECT_NEAR(wheel->CurrentSteerAngle(), -60, 0.01f) << "pedal first " << pedalFirst;
        input->TouchUp(2, gas);
        Release(1);
        Step(20);
        ASSERT_EQ(wheel->CurrentSteerAngle(), 0);
    }
}

namespace {
// A desktop whose wheel is told to show anyway: the mouse is its pointer.
struct DesktopWheel : SchemeFixture {
    SteerWheelControlUI* wheel = nullptr;
    DesktopWheel() {
        Install(false, ControlType::SteerWheel);
        layout.ShowOnlyOnMobile = false;
        wheel = ControlSchemesCanvas::CreateSteerWheel(Root(), layout);
    }
};
} // namespace

TEST_F(DesktopWheel, TheMouseTurnsTheWheel) {
    const Vector2 centre = Centre(*wheel->SteerWheelButton);
    input->SetMousePosition(centre + Vector2{0, 150});
    input->PressMouseButton(0);
    Step();
    ASSERT_TRUE(wheel->WheelIsPressed());
    input->SetMousePosition(centre + Vector2{150, 0}); // a quarter turn clockwise
    Step();
    EXPECT_NEAR(wheel->CurrentSteerAngle(), -90, 0.01f);
    input->ReleaseMouseButton(0);
    Step();
    EXPECT_FALSE(wheel->WheelIsPressed());
}
