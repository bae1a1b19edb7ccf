#pragma once
// A component with a life: the engine calls its hooks (creation, enable, first run, per frame, per physics
// step, triggers, collisions, disable, destroy) and runs its routines. Game behaviours derive from it.
//
// Order: Awake then OnEnable when added to an active object (or when the object first becomes active);
// Start before the first Update or FixedUpdate it gets; OnDisable when disabled, deactivated or destroyed;
// OnDestroy when destroyed (if it was awake). Behaviours of one kind of hook run in creation order.
#include "engine/core/Component.h"
#include "engine/core/HookPass.h"
#include "engine/core/Routine.h"

class Collider;  // defined by engine/physics
class Collision; // defined by engine/physics

class Behaviour : public Component {
public:
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once until its first wait, then the engine resumes it. The routine stops when this
    // behaviour is destroyed or its object deactivated. Refused (null handle, error logged) while inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class ObjectRegistry;
    friend class RoutineScheduler;

    // Per-frame and per-step hooks. A default body tells the engine that the class does not override it,
    // and the engine then leaves the behaviour out of that pass. Private, so no override calls a default.
    virtual void Update() { m_EmptyHooks |= 1u << UpdatePass; }
    virtual void LateUpdate() { m_EmptyHooks |= 1u << LateUpdatePass; }
    virtual void FixedUpdate() { m_EmptyHooks |= 1u << FixedUpdatePass; }

    bool m_Enabled = true;
    bool m_Awake = false;                          // Awake has run
    bool m_Live = false;                           // OnEnable has run without a matching OnDisable
    bool m_Started = false;                        // Start has run
    bool m_StartQueued = false;                    // waiting in the engine's start queue
    int m_RoutineCount = 0;                        // routines this behaviour owns that are still running
    int m_RegistryIndex = -1;                      // slot in the engine's creation-ordered list
    int m_PassSlots[HookPassCount] = {-1, -1, -1}; // slot in each pass's list, -1 when not in it
    unsigned m_EmptyHooks = 0;                     // bit per pass whose hook this class leaves at the default
};
