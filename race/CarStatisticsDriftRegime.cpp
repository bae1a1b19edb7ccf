/*
 * Adds drift scoring to the lap statistics by overriding the base class's event handlers. Each
 * physics step passes the car's slide angle, speed and a validity flag to the score object, which
 * keeps all score state. Collisions and car resets drop the running drift, and the finish banks
 * it.
 */
#include "race/CarStatisticsDriftRegime.h"

#include "balance/B.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "vehicle/CarController.h"

#include <cmath>

CarStatisticsDriftRegime::CarStatisticsDriftRegime(CarController* car, std::string playerName,
                                                   bool isLocalCar)
    : CarStatistic(car, std::move(playerName), isLocalCar) {
    if (car) car->ResetCarAction.Add(this, [this] { ResetCurrentStatistics(); });
}

CarStatisticsDriftRegime::~CarStatisticsDriftRegime() {
    // The base part is destroyed after this body, so Car() can still be used here.
    if (CarController* car = Car()) car->ResetCarAction.Remove(this);
}

const GameBalance::DriftRegimeSettings& CarStatisticsDriftRegime::Settings() {
    // Static, because the function returns a reference that must outlive the call.
    static const GameBalance::DriftRegimeSettings defaults;
    const GameBalance::DriftRegimeSettings* settings = B::GameSettings().DriftRegimeSettings();
    return settings ? *settings : defaults;
}

float CarStatisticsDriftRegime::AbsCarVelocityAngle() const {
    const CarController* car = Car();
    return car ? std::fabs(car->VelocityAngle()) : 0.0f;
}

bool CarStatisticsDriftRegime::NeedCalcelateDriftPoint() const {
    const ::PositioningCar* positioning = PositioningCar();
    return positioning && !positioning->IsWrongDirection() && positioning->LastPointIsCorrect();
}

float CarStatisticsDriftRegime::MultiplierProcent() const {
    return m_Score.CurrentMultiplierScore() / Settings().MinScoreForIncMultiplier();
}

void CarStatisticsDriftRegime::CollisionCar(CarController*, const Collision* collision) {
    const GameObject* hit = collision ? collision->gameObject() : nullptr;
    // A touch of an object without the tag leaves the drift running.
    if (!collision || (hit && hit->CompareTag(ResetDriftCollisionTag))) m_Score.DropDrift();
}

void CarStatisticsDriftRegime::StepUpdate() {
    if (!RaceIsStarted() || IsFinished() || GameController::RaceIsEnded()) return;
    StepLapTiming();
    // Lap clocks run for every car, but drift is scored only for cars simulated here.
    if (!IsLocalCar()) return;
    const ::PositioningCar* positioning = PositioningCar();
    const CarController* car = Car();
    // No points are given until the car has made some correct progress along the route.
    if (!positioning || !car || positioning->LastCorrectProgressDistance() == 0) return;
    m_Score.Step(DriftSample{car->VelocityAngle(), car->CurrentSpeed(), NeedCalcelateDriftPoint()},
                 Settings(), Time::fixedDeltaTime());
}

void CarStatisticsDriftRegime::OnFinishRace() {
    // Steps stop once the car has finished, so a drift still open at the line has to be banked
    // now.
    if (m_Score.InDrift()) m_Score.BankDrift();
}

// Settles the score from distance, route length and laps. The base version is not called, so no
// race time is estimated.
void CarStatisticsDriftRegime::OnForceFinish() {
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    const ::PositioningCar* positioning = PositioningCar();
    if (!route || !positioning) return;
    m_Score.ForceFinish(positioning->ProgressDistance(), route->Length(), PositioningSystem::LapsCount());
}
