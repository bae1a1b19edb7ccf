// The engine step and the automatic gearbox, driven with hand-made wheel readings.
#include "vehicle/CarEngine.h"
#include "balance/CarConfig.h"
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

namespace {

constexpr float Step = 0.02f;

CarConfig ThreeGearCar() {
    CarConfig c;
    c.GearsRatio = {3.0f, 2.0f, 1.0f};
    c.MainRatio = 4.0f;
    c.ReversGearRatio = 3.0f;
    c.MotorTorqueFromRpmCurve = AnimationCurve::Linear(0, 1, 10, 1);
    c.DriveType = DriveType::RWD;
    return c;
}

CarEngine::StepInput Racing(float accel, int direction, float speed, float wheelRpm = 0) {
    CarEngine::StepInput in;
    in.Step = Step;
    in.Acceleration = accel;
    in.CarDirection = direction;
    in.Speed = speed;
    in.WheelRpm = {wheelRpm, wheelRpm, wheelRpm, wheelRpm};
    return in;
}

} // namespace

TEST(CarEngine, RatioTableAndDrivenWheelsComeFromTheConfig) {
    CarConfig c = ThreeGearCar();
    struct Case {
        DriveType type;
        int first, last;
        float perWheel;
    } cases[] = {{DriveType::AWD, 0, 3, 150.0f / 4}, {DriveType::FWD, 0, 1, 75}, {DriveType::RWD, 2, 3, 75}};
    for (auto k : cases) {
        c.DriveType = k.type;
        CarEngine e(c);
        EXPECT_EQ(e.FirstDriveWheel(), k.first);
        EXPECT_EQ(e.LastDriveWheel(), k.last);
        EXPECT_FLOAT_EQ(e.MaxMotorTorque(), k.perWheel);
    }
    CarEngine e(c);
    EXPECT_EQ(e.Gearbox().AllGearsRatio(), (std::vector<float>{12, 0, 12, 8, 4}));
    EXPECT_EQ(e.CurrentGear(), 0);
    EXPECT_EQ(e.EngineRPM(), 0);
}

TEST(CarEngine, CutOffStartsAtExactlyCutOffRpmAndHoldsTheTorques) {
    CarConfig c = ThreeGearCar();
    CarEngine e(c);
    e.Gearbox().SetGear(1);
    e.SetEngineRPM(1000);
    ASSERT_FALSE(e.Step(c, Racing(1, 1, 5, 100)));
    float torque = e.MotorTorques()[2];
    EXPECT_GT(torque, 0);

    // Engine speed pinned at exactly CutOffRPM by a wheel speed that maps onto it.
    e.SetEngineRPM(c.CutOffRPM);
    float wheelRpm = c.CutOffRPM / 12.0f - 20.0f;
    EXPECT_TRUE(e.Step(c, Racing(0.5f, 1, 5, wheelRpm)));
    EXPECT_TRUE(e.InCutOff());
    EXPECT_FLOAT_EQ(e.CutOffTimer(), c.CutOffTime);
    EXPECT_EQ(e.MotorTorques()[2], torque); // kept from the step before
    EXPECT_EQ(e.CurrentGear(), 1);

    // Just below: no cut-off.
    CarEngine below(c);
    below.Gearbox().SetGear(1);
    below.SetEngineRPM(c.CutOffRPM - 1);
    EXPECT_FALSE(below.Step(c, Racing(0.5f, 1, 5, (c.CutOffRPM - 1) / 12.0f - 20.0f)));
}

TEST(CarEngine, CutOffPullsTheEngineDownForCutOffTimeThenEnds) {
    CarConfig c = ThreeGearCar();
    CarEngine e(c);
    e.Gearbox().SetGear(1);
    e.SetEngineRPM(c.CutOffRPM);
    ASSERT_TRUE(e.Step(c, Racing(1, 1, 5, c.CutOffRPM / 12.0f)));
    int steps = 0;
    while (e.InCutOff() && steps < 100) {
        e.Step(c, Racing(1, 1, 5, 0));
        ++steps;
    }
    // 0.1 s at 0.02 s per step counts down over five steps, the sixth clears the flag.
    EXPECT_EQ(steps, 6);
    EXPECT_LT(e.EngineRPM(), c.CutOffRPM - 100);
}

TEST(CarEngine, ThrottleAgainstTheTravelBrakesAndCoastingKeepsTheBrake) {
    CarConfig c = ThreeGearCar();
    CarEngine e(c);
    e.Gearbox().SetGear(2);
    e.SetEngineRPM(3000);
    e.Step(c, Racing(-1, 1, 20, 300));
    EXPECT_EQ(e.CurrentBrake(), c.MaxBrakeTorque);
    EXPECT_EQ(e.MotorTorques()[2], 0);
    e.Step(c, Racing(0, 1, 20, 300));
    EXPECT_EQ(e.CurrentBrake(), c.MaxBrakeTorque);
    e.Step(c, Racing(0.3f, 1, 20, 300));
    EXPECT_EQ(e.CurrentBrake(), 0);
    EXPECT_GT(e.MotorTorques()[3], 0);
    EXPECT_EQ(e.MotorTorques()[0], 0); // front wheels of a rear-driven car
}

