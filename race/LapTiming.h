#pragma once
// Lap and race clocks of one car, driven by game time so a paused game stops them. CarStatistic feeds
// it from the race start, every physics step and every completed lap.
class LapTiming {
public:
    void StartRace(float now);
    // One physics step while the car races; `advanceTotal` is false for a car another device simulates,
    // whose total comes from its owner instead.
    void Step(float now, bool advanceTotal);
    // A lap was completed; the first completed lap always sets the best.
    void FinishLap(int finishedLap, float now);

    float BestLapTime() const { return m_BestLapTime; }
    float CurrentLapTime() const { return m_CurrentLapTime; }
    float TotalRaceTime() const { return m_TotalRaceTime; }
    void SetRaceTime(float raceTime) { m_TotalRaceTime = raceTime; }

private:
    float m_BestLapTime = 0;         // fastest completed lap, s; 0 = none yet
    float m_CurrentLapTime = 0;      // time since the current lap began, s
    float m_TotalRaceTime = 0;       // time since the start (or an estimate), s
    float m_StartRaceTime = 0;       // game time at the start of the race, s
    float m_StartCurrentLapTime = 0; // game time at which the current lap began, s
};
