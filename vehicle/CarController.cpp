/*
 * Drives one car from its controls to its wheels. UpdateControls stores steering, throttle and
 * handbrake; FixedUpdate turns them into steer angles, motor torque and brake torque, then
 * measures slip and the ground under the wheels. Awake checks the template first, because the
 * driving methods use the wheels, body and engine without testing them. Leaving the world,
 * touching a reset trigger and outside requests all pass through StartReset, whose coroutine moves
 * the car and holds back wheel effects until the physics step it waits for.
 */
#include "vehicle/CarController.h"

#include "balance/B.h"
#include "balance/LayerSettings.h"
#include "balance/Scenes.h"
#include "common/MaskExtentions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/FXController.h"
#include "vehicle/SteeringAssist.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"

#include <algorithm>

#include <string>

namespace {
// Wheel colliders sub-step more below this forward speed (m/s) for stability at low speed.
constexpr float SubStepSpeedThreshold = 40.0f;
constexpr int SubStepsBelowThreshold = 13;
constexpr int SubStepsAboveThreshold = 8;
constexpr int BackfireParticles = 2;
constexpr int FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3;

} // namespace

float CarController::SpeedInHour() const {
    return m_CurrentSpeed * B::SpeedInHourMultiplier;
}

int CarController::CarDirection() const {
    return SteeringAssist::CarDirection(m_CurrentSpeed, m_VelocityAngle);
}

// Looked up on first use and cached; a reference that reads empty is looked up again.
RigidBody* CarController::RB() {
    if (!m_RB) m_RB = GetComponent<RigidBody>();
    return m_RB.Get();
}

CarTrackProgress* CarController::PositioningCar() {
    if (!m_PositioningCar) m_PositioningCar = GetComponent<CarTrackProgress>();
    return m_PositioningCar.Get();
}

bool CarController::Refuse(const char* what) {
    Log::Error("Car \"" + gameObject()->name() + "\" cannot be driven: " + what);
    // Switched off so that the driving methods, which assume complete parts, do not run on this
    // car.
    SetEnabled(false);
    return false;
}

void CarController::Awake() {
    // Before the main menu's early out: a showroom car is still dressed (its tyres hang on these).
    m_Wheels = {FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel};
    if (Scenes::InMainMenuScene()) {
        SetEnabled(false);
        return;
    }
    if (!BaseView || !BaseView->gameObject()->activeInHierarchy())
        BaseView = GetComponentInChildren<BodyBounds>();

    // A template that cannot be driven is refused here rather than failing somewhere in a race.
    if (!COM) return void(Refuse("its template has no COM marker"));
    if (GearsRatio().empty()) return void(Refuse("its CarConfig has no forward gear ratios"));
    if (MotorTorqueFromRpmCurve().length() == 0)
        return void(Refuse("its CarConfig has no MotorTorqueFromRpmCurve"));
    if (!RB()) return void(Refuse("it has no RigidBody"));
    for (const Wheel* w : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel})
        if (!w->WheelCollider) return void(Refuse("a wheel has no WheelCollider"));

    RB()->SetCenterOfMass(COM->localPosition());
    // m_Wheels holds copies of the four named wheels. Both reach the same colliders, but the slip
    // readings and StopEmitFX used below belong to the copies.
    for (Wheel& w : m_Wheels)
        w.WheelCollider->SetVehicleSubSteps(SubStepSpeedThreshold, SubStepsBelowThreshold,
                                            SubStepsAboveThreshold);
    // Built only after the checks above, so its config is known to have forward gears and a torque
    // curve.
    m_Engine = CarEngine(CarConfig);
    for (const Ref<ParticleEmitter>& emitter : BackFireParticles) {
        // The callback keeps a Ref and tests it, so an emitter destroyed before the car is
        // skipped.
        Ref<ParticleEmitter> target = emitter;
        BackFireAction.Add(this, [target] {
            if (target) target->Emit(BackfireParticles);
        });
    }
}