TEST(CarEngine, AWheelFasterThanTheEngineGetsNoTorque) {
    CarConfig c = ThreeGearCar();
    CarEngine e(c);
    e.Gearbox().SetGear(1);
    e.SetEngineRPM(700);
    // The two rear wheels average 100 rpm, but one spins faster than ratio x engine speed (12 x ~922).
    CarEngine::StepInput in = Racing(1, 1, 5, 100);
    in.WheelRpm[2] = -11800;
    in.WheelRpm[3] = 12000;
    e.Step(c, in);
    EXPECT_GT(e.MotorTorques()[2], 0);
    EXPECT_EQ(e.MotorTorques()[3], 0);
}

TEST(CarEngine, BeforeTheStartItOnlyRevs) {
    CarConfig c = ThreeGearCar();
    CarEngine e(c);
    CarEngine::StepInput in = Racing(1, 0, 0);
    in.Racing = false;
    bool cutOff = false;
    for (int i = 0; i < 200 && !cutOff; ++i)
        cutOff = e.Step(c, in);
    EXPECT_TRUE(cutOff);
    EXPECT_GE(e.EngineRPM(), c.CutOffRPM);
    EXPECT_EQ(e.CurrentGear(), 0);
    EXPECT_EQ(e.MotorTorques()[2], 0);
    EXPECT_EQ(e.CurrentBrake(), 0);
}

TEST(Gearbox, ShiftThresholdsAreStrictAndFirstGearNeedsIdle) {
    CarConfig c = ThreeGearCar();
    struct Case {
        int gear;
        float rpm;
        bool blocked;
        int expected;
    } cases[] = {
        {1, 6500, false, 1},                       // exactly RpmToNextGear: no up-shift
        {1, 6501, false, 2}, {1, 6501, true, 1},   // blocked
        {3, 6900, false, 3},                       // top gear
        {0, 6501, false, 1},                       // up from neutral
        {2, 4500, false, 2},                       // exactly RpmToPrevGear: no down-shift
        {2, 4499, false, 1}, {2, 4499, true, 1},   // a blocked up-shift still allows a down-shift
        {1, 701, false, 1},                        // first gear is left only at idle
        {1, 700, false, 0},  {-1, 100, false, -1}, // reverse never shifts by engine speed
    };
    for (auto k : cases) {
        AutomaticGearbox g(c);
        g.SetGear(k.gear);
        g.ShiftForEngineSpeed(k.rpm, k.blocked, c, Step);
        EXPECT_EQ(g.CurrentGear(), k.expected) << "gear " << k.gear << " rpm " << k.rpm;
    }
}

TEST(Gearbox, ShiftRescalesTheEngineUnlessOneRatioIsZero) {
    CarConfig c = ThreeGearCar();
    AutomaticGearbox g(c);
    g.SetGear(1);
    float rpm = g.ShiftForEngineSpeed(6600, false, c, Step);
    EXPECT_FLOAT_EQ(rpm, Mathf::Lerp(6600, 6600 * 8.0f / 12.0f, c.RpmEngineToRpmWheelsLerpSpeed * Step));
    g.SetGear(0);
    EXPECT_EQ(g.ShiftForEngineSpeed(6600, false, c, Step), 6600);
}

TEST(Gearbox, DriveDirectionRules) {
    CarConfig c = ThreeGearCar();
    struct Case {
        int gear, direction;
        float accel, speed;
        int expected;
    } cases[] = {
        {2, 0, 0.0f, 0.5f, 0},                           // stopped, no throttle: neutral
        {2, 0, -0.5f, 0.5f, -1},                         // stopped, pushing back: reverse
        {2, 0, 0.5f, 0.5f, 2},                           // stopped, throttle: keeps the gear
        {2, 1, -1.0f, 10, 2},                            // forwards, braking: keeps the gear
        {-1, -1, 1.0f, 5, -1},                           // rolling back: reverse kept
        {0, -1, 0.0f, 5, 0},     {-1, 0, 1.0f, 0.5f, 1}, // from reverse at a stop with throttle: first
        {0, 1, 1.0f, 3, 1},      {1, 0, 1e-9f, 0.5f, 1}, // a tiny throttle is not exactly 0
    };
    for (auto k : cases) {
        AutomaticGearbox g(c);
        g.SetGear(k.gear);
        g.ChooseDriveDirection(k.direction, k.accel, k.speed);
        EXPECT_EQ(g.CurrentGear(), k.expected) << "gear " << k.gear << " dir " << k.direction;
    }
}
