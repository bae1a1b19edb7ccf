#pragma once
// The car: feeds the rigid body's four wheel colliders from the driver's three control values. Each physics
// step it steers the front wheels (with the counter-steer and yaw-rate drift assists), runs the engine and
// gearbox, brakes (service brake, handbrake, braking ground) and tracks the wheels' slip. It also puts a
// stuck car back on the track and publishes the read-only state that sound, HUD, scoring and AI read.
#include "balance/CarConfig.h"
#include "balance/CarDriftConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "vehicle/BodyBounds.h"
#include "vehicle/CarEngine.h"
#include "vehicle/CarTrackProgress.h"
#include "vehicle/ISetColor.h"
#include "vehicle/ParticleEmitter.h"
#include "vehicle/Wheel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class RigidBody;
class SetColorForMaskMaterial;

class CarController final : public Behaviour, public ISetColor {
public:
    static constexpr int WheelCount = CarEngine::WheelCount;
    static constexpr float ResetInterval = 5.0f; // least game time between two accepted resets, s
    static constexpr const char* ResetTriggerTag = "ResetCarTrigger";
    // How far below the lowest and beyond the outermost static thing a car counts as out of the world, m.
    static constexpr float BelowWorldMargin = 10.0f;
    static constexpr float BeyondWorldMargin = 50.0f;

    // Template data, set when the car object is built.
    Wheel FrontLeftWheel;
    Wheel FrontRightWheel;
    Wheel RearLeftWheel;
    Wheel RearRightWheel;
    Ref<Transform> COM; // its local position becomes the centre of mass; required
    std::vector<Ref<ParticleEmitter>> BackFireParticles; // exhaust flames, 2 particles each per backfire
    Ref<BodyBounds> BaseView;        // the body whose visibility gates wheel visuals and effects
    ::CarConfig CarConfig;           // engine, gearbox and brakes
    ::CarDriftConfig CarDriftConfig; // steering and assists; the mode's replaces it at race start

    // Raised on every contact, and with a null collision right after a reset trigger.
    Event<CarController&, const Collision*> CollisionAction;
    Event<> ResetCarAction; // once per accepted reset, after the move
    Event<> BackFireAction; // per exhaust backfire

    // The driver's input: horizontal -1..1 (negative left), vertical -1..1 (positive accelerate), handbrake.
    void UpdateControls(float horizontal, float vertical, bool brake);
    void SetCarDriftConfig(const ::CarDriftConfig& config) { CarDriftConfig = config; }
    // Paints every paintable part of the car, inactive ones too; the parts are gathered on first use.
    void SetColor(const CarColorPreset& color) override;
    // A paintable part built after the parts were gathered (the looks a window race adds): it joins them
    // and takes the car's paint at once.
    void AddPaintable(SetColorForMaskMaterial& part);
    // The paint last given; none before the first.
    const std::optional<CarColorPreset>& CurrentColor() const { return m_Color; }
    // Puts the car back on its last correct route point (refused within 5 s of the last, or without one).
    // A refused reset leaves one that waits for its physics step alone. A car out of the world is put
    // back at once by itself, whatever the time since the last reset.
    void ResetPosition();
    // The computer driver's reset of a stuck car: as ResetPosition, but a car stuck before it reached the
    // route (overturned on the grid) goes back to where it started rather than being refused for good.
    void ResetStuckCar();
    // Below the world's floor or beyond its sides: nowhere a car can drive back from.
    bool IsOutOfWorld();
    // Who holds the start: returns whether the race has started. Empty (the default) means no race
    // controller, and the car drives at once.
    void SetRaceStartSource(std::function<bool()> raceIsStarted) {
        m_RaceIsStarted = std::move(raceIsStarted);
    }

    float CurrentSpeed() const { return m_CurrentSpeed; }      // m/s
    float SpeedInHour() const;                                 // km/h
    int CarDirection() const;                                  // +1 forwards, 0 standing, -1 backwards
    float VelocityAngle() const { return m_VelocityAngle; }    // degrees, positive: moving right of the nose
    int CurrentGear() const { return m_Engine.CurrentGear(); } // -1 reverse, 0 neutral, 1..N
    int CurrentGearIndex() const { return m_Engine.Gearbox().CurrentGearIndex(); }
    float EngineRPM() const { return m_Engine.EngineRPM(); }
    float GetMaxRPM() const { return CarConfig.MaxRPM; }
    float GetMinRPM() const { return CarConfig.MinRPM; }
    float GetInCutOffRPM() const { return CarConfig.CutOffRPM - CarConfig.CutOffOffsetRPM; }
    float CurrentMaxSlip() const { return m_CurrentMaxSlip; }
    int CurrentMaxSlipWheelIndex() const { return m_CurrentMaxSlipWheelIndex; }
    bool EnableSteerAngleMultiplier() const { return CarDriftConfig.EnableSteerAngleMultiplier; }
    float CurrentSteerAngle() const { return m_CurrentSteerAngle; } // degrees, after rate limiting
    float CurrentAcceleration() const { return m_CurrentAcceleration; }
    float CurrentBrake() const { return m_Engine.CurrentBrake(); }
    bool InHandBrake() const { return m_InHandBrake; }
    float MaxMotorTorque() const { return m_Engine.MaxMotorTorque(); } // per driven wheel, N·m
    int FirstDriveWheel() const { return m_Engine.FirstDriveWheel(); }
    int LastDriveWheel() const { return m_Engine.LastDriveWheel(); }
    const std::vector<float>& AllGearsRatio() const { return m_Engine.Gearbox().AllGearsRatio(); }
    bool InCutOff() const { return m_Engine.InCutOff(); }
    float LastResetTime() const { return m_LastResetTime; }