void CarController::Start() {
    // The fallback for a reset that comes before the car has made progress on the route.
    m_StartPoint = {transform()->position(), transform()->forward()};
    if (FXController* fx = FXController::Instance()) {
        // Tested at each collision, so a destroyed FX controller is not called.
        Ref<FXController> target = fx;
        CollisionAction.Add(fx, [target](CarController& car, const Collision* collision) {
            if (target) target->PlayCollisionSound(car, collision);
        });
    }
}

void CarController::Update() {
    // Asked once per frame and shared by all the wheels.
    bool visible = CarIsVisible();
    for (Wheel& w : m_Wheels)
        w.UpdateVisual(visible);
}

void CarController::SetColor(const CarColorPreset& color) {
    if (!m_SetColorMeshesGathered) {
        // A flag rather than a test for an empty list, so a car without paintable parts is
        // searched only once.
        m_SetColorMeshesGathered = true;
        for (SetColorForMaskMaterial* part : GetComponentsInChildren<SetColorForMaskMaterial>(true))
            m_SetColorMeshes.emplace_back(part);
    }
    // Kept so that AddPaintable can paint parts that arrive later.
    m_Color = color;
    for (const Ref<SetColorForMaskMaterial>& part : m_SetColorMeshes)
        if (part) part->SetColor(color);
}

void CarController::AddPaintable(SetColorForMaskMaterial& part) {
    // Not gathered yet: the first SetColor finds it in the hierarchy.
    if (!m_SetColorMeshesGathered) return;
    if (std::none_of(m_SetColorMeshes.begin(), m_SetColorMeshes.end(),
                     [&part](const Ref<SetColorForMaskMaterial>& p) { return p.Get() == &part; }))
        m_SetColorMeshes.emplace_back(&part);
    // A part already on the list is not added twice, but it is still repainted.
    if (m_Color) part.SetColor(*m_Color);
}

void CarController::UpdateControls(float horizontal, float vertical, bool brake) {
    float target = SteeringAssist::SteerTarget(horizontal, MaxSteerAngle(), SpeedInHour(), CarDriftConfig);
    // The angle moves toward the target by a limited amount: a change speed of 100 and a 0.02 s
    // frame allow at most 2 degrees.
    m_CurrentSteerAngle =
        Mathf::MoveTowards(m_CurrentSteerAngle, target, Time::deltaTime() * SteerAngleChangeSpeed());
    m_CurrentAcceleration = vertical;
    // Stiffness is written only when the handbrake changes state; letting go sets both factors
    // back to 1.
    if (brake != m_InHandBrake) {
        float forward = brake ? CarDriftConfig.HandBrakeForwardStiffness : 1.0f;
        float sideways = brake ? CarDriftConfig.HandBrakeSidewaysStiffness : 1.0f;
        for (Wheel* rear : {&RearLeftWheel, &RearRightWheel})
            if (auto* zel = rear->Zel_WheelCollider()) zel->UpdateStiffness(forward, sideways);
    }
    m_InHandBrake = brake;
}

void CarController::FixedUpdate() {
    float step = Time::fixedDeltaTime();
    RigidBody* body = RB();
    // Nothing brings a car back from below the floor or beyond the edge of the world; a reset waiting for
    // this step has already moved it.
    if (!m_ResetRunning && IsOutOfWorld()) StartReset(ResetCause::OutOfWorld);
    // A magnitude, so it is never negative; CarDirection combines it with the velocity angle to
    // tell forwards from backwards.
    m_CurrentSpeed = body->velocity().magnitude();
    // Runs before the engine update, which reads CarDirection and so needs the velocity angle
    // refreshed here.
    Steering(*body, step);
    UpdateRpmAndTorqueLogic(step);

    m_CurrentMaxSlip = m_Wheels[FrontLeft].CurrentMaxSlip(); // still last step's value
    m_CurrentMaxSlipWheelIndex = 0;
    // The handbrake brakes the rear wheels only and frees the front ones. The loop below leaves
    // brake torque alone while it is held, or the engine's value would overwrite these.
    if (m_InHandBrake) {
        RearLeftWheel.WheelCollider->SetBrakeTorque(MaxBrakeTorque());
        RearRightWheel.WheelCollider->SetBrakeTorque(MaxBrakeTorque());
        FrontLeftWheel.WheelCollider->SetBrakeTorque(0);
        FrontRightWheel.WheelCollider->SetBrakeTorque(0);
    }
    // The balance data is loaded once per process, so its mask is read once per car.
    if (!m_BrakingGroundMask) m_BrakingGroundMask = B::LayerSettings().BrakingGroundMask();
    const std::uint32_t brakingMask = *m_BrakingGroundMask;
    int onBrakingGround = 0;
    for (int i = 0; i < WheelCount; ++i) {
        Wheel& w = m_Wheels[static_cast<std::size_t>(i)];
        if (!m_InHandBrake) w.WheelCollider->SetBrakeTorque(m_Engine.CurrentBrake());
        w.UpdateSlip();
        if (w.CurrentMaxSlip() > m_CurrentMaxSlip) {
            m_CurrentMaxSlip = w.CurrentMaxSlip();
            m_CurrentMaxSlipWheelIndex = i;
        }
        // A wheel counts only when it is grounded and its contact's layer is in the mask; a wheel
        // in the air adds nothing.
        Collider* ground = w.Hit().collider.Get();
        if (w.WheelCollider->isGrounded() && ground &&
            MaskExtentions::LayerInMask(static_cast<std::int32_t>(brakingMask),
                                        ground->gameObject()->layer()))
            ++onBrakingGround;
    }
    BrakingGround(*body, onBrakingGround, step);
}

