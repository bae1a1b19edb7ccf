/*
 * Drives started coroutines through one heap record each. Start and both resume passes go through
 * Resume, which runs the innermost coroutine until it suspends; an awaiter calls BeginWait during
 * that run, and a later pass tests the recorded wait. Ending and stopping meet in Finish, which
 * destroys the outermost frame but leaves the record behind with a null root. Compact erases such
 * records only after a pass, so indices hold while routines run.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace {
// Sums of frame times drift by far less than this; it keeps a 0.5 s wait from missing its frame.
constexpr double kTimeSlack = 1e-9;
} // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : m_Time(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : m_Entries)
        if (entry->root) entry->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    // The record takes over the coroutine frame here, leaving the Routine argument empty.
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->root = entry->leaf = root;
    entry->owner = owner;
    entry->id = m_NextId++;
    entry->frameStamp = m_Time.frameCount();
    root.promise().entry = entry.get();
    if (owner) ++owner->m_RoutineCount;
    // Stays valid if the first run starts more routines and the vector grows, since the record
    // itself is on the heap.
    RoutineEntry& started = *entry;
    m_Entries.push_back(std::move(entry));
    const RoutineHandle handle{started.id};
    Resume(started);
    return handle;
}

void RoutineScheduler::BeginWait(RoutineEntry& entry, RoutineWait wait, double seconds,
                                 const std::function<bool()>* predicate) {
    entry.wait = wait;
    entry.predicate = predicate;
    // Keeps a wait from ending in the frame it began in.
    entry.frameStamp = m_Time.frameCount();
    // Timed waits store an absolute end: 0.5 s asked for at game time 2.0 gives 2.5.
    if (wait == RoutineWait::Seconds) entry.until = m_Time.preciseTime() + seconds;
    if (wait == RoutineWait::SecondsRealtime) entry.until = m_Time.preciseUnscaledTime() + seconds;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    // Cleared before resuming, as the run itself may record the next wait.
    entry.wait = RoutineWait::None;
    entry.predicate = nullptr;
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    // Tests root, not leaf: an awaited routine may end while the outer one goes on.
    if (entry.root.done() || entry.stopRequested) Finish(entry);
}

// Destroying an executing coroutine is undefined behaviour, so a running one is only marked and
// Resume finishes it.
void RoutineScheduler::RequestStop(RoutineEntry& entry) {
    if (!entry.root || entry.stopRequested) return;
    entry.stopRequested = true;
    // The owner may be gone by the time a running routine suspends, so it lets go of it now.
    if (entry.owner) --entry.owner->m_RoutineCount;
    // Keeps Finish from lowering the owner's count a second time.
    entry.owner = nullptr;
    if (!entry.running) Finish(entry);
}

// The root is cleared before destroy() because destructors of the coroutine's locals may call Stop
// or StopAll; a null root makes RequestStop return instead of destroying the frame twice.
void RoutineScheduler::Finish(RoutineEntry& entry) {
    if (entry.owner) --entry.owner->m_RoutineCount;
    entry.owner = nullptr;
    // Destroying the outermost frame destroys the routines it awaits with it.
    Routine::Handle root = std::exchange(entry.root, {});
    entry.leaf = {};
    root.destroy();
    m_HasFinished = true;
}

// Ids start at 1, so a null handle matches no record.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : m_Entries)
        if (entry->id == handle.id) {
            RequestStop(*entry);
            return;
        }
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    // By index: destroying a frame may run code that starts routines.
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i]->root && m_Entries[i]->owner == owner) RequestStop(*m_Entries[i]);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [&](const auto& e) { return e->id == handle.id && e->root && !e->stopRequested; });
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(m_Entries.begin(), m_Entries.end(),
                                          [](const auto& e) { return e->root && !e->stopRequested; }));
}

bool RoutineScheduler::ShouldResume(const RoutineEntry& entry) const {
    // A wait begun in frame 10 is first tested in frame 11, even one of 0 seconds.
    if (!entry.root || entry.running || entry.frameStamp >= m_Time.frameCount()) return false;
    switch (entry.wait) {
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::Seconds:
        return m_Time.preciseTime() + kTimeSlack >= entry.until;
    case RoutineWait::SecondsRealtime:
        return m_Time.preciseUnscaledTime() + kTimeSlack >= entry.until;
    case RoutineWait::Until:
        // An empty predicate counts as met, since calling an empty std::function throws.
        return !*entry.predicate || (*entry.predicate)();
    case RoutineWait::While:
        return !*entry.predicate || !(*entry.predicate)();
    default:
        return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    // Routines started during the pass wait for a later frame (their stamp is this frame).
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *m_Entries[i];
        if (ShouldResume(entry)) Resume(entry);
    }
    Compact();
}

// Frame stamps are not checked, so a routine that waits again can resume at the next physics step
// of the same frame.
void RoutineScheduler::ResumeFixedWaits() {
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *m_Entries[i];
        if (entry.root && !entry.running && entry.wait == RoutineWait::FixedUpdate) Resume(entry);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!m_HasFinished) return;
    std::erase_if(m_Entries, [](const auto& e) { return !e->root; });
    m_HasFinished = false;
}
