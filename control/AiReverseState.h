#pragma once
// The computer driver's way out of a stuck position: after ReverceWaitTime of throttle without moving
// it backs out for ReverceTime; stuck again within BetweenReverceTimeForReset of the end of that
// reversal, it asks for the car to be put back on the route instead. A car that drives but gets no
// farther along the route (turned round against a wall, circling off the road) is put back as well.
#include "balance/RegimeSettings.h"

class AiReverseState {
public:
    using AiConfig = GameBalance::RegimeSettings::AiConfig;

    // What the driver must do after a forward step.
    enum class StuckAction { None, StartReverse, ResetCar };

    // After a forward step with throttle `vertical` at `speedKmh`; `now` is game time, s.
    StuckAction ForwardStep(const AiConfig& config, float vertical, float speedKmh, float step, float now);
    // One reversing step. True while still backing out (send the mirrored commands); false at the step
    // that ends the reversal (no controls that step).
    bool ReverseStep(const AiConfig& config, float step, float now);
    // Each step of the race with the car's best progress along the route, m: true when over NoProgressTime
    // it has grown at less than half the speed the driver aims for in its sharpest turn (MinSpeed), and
    // the car should be put back; the wait then starts again.
    bool NoProgress(const AiConfig& config, float bestProgress, float now);

    bool Reverse() const { return m_Reverse; }
    float ReverseTimer() const { return m_ReverseTimer; }
    float LastReverceTime() const { return m_LastReverceTime; }

private:
    // A stuck car gives throttle but its speed stays put near PrevSpeed (0 km/h): within this, km/h.
    static constexpr float StuckSpeedChange = 1.0f;
    // ... and below this speed, km/h.
    static constexpr float StuckMaxSpeed = 10.0f;
    // ... with at least this throttle.
    static constexpr float StuckMinThrottle = 0.1f;

    // Seconds over which a car must get on along the route, or be taken to be lost; a spin and the turn
    // back take a few. Cars jammed against a wall, or fallen beyond it, grind along it at walking pace,
    // too fast for the stuck test.
    static constexpr float NoProgressTime = 12.0f;
    // Share of MinSpeed the car must average over that time.
    static constexpr float MinProgressSpeedShare = 0.5f;

    bool m_Reverse = false;      // backing out of a stuck position
    float m_ReverseTimer = 0;    // s waited while stuck, then s spent reversing
    float m_PrevSpeed = 0;       // reference speed of the stuck test, km/h; never written, stays 0
    float m_LastReverceTime = 0; // game time at which the last reversal ended, s
    bool m_Watching = false;     // the progress watch has seen a step
    float m_BestProgress = 0;    // best progress when it last grew, m
    float m_ProgressTime = 0;    // game time it last grew (or the car was put back), s
};