void CarController::Steering(RigidBody& body, float step) {
    bool helpOn = SteeringAssist::HelpOn(SpeedInHour(), CarDirection(), CarDriftConfig); // last step's angle
    m_VelocityAngle = SteeringAssist::VelocityAngle(body.rotation() * Vector3::forward(), body.velocity());
    float steer = SteeringAssist::FrontWheelSteer(m_CurrentSteerAngle, m_VelocityAngle, helpOn,
                                                  MaxSteerAngle(), CarDriftConfig);
    m_Wheels[FrontLeft].WheelCollider->SetSteerAngle(steer);
    m_Wheels[FrontRight].WheelCollider->SetSteerAngle(steer);
    if (!helpOn) return;
    Vector3 omega = body.angularVelocity();
    // Only the rate about y is replaced; the other two axes keep what physics gave them.
    omega.y =
        SteeringAssist::AssistedYawRate(omega.y, m_VelocityAngle, m_CurrentSteerAngle, step, CarDriftConfig);
    body.SetAngularVelocity(omega);
}

void CarController::UpdateRpmAndTorqueLogic(float step) {
    CarEngine::StepInput input;
    input.Step = step;
    // With no race callback set, the car counts as racing.
    input.Racing = !m_RaceIsStarted || m_RaceIsStarted();
    input.Acceleration = m_CurrentAcceleration;
    input.CarDirection = CarDirection();
    input.Speed = m_CurrentSpeed;
    for (std::size_t i = 0; i < WheelCount; ++i) {
        input.WheelRpm[i] = m_Wheels[i].WheelCollider->rpm();
        // Measured in the previous step, because FixedUpdate calls UpdateSlip only after this
        // method.
        input.ForwardSlip[i] = m_Wheels[i].CurrentForwardSleep();
    }
    bool cutOffStarted = m_Engine.Step(CarConfig, input);
    if (cutOffStarted) PlayBackfireWithProbability();
    // Both ends are included: a range of 2 to 3 drives the rear pair. Wheels outside the range are
    // given no torque here.
    for (int i = FirstDriveWheel(); i <= LastDriveWheel(); ++i) {
        auto w = static_cast<std::size_t>(i);
        m_Wheels[w].WheelCollider->SetMotorTorque(m_Engine.MotorTorques()[w]);
    }
}

void CarController::PlayBackfireWithProbability() {
    PlayBackfireWithProbability(CarConfig.ProbabilityBackfire);
}

void CarController::PlayBackfireWithProbability(float probability) {
    // The comparison includes equality, so a draw exactly at the probability also fires.
    if (::Engine::Current().random().value() <= probability) BackFireAction.Invoke();
}

