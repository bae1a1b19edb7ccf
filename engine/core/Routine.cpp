/*
 * Passes control between nested routines and hands their waits to the scheduler. Awaiting a
 * routine makes the child the entry's leaf and jumps into it; when it finishes, its parent becomes
 * the leaf again and resumes. The wait types all go through Wait, which gives the scheduler the
 * entry, the kind of wait and its length or predicate.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // The exception stops here: the routine then reaches its final suspend, so an awaiting parent
    // resumes as after a normal end.
    Log::Error("A routine ended with an exception");
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // The outermost routine has no continuation, so control returns to whoever resumed it.
    if (!promise.continuation) return std::noop_coroutine();
    if (promise.entry) promise.entry->leaf = promise.continuation;
    return promise.continuation;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    // Sharing the parent's entry lets a wait at any depth reach the same scheduler record.
    promise.entry = parent.promise().entry;
    promise.continuation = parent;
    if (promise.entry) promise.entry->leaf = child;
    return child;
}

namespace {
void Wait(Routine::Handle routine, RoutineWait wait, double seconds, const std::function<bool()>* predicate) {
    // A routine resumed by hand, outside any scheduler, has no entry and simply stays suspended.
    if (RoutineEntry* entry = routine.promise().entry)
        Engine::Current().routines().BeginWait(*entry, wait, seconds, predicate);
}
} // namespace

void WaitForNextFrame::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::NextFrame, 0, nullptr);
}
void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::Seconds, seconds, nullptr);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::SecondsRealtime, seconds, nullptr);
}
void WaitForFixedUpdate::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::FixedUpdate, 0, nullptr);
}
void WaitUntil::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::Until, 0, &predicate);
}
void WaitWhile::await_suspend(Routine::Handle routine) const noexcept {
    Wait(routine, RoutineWait::While, 0, &predicate);
}
