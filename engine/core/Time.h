#pragma once
// Frame time and the physics step. TimeState is the engine's clock; Time reads the current engine's.
// Inside a physics step deltaTime is the step length and time is the physics time.
#include <cstdint>

// The engine's clock; the engine advances it, game code reads it (through Time) and sets the scale.
class TimeState {
public:
    float deltaTime() const { return m_InFixedTimeStep ? m_FixedDeltaTime : m_DeltaTime; }
    float unscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float fixedDeltaTime() const { return m_FixedDeltaTime; }
    float time() const { return static_cast<float>(m_InFixedTimeStep ? m_FixedTime : m_Time); }
    float unscaledTime() const { return static_cast<float>(m_UnscaledTime); }
    float fixedTime() const { return static_cast<float>(m_FixedTime); }
    float timeScale() const { return m_TimeScale; }
    float maximumDeltaTime() const { return m_MaximumDeltaTime; }
    int frameCount() const { return m_FrameCount; }
    bool inFixedTimeStep() const { return m_InFixedTimeStep; }
    // Full-precision clocks for waits, s.
    double preciseTime() const { return m_InFixedTimeStep ? m_FixedTime : m_Time; }
    double preciseUnscaledTime() const { return m_UnscaledTime; }

    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    void SetMaximumDeltaTime(float seconds);

private:
    friend class Engine;
    float m_DeltaTime = 0;               // scaled frame time, s
    float m_UnscaledDeltaTime = 0;       // real frame time, s
    float m_FixedDeltaTime = 0.02f;      // physics step, s
    float m_TimeScale = 1;               // game time per real time; 0 pauses
    float m_MaximumDeltaTime = 1.0f / 3; // longest frame the game clock accepts, s (caps physics steps)
    double m_Time = 0;                   // game time since start, s
    double m_UnscaledTime = 0;           // real time since start, s
    double m_FixedTime = 0;              // game time of the last physics step, s
    int m_FrameCount = 0;                // frames begun
    bool m_InFixedTimeStep = false;      // inside FixedUpdate and the physics step
};

// Static facade over the current engine's clock.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static int frameCount();
    static bool inFixedTimeStep();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
};
