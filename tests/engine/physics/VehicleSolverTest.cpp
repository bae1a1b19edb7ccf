// The wheel solver steps several cars side by side in vector lanes. A car's step must come out exactly as if
// it were stepped alone, whatever shares its batch: cars with other sub-step counts, fewer wheels, wheels in
// the air, a held brake. And the lane forms of the tyre formulas must agree with the single-float forms.
#include "engine/physics/VehicleSolver.h"
#include "engine/physics/Lanes.h"
#include "engine/physics/TyreModel.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// One car's inputs and running state, copyable so that the same car can be stepped twice.
struct TestCar {
    ChassisMotion chassis;
    std::vector<WheelParameters> parameters;
    std::vector<WheelState> states;
    std::vector<WheelSim> sims;
    int subSteps = 13;

    VehicleSolver::Vehicle Link() {
        sims.resize(parameters.size());
        for (size_t i = 0; i < sims.size(); ++i) {
            sims[i].parameters = &parameters[i];
            sims[i].state = &states[i];
        }
        return {&chassis, sims.data(), static_cast<int>(sims.size()), subSteps};
    }
};

TestCar MakeCar(int wheels, int subSteps, float speed, float yawRate, float steer, float motor, float brake,
                int airborneWheel) {
    TestCar car;
    car.subSteps = subSteps;
    car.chassis.centreOfMass = {1.0f, 0.6f, 2.0f};
    car.chassis.velocity = {0.3f * speed, -0.2f, speed};
    car.chassis.angularVelocity = {0.05f, yawRate, -0.02f};
    car.chassis.inverseMass = 1.0f / 1200.0f;
    car.chassis.inverseInertia[0] = {1.0f / 1500.0f, 0, 0};
    car.chassis.inverseInertia[1] = {0, 1.0f / 1800.0f, 0};
    car.chassis.inverseInertia[2] = {0, 0, 1.0f / 500.0f};
    car.chassis.linearAcceleration = {0, -9.81f, 0};
    for (int i = 0; i < wheels; ++i) {
        WheelParameters p;
        p.steerAngle = i < 2 ? steer : 0.0f;
        p.motorTorque = i >= 2 ? motor : 0.0f;
        p.brakeTorque = brake;
        p.radius = 0.32f + 0.01f * static_cast<float>(i);
        car.parameters.push_back(p);
        WheelState s;
        s.angularVelocity = speed / p.radius * (1.0f + 0.05f * static_cast<float>(i));
        car.states.push_back(s);
    }
    car.Link();
    for (int i = 0; i < wheels; ++i) {
        WheelContact& c = car.sims[static_cast<size_t>(i)].contact;
        float x = i % 2 == 0 ? -0.8f : 0.8f, z = i < 2 ? 1.3f : -1.2f;
        c.anchor = car.chassis.centreOfMass + Vector3{x, -0.1f, z};
        c.up = Vector3::up();
        c.forward = Vector3::forward();
        c.hit = i != airborneWheel;
        c.point = c.anchor - Vector3{0, 0.45f, 0};
        c.normal = Vector3{0.02f, 1.0f, -0.03f}.normalized();
        c.travel = 0.12f + 0.01f * static_cast<float>(i);
        c.sprungMass = 300.0f;
    }
    return car;
}

