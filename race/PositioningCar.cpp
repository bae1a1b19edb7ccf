/*
 * Follows one car along the route and turns its covered distance into laps and a finish. Each
 * unpaused physics step updates the progress; a step that advances past the end of the current lap
 * raises the lap event, and the last lap leads on to the finish. A finish by the player's car ends
 * a single-device race or notifies the room, and the controller's end-of-game event comes back to
 * force the finish of local cars still driving. The finished flag keeps these two paths from
 * raising the finish twice.
 */
#include "race/PositioningCar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/GameController.h"
#include "race/NetworkedCar.h"
#include "race/PositioningSystem.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "vehicle/CarController.h"

#include <algorithm>

WaypointCircuit* PositioningCar::Circuit() {
    return PositioningSystem::PositioningAndAiPath();
}

float PositioningCar::LapLength() const {
    const WaypointCircuit* circuit = Circuit();
    return circuit ? circuit->Length() : 0.0f;
}

// Without a route the car's own position and heading serve as the reset point, so a reset leaves
// it where it is.
CarTrackProgress::ResetPoint PositioningCar::LastCorrectPosition() const {
    const WaypointCircuit* circuit = Circuit();
    if (!circuit) return {transform()->position(), transform()->forward()};
    const RoutePoint point = circuit->GetRoutePoint(LastCorrectProgressDistance());
    return {point.position, point.direction};
}

bool PositioningCar::IsLocalCar() const {
    const NetworkedCar* networked = m_MultiplayerCar.Get();
    return !WorldLoading::IsMultiplayer() || !networked || networked->IsMine();
}

void PositioningCar::Awake() {
    // A car shown in the menus has no race to follow.
    if (!GameController::InGameScene()) {
        SetEnabled(false);
        return;
    }
    m_CurrentLap = 1;
    m_CarController = GetComponent<::CarController>();
}

void PositioningCar::Start() {
    if (const WaypointCircuit* circuit = Circuit()) m_Progress.Start(circuit->Path());
    m_MultiplayerCar = GetComponent<NetworkedCar>();
    if (GameController* controller = GameController::Instance()) {
        controller->OnEndGameAction.Add(this, [this] { ForceFinish(); });
        m_SubscribedToEndGame = true;
    }
}

void PositioningCar::OnDestroy() {
    if (!m_SubscribedToEndGame) return;
    if (GameController* controller = GameController::Instance()) controller->OnEndGameAction.Remove(this);
}

void PositioningCar::FixedUpdate() {
    if (!GameController::InPause()) UpdateProgress();
}

float PositioningCar::CarSpeed() const {
    const ::CarController* car = m_CarController.Get();
    return car ? car->CurrentSpeed() : 0.0f;
}

void PositioningCar::UpdateProgress() {
    const WaypointCircuit* circuit = Circuit();
    if (!circuit) return;
    // Distance is never wrapped, so the limit grows with the lap: on a 1000 m route lap 2
    // completes beyond 2000 m, not at exactly 2000.
    const bool advanced =
        m_Progress.Update(circuit->Path(), transform()->position(), CarSpeed(), Time::fixedDeltaTime());
    if (advanced && ProgressDistance() > circuit->Length() * static_cast<float>(m_CurrentLap))
        CrossedFinishLine();
}

void PositioningCar::CrossedFinishLine() {
    // A remote car is never finished here, so on its last lap the crossing test stays true every step:
    // each lap is announced once, or its lap clock would restart fifty times a second.
    if (m_IsFinished || m_CurrentLap <= m_LastAnnouncedLap) return;
    m_LastAnnouncedLap = m_CurrentLap;
    // Raised before the lap number moves on, so listeners that read CurrentLap still see the
    // completed lap.
    OnFinishLapAction.Invoke(m_CurrentLap);
    const int laps = PositioningSystem::LapsCount();
    // With 3 laps, completing lap 2 gives 3 > 3, false, and the car goes on to lap 3; completing
    // lap 3 gives 4 > 3 and finishes.
    if (m_CurrentLap + 1 > laps)
        FinishRace();
    else
        ++m_CurrentLap;
    m_CurrentLap = std::clamp(m_CurrentLap, 1, std::max(1, laps));
}

void PositioningCar::FinishRace() {
    if (!IsLocalCar() || m_IsFinished) return;
    // Set before any event goes out: EndGame can call ForceFinish on this same car, which must
    // then find it finished.
    m_IsFinished = true;
    OnFinishRaceAction.Invoke();
    GameController* controller = GameController::Instance();
    // The separate null test matters because a missing player car and a missing own car would
    // compare equal.
    if (!controller || GameController::PlayerCar() != m_CarController.Get() || !m_CarController) return;
    if (WorldLoading::IsMultiplayer())
        GameController::SendFinishEvent();
    else
        controller->EndGame();
}

// An unfinished local car announces the forced end first and then finishes normally, so its
// listeners get both events; a remote car is only marked, without events.
void PositioningCar::ForceFinish() {
    if (!m_IsFinished && IsLocalCar()) {
        OnForceFinishRaceAction.Invoke();
        FinishRace();
        return;
    }
    m_IsFinished = true;
}
