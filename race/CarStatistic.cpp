/*
 * Turns race events into lap timing for one car. The constructor subscribes to the car, its
 * progress component and the controller; after that the start event starts the clocks, physics
 * steps advance them, and lap or forced finishes close them. The destructor takes every
 * subscription back. Queries about laps, direction and finishing are answered by the progress
 * component, with 0 or false when there is none.
 */
#include "race/CarStatistic.h"

#include "engine/core/Time.h"
#include "race/ForceFinishEstimate.h"
#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "vehicle/CarController.h"

#include <algorithm>

CarStatistic::CarStatistic(CarController* car, std::string playerName, bool isLocalCar)
    : m_PlayerName(std::move(playerName)), m_Car(car),
      m_PositioningCar(car ? car->GetComponent<::PositioningCar>() : nullptr), m_IsLocalCar(isLocalCar) {
    // The callbacks dispatch virtually, so a drift statistics object receives its own versions.
    if (car)
        car->CollisionAction.Add(this,
                                 [this](CarController& c, const Collision* hit) { CollisionCar(&c, hit); });
    if (::PositioningCar* positioning = m_PositioningCar.Get()) {
        positioning->OnFinishLapAction.Add(this, [this](int lap) { OnFinishLap(lap); });
        positioning->OnFinishRaceAction.Add(this, [this] { OnFinishRace(); });
        positioning->OnForceFinishRaceAction.Add(this, [this] { OnForceFinish(); });
    }
    // The controller has to exist by now: the subscription is not tried again, and without it the
    // clocks neither start nor step.
    if (GameController* controller = GameController::Instance()) {
        controller->FixedUpdateAction.Add(this, [this] { StepUpdate(); });
        controller->OnStartRaceAction.Add(this, [this] { OnStartRace(); });
    }
}

// The handlers capture this object, so any left behind would call into freed memory.
CarStatistic::~CarStatistic() {
    if (CarController* car = m_Car.Get()) car->CollisionAction.Remove(this);
    if (::PositioningCar* positioning = m_PositioningCar.Get()) {
        positioning->OnFinishLapAction.Remove(this);
        positioning->OnFinishRaceAction.Remove(this);
        positioning->OnForceFinishRaceAction.Remove(this);
    }
    if (GameController* controller = GameController::Instance()) {
        controller->FixedUpdateAction.Remove(this);
        controller->OnStartRaceAction.Remove(this);
    }
}

bool CarStatistic::IsWrongDirection() const {
    return m_PositioningCar && m_PositioningCar->IsWrongDirection();
}

int CarStatistic::CurrentLap() const {
    // A negative lap number from the progress component is shown as 0.
    return m_PositioningCar ? std::max(0, m_PositioningCar->CurrentLap()) : 0;
}

int CarStatistic::LapsCount() {
    return PositioningSystem::LapsCount();
}

bool CarStatistic::IsFinished() const {
    return m_PositioningCar && m_PositioningCar->IsFinished();
}

bool CarStatistic::RaceIsStarted() {
    return GameController::RaceIsStarted();
}

void CarStatistic::CollisionCar(CarController*, const Collision*) {}

void CarStatistic::OnStartRace() {
    m_Timing.StartRace(Time::time());
}

void CarStatistic::StepUpdate() {
    StepLapTiming();
}

void CarStatistic::StepLapTiming() {
    // The clocks stand still before the start and after the finish, which keeps the final time
    // unchanged.
    if (!RaceIsStarted() || IsFinished()) return;
    m_Timing.Step(Time::time(), m_PositioningCar && m_PositioningCar->IsLocalCar());
}

void CarStatistic::OnFinishLap(int finishedLap) {
    m_Timing.FinishLap(finishedLap, Time::time());
}

// Replaces the total with an estimate made from the time so far, the distance covered, the route
// length and the lap count. It reads the total it overwrites, so a second call would build on the
// first estimate.
void CarStatistic::OnForceFinish() {
    const WaypointCircuit* route = PositioningSystem::PositioningAndAiPath();
    if (!m_PositioningCar || !route) return;
    m_Timing.SetRaceTime(ForceFinishEstimate(m_Timing.TotalRaceTime(), m_PositioningCar->ProgressDistance(),
                                             route->Length(), PositioningSystem::LapsCount()));
}
