/*
 * Passes changes of a behaviour's enable flag to the object registry, and starts and stops its
 * routines in the current engine's scheduler.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == m_Enabled) return;
    m_Enabled = enabled;
    // On an inactive object only the flag changes, since there is nothing awake to notify.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (enabled)
        ObjectRegistry::Current().Wake(*this);
    else
        ObjectRegistry::Current().Sleep(*this, false); // a disabled behaviour keeps its routines
}

bool Behaviour::isActiveAndEnabled() const {
    return m_Live;
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject()->activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the game object '" + name() + "' is inactive");
        return {};
    }
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    // The running count spares a behaviour without routines the scheduler call.
    if (m_RoutineCount > 0) Engine::Current().routines().StopAll(this);
}
