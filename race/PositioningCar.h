#pragma once
// One car's progress along the route: distance covered, lap, wrong way, and the finish. Raises the lap
// and finish events the statistics listen to; the player's finish ends a single-device race.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "race/RouteProgress.h"
#include "vehicle/CarTrackProgress.h"

class CarController;
class NetworkedCar;
class WaypointCircuit;

class PositioningCar : public CarTrackProgress {
public:
    Event<> OnStartAction;           // start-of-race slot; nothing raises it
    Event<int> OnFinishLapAction;    // a lap was completed; the lap number just completed
    Event<> OnFinishRaceAction;      // this car finished the race (once)
    Event<> OnForceFinishRaceAction; // the race ended before this car crossed the line

    bool IsFinished() const { return m_IsFinished; }
    int CurrentLap() const { return m_CurrentLap; }
    bool IsWrongDirection() const { return m_Progress.IsWrongDirection(); }
    const RoutePoint& ProgressPoint() const { return m_Progress.ProgressPoint(); }
    float ProgressDistance() const { return m_Progress.ProgressDistance(); }
    float LastCorrectProgressDistance() const override { return m_Progress.LastCorrectProgressDistance(); }
    float DistanceToProgressPoint() const { return m_Progress.DistanceToProgressPoint(); }
    NetworkedCar* MultiplayerCar() const { return m_MultiplayerCar.Get(); }
    ::CarController* CarController() const { return m_CarController.Get(); }

    static WaypointCircuit* Circuit();
    float LapLength() const;
    bool LastPointIsCorrect() const { return m_Progress.LastPointIsCorrect(); }
    ResetPoint LastCorrectPosition() const override;
    // This device simulates the car: always in a single-device race.
    bool IsLocalCar() const;

    // One tracking step (every physics step).
    void UpdateProgress();
    void CrossedFinishLine();
    void FinishRace();
    void ForceFinish();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float CarSpeed() const;

    RouteProgress m_Progress;             // distance, progress point and wrong-way state
    Ref<::CarController> m_CarController; // the car of the same object
    Ref<NetworkedCar> m_MultiplayerCar;   // its networked-car component, if any
    int m_CurrentLap = 0;                 // 1-based, 1 .. LapsCount
    int m_LastAnnouncedLap = 0;           // the last lap number OnFinishLapAction was raised for
    bool m_IsFinished = false;            // set once, never cleared
    bool m_SubscribedToEndGame = false;   // ForceFinish is bound to the controller's end-of-game event
};