void CarController::BrakingGround(RigidBody& body, int wheelsOnBrakingGround, float step) {
    if (wheelsOnBrakingGround < 1 || SpeedInHour() <= TargetSpeedIfBrakingGround()) return;
    // Each wheel on braking ground adds its share: a rate of 5 with three wheels and a 0.02 s step
    // takes 0.3 m/s off.
    float slowDown = BrakingSpeedOneWheelTime() * static_cast<float>(wheelsOnBrakingGround) * step;
    // MoveTowards stops at zero, so the slowdown cannot push the car backwards, and the direction
    // of travel is kept.
    body.SetVelocity(Vector3::MoveTowards(body.velocity(), Vector3::zero(), slowDown));
}

bool CarController::IsOutOfWorld() {
    Vector3 low, high;
    // Without world bounds no position counts as outside.
    if (!Physics::WorldBounds(low, high)) return false;
    const Vector3 p = RB()->position();
    // Height has no upper limit: a car thrown far into the air is still in the world.
    return p.y < low.y - BelowWorldMargin || p.x < low.x - BeyondWorldMargin ||
           p.x > high.x + BeyondWorldMargin || p.z < low.z - BeyondWorldMargin ||
           p.z > high.z + BeyondWorldMargin;
}

void CarController::OnCollisionEnter(const Collision& collision) {
    CollisionAction.Invoke(*this, &collision);
}

void CarController::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(ResetTriggerTag)) return;
    ResetPosition();
    // Raised even when the reset was refused. The null collision means there is no contact data,
    // so listeners must accept null.
    CollisionAction.Invoke(*this, nullptr);
}

void CarController::ResetPosition() {
    StartReset(ResetCause::Asked);
}

void CarController::ResetStuckCar() {
    StartReset(ResetCause::Stuck);
}

bool CarController::ResetAccepted(ResetCause cause) {
    // Skips both the route test and the interval, since waiting would only leave the car outside
    // longer.
    if (cause == ResetCause::OutOfWorld) return true;
    CarTrackProgress* progress = PositioningCar();
    // A distance of exactly 0 is read as no progress on the route yet.
    const bool placed = progress && progress->LastCorrectProgressDistance() != 0.0f;
    // Without progress a requested reset is refused, while a stuck car may still return to its
    // start point.
    if (!placed && cause == ResetCause::Asked) return false;
    // The interval counts from the last reset that actually began; refused requests do not extend
    // it.
    return Time::time() - m_LastResetTime >= ResetInterval;
}

void CarController::StartReset(ResetCause cause) {
    // Refused before anything is stopped: a reset waiting for its physics step still has to give the
    // wheels their effects back.
    if (!ResetAccepted(cause)) return;
    // An accepted reset replaces one still waiting. The new routine raises StopEmitFX again and
    // lowers it at its own end, so the wheels do not stay muted.
    if (m_ResetRunning) StopCoroutine(ResetPositionCoroutine);
    m_ResetRunning = false;
    ResetPositionCoroutine = StartCoroutine(ResetPositionRoutine());
}

Routine CarController::ResetPositionRoutine() {
    CarTrackProgress* progress = PositioningCar();
    const bool placed = progress && progress->LastCorrectProgressDistance() != 0.0f;
    m_ResetRunning = true;
    m_LastResetTime = Time::time();
    bool visible = CarIsVisible();
    for (Wheel& w : m_Wheels) {
        // Raised before the car jumps and lowered after the wait, so the wheels emit no effects
        // across the move.
        w.StopEmitFX = true;
        w.UpdateVisual(visible);
    }
    m_Engine.Reset(MinRPM());
    RigidBody* body = RB();
    // Both velocities are cleared, or the car would carry its old motion into the new place.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
    // Before the car has been anywhere on the route: back to where it started.
    CarTrackProgress::ResetPoint point = placed ? progress->LastCorrectPosition() : m_StartPoint;
    transform()->SetPositionAndRotation(point.position,
                                        Quaternion::LookRotation(point.direction, Vector3::up()));
    // Listeners run once the car stands at its new pose, but before the wheel effects are allowed
    // again.
    ResetCarAction.Invoke();
    co_await WaitForFixedUpdate{};
    for (Wheel& w : m_Wheels)
        w.StopEmitFX = false;
    // From here on FixedUpdate checks for leaving the world again.
    m_ResetRunning = false;
    ResetPositionCoroutine = {};
}