    // The four working wheel records: front-left, front-right, rear-left, rear-right.
    std::array<Wheel, WheelCount>& Wheels() { return m_Wheels; }
    const std::array<Wheel, WheelCount>& Wheels() const { return m_Wheels; }
    const Wheel& GetFrontLeftWheel() const { return FrontLeftWheel; }
    const Wheel& GetFrontRightWheel() const { return FrontRightWheel; }
    const Wheel& GetRearLeftWheel() const { return RearLeftWheel; }
    const Wheel& GetRearRightWheel() const { return RearRightWheel; }
    const ::CarConfig& GetCarConfig() const { return CarConfig; }
    RigidBody* RB();
    // The car's track-progress component, or null when its object has none.
    CarTrackProgress* PositioningCar();
    bool CarIsVisible() const { return BaseView && BaseView->isVisible(); }
    // The engine model, for tools and tests that need to look inside.
    CarEngine& EngineModel() { return m_Engine; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool Refuse(const char* what);
    void Steering(RigidBody& body, float step);
    void UpdateRpmAndTorqueLogic(float step);
    void PlayBackfireWithProbability();
    void PlayBackfireWithProbability(float probability);
    void BrakingGround(RigidBody& body, int wheelsOnBrakingGround, float step);
    enum class ResetCause { Asked, Stuck, OutOfWorld };
    bool ResetAccepted(ResetCause cause);
    void StartReset(ResetCause cause);
    Routine ResetPositionRoutine();

    // Tuning read through the current records each time, so a replaced record takes effect at once.
    float MaxSteerAngle() const { return CarConfig.MaxSteerAngle; }
    const AnimationCurve& MotorTorqueFromRpmCurve() const { return CarConfig.MotorTorqueFromRpmCurve; }
    float MinRPM() const { return CarConfig.MinRPM; }
    const std::vector<float>& GearsRatio() const { return CarConfig.GearsRatio; }
    float MaxBrakeTorque() const { return CarConfig.MaxBrakeTorque; }
    float TargetSpeedIfBrakingGround() const { return CarConfig.TargetSpeedIfBrakingGround; }
    float BrakingSpeedOneWheelTime() const { return CarConfig.BrakingSpeedOneWheelTime; }
    float SteerAngleChangeSpeed() const { return CarDriftConfig.SteerAngleChangeSpeed; }

    std::array<Wheel, WheelCount> m_Wheels; // working copies of the four template records
    CarEngine m_Engine;                     // engine speed, gearbox, cut-off, drive and brake torque
    Ref<RigidBody> m_RB;
    Ref<CarTrackProgress> m_PositioningCar;
    std::function<bool()> m_RaceIsStarted;
    float m_CurrentMaxSlip = 0; // largest smoothed wheel slip of this step
    int m_CurrentMaxSlipWheelIndex = 0;
    float m_CurrentSpeed = 0;        // m/s
    float m_CurrentSteerAngle = 0;   // degrees
    float m_CurrentAcceleration = 0; // throttle axis, -1..1
    bool m_InHandBrake = false;
    float m_VelocityAngle = 0;            // degrees, -180..180
    float m_LastResetTime = 0;            // game time of the last accepted reset, s
    RoutineHandle ResetPositionCoroutine; // the reset in progress, or none
    bool m_ResetRunning = false;
    // Where the car stood when the race began: where a car out of the world goes before it has a correct
    // route position.
    CarTrackProgress::ResetPoint m_StartPoint;
    std::optional<std::uint32_t> m_BrakingGroundMask; // layers that brake the car, read on the first step
    std::vector<Ref<SetColorForMaskMaterial>> m_SetColorMeshes; // the paintable parts, once gathered
    bool m_SetColorMeshesGathered = false;
    std::optional<CarColorPreset> m_Color; // the paint last given
};