void ExpectSameVector(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

void ExpectSameStep(const TestCar& alone, const TestCar& batched) {
    ExpectSameVector(alone.chassis.linearImpulse, batched.chassis.linearImpulse, "linear impulse");
    ExpectSameVector(alone.chassis.angularImpulse, batched.chassis.angularImpulse, "angular impulse");
    for (size_t i = 0; i < alone.states.size(); ++i) {
        const WheelState &a = alone.states[i], &b = batched.states[i];
        EXPECT_EQ(a.angularVelocity, b.angularVelocity) << "wheel " << i;
        EXPECT_EQ(a.travel, b.travel) << "wheel " << i;
        EXPECT_EQ(a.grounded, b.grounded) << "wheel " << i;
        EXPECT_EQ(a.gripAnchored, b.gripAnchored) << "wheel " << i;
        EXPECT_EQ(a.hit.force, b.hit.force) << "wheel " << i;
        EXPECT_EQ(a.hit.forwardSlip, b.hit.forwardSlip) << "wheel " << i;
        EXPECT_EQ(a.hit.sidewaysSlip, b.hit.sidewaysSlip) << "wheel " << i;
        ExpectSameVector(alone.sims[i].contact.reactionImpulse, batched.sims[i].contact.reactionImpulse,
                         "reaction");
    }
}

TEST(VehicleSolver, ACarStepsTheSameAloneAsInABatchOfOthers) {
    // Different sub-step counts (so some lanes sit out the last sub-steps), wheel counts, a wheel in the air,
    // a car standing with its brake held, one at speed sliding sideways.
    const std::array<TestCar, 6> cars = {MakeCar(4, 13, 12.0f, 0.3f, 8.0f, 400.0f, 0.0f, -1),
                                         MakeCar(4, 8, 45.0f, -0.1f, -3.0f, 900.0f, 0.0f, 2),
                                         MakeCar(3, 5, 0.0f, 0.0f, 0.0f, 0.0f, 3000.0f, -1),
                                         MakeCar(4, 13, 20.0f, 1.2f, 25.0f, 0.0f, 800.0f, -1),
                                         MakeCar(2, 1, 5.0f, 0.0f, 0.0f, 200.0f, 0.0f, 0),
                                         MakeCar(4, 13, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1)};
    std::array<TestCar, 6> alone = cars, batched = cars;
    // One wheel of the first car stands on a light body that gives way.
    for (std::array<TestCar, 6>* set : {&alone, &batched})
        for (Vector3& row : (*set)[0].sims[1].contact.groundInverseMass)
            row = Vector3{1.0f, 0.2f, 0.1f} * (1.0f / 150.0f);
    alone[0].sims[1].contact.groundInverseMass[1].y = 1.0f / 120.0f;
    batched[0].sims[1].contact.groundInverseMass[1].y = 1.0f / 120.0f;
    for (TestCar& car : alone) {
        VehicleSolver::Vehicle v = car.Link();
        VehicleSolver::Step(&v, 1, 0.02f);
    }
    std::array<VehicleSolver::Vehicle, 6> all;
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = batched[i].Link();
    VehicleSolver::Step(all.data(), static_cast<int>(all.size()), 0.02f);
    for (size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        ExpectSameStep(alone[i], batched[i]);
        // And the step did something: nothing here is at rest with no forces.
        if (i != 2) {
            EXPECT_GT(batched[i].chassis.linearImpulse.sqrMagnitude(), 0.0f);
        }
    }
}

TEST(VehicleSolver, ALightBodyUnderAHeavyCarTakesNoMoreThanTheSlipBetweenThem) {
    // A 1200 kg car slides sideways at 0.5 m/s with all four wheels on a 150 kg body at rest; each wheel
    // reckons with a quarter of it. Friction may bring the two to one speed, never throw the body past it.
    constexpr float GroundMass = 150.0f, Slide = 0.5f;
    TestCar car = MakeCar(4, 13, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1);
    car.chassis.velocity = {Slide, 0, 0};
    car.chassis.angularVelocity = Vector3::zero();
    for (WheelState& s : car.states)
        s.angularVelocity = 0;
    for (WheelSim& w : car.sims) {
        w.contact.normal = Vector3::up();
        w.contact.groundInverseMass[0] = {4.0f / GroundMass, 0, 0};
        w.contact.groundInverseMass[1] = {0, 4.0f / GroundMass, 0};
        w.contact.groundInverseMass[2] = {0, 0, 4.0f / GroundMass};
    }
    VehicleSolver::Vehicle v = car.Link();
    VehicleSolver::Step(&v, 1, 0.02f);
    Vector3 taken;
    for (const WheelSim& w : car.sims)
        taken += w.contact.reactionImpulse;
    float groundSpeed = taken.x / GroundMass;
    float carSpeed = Slide + car.chassis.linearImpulse.x * car.chassis.inverseMass;
    EXPECT_GT(groundSpeed, 0.0f);
    EXPECT_LE(groundSpeed, carSpeed + 0.05f);
}

TEST(VehicleSolver, LaneFormulasAgreeWithTheSingleFloatOnes) {
    using Lanes::Float;
    // Values across the arc tangent's three ranges, both signs, zero and the slip floors.
    const float xs[] = {0.0f, 0.2f, -0.41f, 0.5f, 1.0f, -2.0f, 2.5f, -30.0f, 1e6f, 0.05f, -0.09f, 4.5f};
    for (size_t first = 0; first + 4 <= std::size(xs); first += 4) {
        Float x{xs[first], xs[first + 1], xs[first + 2], xs[first + 3]};
        Float y{xs[first + 3], xs[first], xs[first + 1], xs[first + 2]};
        Float atan = TyreModel::Atan(x), slip = TyreModel::SidewaysSlip(x, y);
        Float forward = TyreModel::ForwardSlip(x, y, Lanes::Splat<Float>(TyreModel::DrivenSlipFloor));
        Float fx = x * 100.0f, fy = y * 100.0f;
        TyreModel::FrictionCircle(fx, fy, Lanes::Splat<Float>(150.0f));
        Float force = TyreModel::SuspensionForce(Lanes::Splat<Float>(3000.0f), Lanes::Splat<Float>(35000.0f),
                                                 x * 0.1f, Lanes::Splat<Float>(1.0f), y * 1000.0f);
        for (int lane = 0; lane < Lanes::WidthOf<Float>; ++lane) {
            float sx = x[lane], sy = y[lane];
            EXPECT_EQ(atan[lane], TyreModel::Atan(sx)) << sx;
            EXPECT_EQ(slip[lane], TyreModel::SidewaysSlip(sx, sy)) << sx << " " << sy;
            EXPECT_EQ(forward[lane], TyreModel::ForwardSlip(sx, sy, true)) << sx << " " << sy;
            Vector2 circle = TyreModel::FrictionCircle({sx * 100.0f, sy * 100.0f}, 150.0f);
            EXPECT_EQ(fx[lane], circle.x);
            EXPECT_EQ(fy[lane], circle.y);
            EXPECT_EQ(force[lane],
                      TyreModel::SuspensionForce(3000.0f, 35000.0f, sx * 0.1f, 1.0f, sy * 1000.0f));
        }
    }
}

} // namespace
