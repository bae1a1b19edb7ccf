/*
 * Drives a car through scripted manoeuvres on the proving ground and measures the result: launch,
 * braking, steady cornering and a handbrake slide. Each manoeuvre spawns its own car at the same
 * start point, sets the scripted driver's axes, advances the ground step by step while reading the
 * controller and rigid body, and removes the car before returning. The braking, skidpad and slide
 * runs first share a full-throttle run up to an entry speed. If the car cannot be spawned, the
 * caller gets -1 or an untouched result.
 */
#include "vehicle/CarManoeuvres.h"

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarController.h"
#include "vehicle/ScriptedDriver.h"

#include <cmath>

namespace CarManoeuvres {
namespace {

constexpr float Gravity = 9.81f;
constexpr float StopSpeed = 0.05f;      // m/s that counts as standing
constexpr float StraightAngle = 5.0f;   // slide angle under which the car drives straight, degrees
constexpr float StraightYawRate = 0.2f; // rad/s
constexpr float RollOverAngle = 60.0f;  // degrees of roll or pitch that count as off its wheels
constexpr float SpeedHoldGain = 0.3f;   // throttle per km/h of speed error on the skidpad

ProvingGround::Car SpawnAtStart(ProvingGround& ground, const std::string& car,
                                const GameBalance::RegimeSettings& mode) {
    return ground.Spawn(car, {StartX, 0.05f, StartZ}, 0, mode);
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Leaves the throttle fully open on return, so the caller must set the axis for its next phase.
// Speed is tested before each step, so a car already fast enough takes none; the last test covers
// the final step.
bool DriveUpTo(ProvingGround& ground, ProvingGround::Car& car, float kmh, float maxSeconds) {
    car.Driver->Vertical = 1;
    for (int i = 0, n = ProvingGround::StepsIn(maxSeconds); i < n; ++i) {
        if (car.Controller->SpeedInHour() >= kmh) return true;
        ground.Step();
    }
    return car.Controller->SpeedInHour() >= kmh;
}

LaunchResult Launch(ProvingGround& ground, const std::string& carName,
                    const GameBalance::RegimeSettings& mode, float seconds) {
    LaunchResult result;
    ProvingGround::Car car = SpawnAtStart(ground, carName, mode);
    if (!car) return result;
    CarController& c = *car.Controller;
    RigidBody& body = *c.RB();
    car.Driver->Vertical = 1;
    float dt = Time::fixedDeltaTime();
    int steps = ProvingGround::StepsIn(seconds);
    for (int i = 1; i <= steps; ++i) {
        ground.Step();
        // Stores a gear only when it differs from the last one stored: 1, 1, 2, 2, 3 becomes 1, 2,
        // 3.
        if (result.GearOrder.empty() || result.GearOrder.back() != c.CurrentGear())
            result.GearOrder.push_back(c.CurrentGear());
        // A negative time means 100 km/h has not been seen yet, so only the first crossing counts.
        // Reached on step 250 with steps of 0.02 s, it gives 5 s.
        if (result.ZeroTo100 < 0 && c.SpeedInHour() >= 100) result.ZeroTo100 = static_cast<float>(i) * dt;
        Vector3 p = body.position();
        result.LateralDrift = std::max(result.LateralDrift, std::fabs(p.x - StartX));
        Vector3 up = body.rotation() * Vector3::up();
        if (Vector3::Angle(up, Vector3::up()) > RollOverAngle) result.StayedUpright = false;
        if (!Finite(p) || !Finite(body.velocity()) || !Finite(body.angularVelocity()) ||
            !std::isfinite(c.EngineRPM()))
            result.AllFinite = false;
    }
    // Speed and gear as they stand at the end of the run, not the highest seen during it.
    result.TopSpeed = c.SpeedInHour();
    result.GearAtTop = c.CurrentGear();
    ground.Remove(car);
    return result;
}

float BrakingDistance(ProvingGround& ground, const std::string& carName,
                      const GameBalance::RegimeSettings& mode) {
    ProvingGround::Car car = SpawnAtStart(ground, carName, mode);
    if (!car) return -1;
    float distance = -1;
    if (DriveUpTo(ground, car, 100, EntrySpeedSeconds)) {
        RigidBody& body = *car.Controller->RB();
        Vector3 start = body.position();
        // Braking until the car counts as stopped; then off the pedal, which keeps the brakes on.
        car.Driver->Vertical = -1;
        for (int i = 0, n = ProvingGround::StepsIn(30); i < n && car.Controller->CurrentSpeed() > StopSpeed;
             ++i) {
            // Once the car no longer rolls forwards, a negative axis would ask for reverse drive
            // instead of braking. At zero the engine keeps the brake torque it last chose.
            if (car.Controller->CarDirection() != 1) car.Driver->Vertical = 0;
            ground.Step();
        }
        // Straight line between the two points; a car still moving after 30 s gets the distance
        // covered so far.
        distance = Vector3::Distance(start, body.position());
    }
    ground.Remove(car);
    return distance;
}

float Skidpad(ProvingGround& ground, const std::string& carName, const GameBalance::RegimeSettings& mode) {
    constexpr float TargetKmh = 60, SettleSeconds = 6, MeasureSeconds = 4;
    ProvingGround::Car car = SpawnAtStart(ground, carName, mode);
    if (!car) return -1;
    float g = -1;
    if (DriveUpTo(ground, car, TargetKmh, EntrySpeedSeconds)) {
        CarController& c = *car.Controller;
        RigidBody& body = *c.RB();
        car.Driver->Horizontal = 1;
        float dt = Time::fixedDeltaTime();
        int settle = ProvingGround::StepsIn(SettleSeconds), measure = ProvingGround::StepsIn(MeasureSeconds);
        float sum = 0;
        Vector3 before = body.velocity();
        for (int i = 0; i < settle + measure; ++i) {
            // At 58 km/h the error of 2 gives a throttle of 0.6. Above 60 the clamp gives 0, so
            // the car coasts and is never braked.
            car.Driver->Vertical = Mathf::Clamp((TargetKmh - c.SpeedInHour()) * SpeedHoldGain, 0.0f, 1.0f);
            ground.Step();
            Vector3 v = body.velocity();
            Vector3 a = (v - before) / dt;
            before = v;
            // Settling steps still update the previous velocity, so the first measured
            // acceleration spans one step only.
            if (i < settle) continue;
            Vector3 along = v.normalized();
            // Taking out the part along the motion leaves the cornering part: moving along z with
            // an acceleration of (6, 0, 2), this leaves (6, 0, 0).
            Vector3 lateral = a - along * Vector3::Dot(a, along);
            lateral.y = 0;
            sum += lateral.magnitude();
        }
        // A mean of 8.829 m/s² gives 0.9 g.
        g = sum / static_cast<float>(measure) / Gravity;
    }
    ground.Remove(car);
    return g;
}

SlideResult HandbrakeSlide(ProvingGround& ground, const std::string& carName,
                           const GameBalance::RegimeSettings& mode) {
    constexpr float EntryKmh = 80, HandBrakeSeconds = 1, RecoverSeconds = 10, StraightSeconds = 1;
    SlideResult result;
    ProvingGround::Car car = SpawnAtStart(ground, carName, mode);
    if (!car) return result;
    if (DriveUpTo(ground, car, EntryKmh, EntrySpeedSeconds)) {
        // Zeroed only after the entry speed is reached; a run that falls short returns the
        // result's defaults.
        result.MaxSlideAngle = 0;
        CarController& c = *car.Controller;
        RigidBody& body = *c.RB();
        ScriptedDriver& d = *car.Driver;
        d.Vertical = 0;
        d.Horizontal = 1;
        d.HandBrake = true;
        for (int i = 0, n = ProvingGround::StepsIn(HandBrakeSeconds); i < n; ++i) {
            ground.Step();
            result.MaxSlideAngle = std::max(result.MaxSlideAngle, std::fabs(c.VelocityAngle()));
        }
        // Off the handbrake, steer into the slide and feed a little throttle until the car runs straight.
        d.HandBrake = false;
        int straight = 0, needed = ProvingGround::StepsIn(StraightSeconds);
        for (int i = 0, n = ProvingGround::StepsIn(RecoverSeconds); i < n && straight < needed; ++i) {
            // A positive angle means the car moves right of its nose, so steering right follows
            // the slide: 15 degrees gives half lock, 30 or more full lock. When not rolling
            // forwards the wheel is centred.
            float angle = c.CarDirection() == 1 ? c.VelocityAngle() : 0;
            d.Horizontal = Mathf::Clamp(angle / 30, -1.0f, 1.0f);
            d.Vertical = 0.3f;
            ground.Step();
            result.MaxSlideAngle = std::max(result.MaxSlideAngle, std::fabs(c.VelocityAngle()));
            bool runsStraight = c.CarDirection() == 1 && std::fabs(c.VelocityAngle()) < StraightAngle &&
                                std::fabs(body.angularVelocity().y) < StraightYawRate;
            // The straight steps must be consecutive; a single step outside the limits starts the
            // count again.
            straight = runsStraight ? straight + 1 : 0;
        }
        result.Recovered = straight >= needed;
    }
    ground.Remove(car);
    return result;
}

} // namespace CarManoeuvres
