#pragma once
// Lap-race statistics of one car: lap times, best lap, total race time, and the link to its progress.
// Created by the rules object; listens to the car's, its progress's and the controller's events.
#include "engine/core/Ref.h"
#include "race/LapTiming.h"

#include <string>

class CarController;
class Collision;
class PositioningCar;

class CarStatistic {
public:
    CarStatistic(CarController* car, std::string playerName, bool isLocalCar);
    virtual ~CarStatistic();
    CarStatistic(const CarStatistic&) = delete;
    CarStatistic& operator=(const CarStatistic&) = delete;

    const std::string& PlayerName() const { return m_PlayerName; }
    float BestLapTime() const { return m_Timing.BestLapTime(); }
    float CurrentLapTime() const { return m_Timing.CurrentLapTime(); }
    float TotalRaceTime() const { return m_Timing.TotalRaceTime(); }
    CarController* Car() const { return m_Car.Get(); }
    ::PositioningCar* PositioningCar() const { return m_PositioningCar.Get(); }
    bool IsLocalCar() const { return m_IsLocalCar; }

    bool IsWrongDirection() const;
    int CurrentLap() const;
    static int LapsCount();
    bool IsFinished() const;
    static bool RaceIsStarted();

    // A remote player reported its final time.
    void SetRaceTime(float raceTime) { m_Timing.SetRaceTime(raceTime); }
    void OnFinishLap(int finishedLap);

    // `collision` is none right after a reset by a reset volume.
    virtual void CollisionCar(CarController* car, const Collision* collision);
    virtual void StepUpdate();
    virtual void OnStartRace();
    virtual void OnFinishRace() {}
    virtual void OnForceFinish();

protected:
    // The lap clocks' step, shared with the drift statistics.
    void StepLapTiming();
    LapTiming m_Timing;

private:
    std::string m_PlayerName;               // nickname, computer driver's name or network nickname
    Ref<CarController> m_Car;               // the car
    Ref<::PositioningCar> m_PositioningCar; // its progress component
    bool m_IsLocalCar = false;              // simulated on this device
};
