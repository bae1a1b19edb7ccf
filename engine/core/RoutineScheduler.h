#pragma once
// Runs the routines of one engine: starts them, resumes them at the frame's routine phase or after a
// physics step, and destroys their coroutine frames when they end or are stopped.
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Behaviour;
class TimeState;

enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    FixedUpdate,
    Until,
    While
};

// The scheduler's record of one started routine (and whatever routines it is awaiting).
struct RoutineEntry {
    Routine::Handle root;                             // the started routine; owns the nested ones
    Routine::Handle leaf;                             // the innermost routine, the one that is waiting
    Behaviour* owner = nullptr;                       // stops with it; null for engine-owned routines
    std::uint64_t id = 0;                             // RoutineHandle::id
    RoutineWait wait = RoutineWait::None;             // what the leaf waits for
    double until = 0;                                 // end of a timed wait, s (game or unscaled time)
    int frameStamp = 0;                               // frame count when the wait began
    const std::function<bool()>* predicate = nullptr; // of WaitUntil/WaitWhile, lives in the coroutine frame
    bool running = false;                             // inside resume()
    bool stopRequested = false;                       // stop once it suspends
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait; a routine that ends at once yields a handle that is no
    // longer running.
    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    // Stops the owner's routines; with null, those that have no owner.
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    int runningCount() const;
    // How many routines have been started so far.
    std::uint64_t startedCount() const { return m_NextId - 1; }

    // Frame phase: resumes frame, timed and conditional waits that began in an earlier frame.
    void ResumeFrameWaits();
    // After each physics step: resumes WaitForFixedUpdate.
    void ResumeFixedWaits();

    // Called by the awaiters.
    void BeginWait(RoutineEntry& entry, RoutineWait wait, double seconds,
                   const std::function<bool()>* predicate);

private:
    bool ShouldResume(const RoutineEntry& entry) const;
    void Resume(RoutineEntry& entry);
    void RequestStop(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void Compact();

    const TimeState& m_Time;
    std::vector<std::unique_ptr<RoutineEntry>> m_Entries; // in start order; ended ones have a null root
    std::uint64_t m_NextId = 1;
    bool m_HasFinished = false; // some entry has ended and waits for Compact
};
