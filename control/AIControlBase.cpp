/*
 * Copies a speed zone's limit and brake flag on entry and clears them on leaving that same zone;
 * the newest zone entered wins.
 */
#include "control/AIControlBase.h"

#include "control/LimitSpeedTriggerZone.h"
#include "engine/physics/Collider.h"

void AIControlBase::OnTriggerEnter(Collider& other) {
    LimitSpeedTriggerZone* zone = other.GetComponent<LimitSpeedTriggerZone>();
    if (!zone) return;
    m_CurrentLimitZone = zone;
    m_SpeedLimit = zone->LimitSpeed();
    m_NeedBrake = zone->NeedBrake();
}

// HasLimit is tested first so an empty zone reference is not followed.
void AIControlBase::OnTriggerExit(Collider& other) {
    // Leaving an older zone that a newer one replaced changes nothing.
    if (!HasLimit() || other.gameObject() != m_CurrentLimitZone->gameObject()) return;
    m_CurrentLimitZone = nullptr;
    m_SpeedLimit = 0;
    m_NeedBrake = false;
}
