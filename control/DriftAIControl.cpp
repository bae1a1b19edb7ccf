/*
 * Drives a car by one of two moves per physics step once the race has started. The forward move
 * turns the route ahead into steering and throttle; the reverse move repeats stored commands. They
 * share m_Horizontal and m_Vertical: the forward step that finds the car stuck leaves both
 * mirrored, and the reversing steps send them as they are until AiReverseState ends the reversal.
 */
#include "control/DriftAIControl.h"

#include "control/AiDriving.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "vehicle/CarController.h"

void DriftAIControl::Start() {
    m_Car = GetComponent<CarController>();
    if (const GameBalance::RegimeSettings* regime = WorldLoading::RegimeSettings())
        m_AiConfig = regime->GetAiConfig();
}

void DriftAIControl::FixedUpdate() {
    if (!GameController::RaceIsStarted() || !m_Car) return;
    if (m_ReverseState.Reverse())
        ReverseMove();
    else
        ForwardMove();
}

void DriftAIControl::ForwardMove() {
    CarController& car = *m_Car;
    // The race adds the car's progress tracker after the driver may have started, so look it up until found.
    if (!m_Positioning) m_Positioning = GetComponent<PositioningCar>();
    const PositioningCar* positioning = m_Positioning.Get();
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    if (!positioning || !route) return;
    const float step = Time::fixedDeltaTime();
    const float progress = positioning->ProgressDistance();
    const float speed = car.CurrentSpeed();

    m_NearDistance = AiDriving::NearTargetDistance(m_AiConfig, progress, speed);
    m_FarDistance = AiDriving::FarTargetDistance(m_AiConfig, progress, speed);
    m_HasTargets = true;
    // Each point keeps its own cursor, since a shared one would jump between the near and far
    // distances on every step.
    const Vector3 near = route->GetRoutePosition(m_NearDistance, m_NearCursor);
    const Vector3 far = route->GetRoutePosition(m_FarDistance, m_FarCursor);
    m_TargetPoint = (near + far) * 0.5f;
    const Vector3 local = transform()->InverseTransformPoint(m_TargetPoint);

    const float look = AiDriving::LookAngle(m_AiConfig, local);
    const float targetSpeed = AiDriving::TargetSpeed(m_AiConfig, look, HasLimit(), SpeedLimit());
    const float speedKmh = car.SpeedInHour();
    m_Vertical = AiDriving::Throttle(m_AiConfig, targetSpeed, speedKmh, NeedBrake());
    const float steerTarget = AiDriving::SteerTarget(local, car.GetCarConfig().MaxSteerAngle);
    // The last command goes in and the new one replaces it, so after a reversal the steering sets
    // out from the mirrored value.
    m_Horizontal = AiDriving::SteerTowards(m_AiConfig, m_Horizontal, steerTarget, step);
    car.UpdateControls(m_Horizontal, m_Vertical, false);

    // The stuck test runs after the commands are sent, so changes made below reach the car on a
    // later step. Throttle 1 with steering 0.4 becomes -1 and -0.4, first sent by the next step's
    // ReverseMove.
    switch (m_ReverseState.ForwardStep(m_AiConfig, m_Vertical, speedKmh, step, Time::time())) {
    case AiReverseState::StuckAction::StartReverse:
        // Back out with the wheels turned the other way.
        m_Vertical = -m_Vertical;
        m_Horizontal = -m_Horizontal;
        break;
    case AiReverseState::StuckAction::ResetCar:
        m_Vertical = 0;
        m_Horizontal = 0;
        car.ResetStuckCar();
        break;
    case AiReverseState::StuckAction::None:
        // Asked only when the stuck test wants nothing, so one step can't request two resets.
        if (m_ReverseState.NoProgress(m_AiConfig, positioning->LastCorrectProgressDistance(), Time::time())) {
            m_Vertical = 0;
            m_Horizontal = 0;
            car.ResetStuckCar();
        }
        break;
    }
}

RoutePoint DriftAIControl::TargetOnRoute(float distance) const {
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    // Before the first forward step both distances are still 0, which would otherwise pass for a
    // real point at the route's start.
    return m_HasTargets && route ? route->GetRoutePoint(distance) : RoutePoint();
}

void DriftAIControl::ReverseMove() {
    if (m_ReverseState.ReverseStep(m_AiConfig, Time::fixedDeltaTime(), Time::time()))
        m_Car->UpdateControls(m_Horizontal, m_Vertical, false);
}
