/*
 * Takes behaviours through Awake, OnEnable, Start, the per-step hooks, OnDisable and OnDestroy,
 * and owns the game objects that hold them. Objects and behaviours store their own slots in the
 * lists here, so removal writes null in place and a loop already walking a list keeps valid
 * indices. Compact later squeezes the nulls out and renumbers the slots, so it must not run inside
 * a pass. Destroy requests wait with a life token until EndOfFrame, which then uses the same path
 * as DestroyImmediate.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

ObjectRegistry& ObjectRegistry::Current() {
    return Engine::Current().objects();
}

ObjectRegistry::ObjectRegistry(RoutineScheduler& routines) : m_Routines(routines) {}

ObjectRegistry::~ObjectRegistry() = default;

GameObject* ObjectRegistry::Create(std::string name, Scene& scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name), scene));
    // The size before the push is the new slot, 0 for the first object; DestroyObject uses it to
    // find the owning pointer.
    go->m_RegistryIndex = static_cast<int>(m_Objects.size());
    m_Objects.push_back(std::move(go));
    return m_Objects.back().get();
}

void ObjectRegistry::Register(Behaviour& behaviour) {
    behaviour.m_RegistryIndex = static_cast<int>(m_Behaviours.size());
    m_Behaviours.push_back(&behaviour);
    // It joins every pass at first; RunPass takes it out of a pass once its empty-hook bit is seen
    // after a call.
    for (int pass = 0; pass < HookPassCount; ++pass) {
        std::vector<Behaviour*>& list = m_Passes[pass];
        behaviour.m_PassSlots[pass] = static_cast<int>(list.size());
        list.push_back(&behaviour);
    }
}

void ObjectRegistry::Wake(Behaviour& behaviour) {
    const GameObject* go = behaviour.gameObject();
    if (!go->activeInHierarchy()) return;
    if (!behaviour.m_Awake) {
        // Set before the call, so a Wake re-entered from Awake cannot run Awake twice.
        behaviour.m_Awake = true;
        behaviour.Awake();
    }
    // Awake may have disabled it or deactivated its object.
    if (!behaviour.m_Enabled || behaviour.m_Live || !go->activeInHierarchy()) return;
    // Set before OnEnable, so a nested Wake returns above and a nested Sleep still makes the
    // matching OnDisable call.
    behaviour.m_Live = true;
    // Disabling and enabling again before the start pass leaves one queue entry, not two.
    if (!behaviour.m_Started && !behaviour.m_StartQueued) {
        behaviour.m_StartQueued = true;
        m_StartQueue.push_back(&behaviour);
    }
    behaviour.OnEnable();
}

void ObjectRegistry::Sleep(Behaviour& behaviour, bool stopRoutines) {
    if (behaviour.m_Live) {
        // Cleared first, so a Sleep re-entered from OnDisable does not call the hook again.
        behaviour.m_Live = false;
        behaviour.OnDisable();
    }
    if (stopRoutines && behaviour.m_RoutineCount > 0) m_Routines.StopAll(&behaviour);
}

void ObjectRegistry::RunStarts() {
    // By index: a Start may enable more behaviours, which start in the same pass.
    for (std::size_t i = 0; i < m_StartQueue.size(); ++i) {
        Behaviour* behaviour = m_StartQueue[i];
        // Unregister nulls the entry of a behaviour destroyed while queued.
        if (!behaviour) continue;
        // Cleared even if the behaviour is no longer live, so that the next Wake can queue its
        // pending Start again.
        behaviour->m_StartQueued = false;
        if (behaviour->m_Live && !behaviour->m_Started) {
            behaviour->m_Started = true;
            behaviour->Start();
        }
    }
    m_StartQueue.clear();
}

void ObjectRegistry::RunPass(HookPass pass, void (Behaviour::*hook)()) {
    // Behaviours added during the pass wait for the next one; destroyed ones leave a null slot.
    std::vector<Behaviour*>& list = m_Passes[pass];
    // One bit per pass: UpdatePass (0) gives 1, LateUpdatePass (1) gives 2, FixedUpdatePass (2)
    // gives 4.
    const unsigned emptyBit = 1u << pass;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        // A behaviour enabled during a pass has not had its Start yet, so its hooks wait until
        // RunStarts has run.
        if (!behaviour || !behaviour->m_Live || !behaviour->m_Started) continue;
        (behaviour->*hook)();
        // Still in its slot means not destroyed by its own hook, so it may be read.
        if (list[i] == behaviour && (behaviour->m_EmptyHooks & emptyBit)) {
            // Nulled, not erased, so the indices of this loop hold; the -1 tells Unregister that
            // there is no slot left to clear.
            list[i] = nullptr;
            behaviour->m_PassSlots[pass] = -1;
            m_Holes = true;
        }
    }
}

void ObjectRegistry::RunFixedUpdate() {
    RunPass(FixedUpdatePass, &Behaviour::FixedUpdate);
}
void ObjectRegistry::RunUpdate() {
    RunPass(UpdatePass, &Behaviour::Update);
}
void ObjectRegistry::RunLateUpdate() {
    RunPass(LateUpdatePass, &Behaviour::LateUpdate);
}

void ObjectRegistry::RequestDestroy(Object& object, double at) {
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    object.m_DestroyRequested = true;
    // The token outlives the object, so EndOfFrame can tell that the target is already gone
    // without touching the pointer. Duplicate requests are therefore harmless.
    m_DestroyRequests.push_back({&object, object.lifeToken(), at});
}

void ObjectRegistry::EndOfFrame(double now) {
    // OnDestroy hooks may ask for more destruction that is already due, so repeat until none is.
    for (;;) {
        // Due requests move to their own list because hooks run below may push onto
        // m_DestroyRequests. With now = 2 and times 1, 5, 2, the first and last become due, 5
        // slides to slot 0 and kept ends at 1.
        m_DueRequests.clear();
        std::size_t kept = 0;
        for (auto& request : m_DestroyRequests) {
            if (request.at <= now)
                m_DueRequests.push_back(std::move(request));
            else
                m_DestroyRequests[kept++] = std::move(request);
        }
        m_DestroyRequests.resize(kept);
        if (m_DueRequests.empty()) break;
        // An earlier request may have destroyed this target, for example a child that went with
        // its parent.
        for (const auto& request : m_DueRequests)
            if (request.life->alive) DestroyImmediate(*request.object);
    }
    m_DueRequests.clear();
    Compact();
}

void ObjectRegistry::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObject(*go);
    } else if (dynamic_cast<Transform*>(&object)) {
        // Checked ahead of Component, because a Transform is also a component and would otherwise
        // be removed from its object.
        Log::Error("Destroying a Transform is not allowed; destroy its game object instead");
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*component);
    }
}

namespace {
// Lists parents before their children: A with children B and D, where B has child C, gives A, B,
// C, D.
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i)
        CollectSubtree(*t->GetChild(i)->gameObject(), out);
}
} // namespace

void ObjectRegistry::DestroyObject(GameObject& root) {
    if (root.m_Destroying) return;
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    // The whole subtree is marked before any hook runs, so a hook that destroys one of these
    // objects returns at the check above.
    for (GameObject* go : doomed)
        go->m_Destroying = true;
    // Every OnDisable of the subtree first, then every OnDestroy, then the memory.
    root.RefreshActive(true);
    // By index with the size read anew, since an OnDestroy may add components. Behaviours that
    // never had Awake get no OnDestroy.
    for (GameObject* go : doomed)
        for (std::size_t i = 0; i < go->m_Components.size(); ++i)
            if (auto* behaviour = dynamic_cast<Behaviour*>(go->m_Components[i].get());
                behaviour && behaviour->m_Awake)
                behaviour->OnDestroy();
    // Done before freeing, so a surviving parent does not keep a child that is about to go.
    root.m_Transform->DetachFromParent();
    // Reverse order frees children before their parents.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        GameObject* go = *it;
        for (const auto& component : go->m_Components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                // Whatever still runs for the behaviour must end before its memory goes.
                if (behaviour->m_RoutineCount > 0) m_Routines.StopAll(behaviour);
                Unregister(*behaviour);
            }
        m_Objects[static_cast<std::size_t>(go->m_RegistryIndex)].reset();
        m_Holes = true;
    }
}

void ObjectRegistry::DestroyComponent(Component& component) {
    GameObject* go = component.gameObject();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        if (behaviour->m_RegistryIndex < 0) return; // already on its way out
        Sleep(*behaviour, true);
        if (behaviour->m_Awake) behaviour->OnDestroy();
        // OnDestroy ran after Sleep stopped the routines, so the count is checked again.
        if (behaviour->m_RoutineCount > 0) m_Routines.StopAll(behaviour);
        Unregister(*behaviour);
    }
    auto& components = go->m_Components;
    // Searched only now, because the hooks above may have changed the list. Erasing the entry
    // frees the component.
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) components.erase(it);
}

void ObjectRegistry::Unregister(Behaviour& behaviour) {
    if (behaviour.m_RegistryIndex < 0) return;
    m_Behaviours[static_cast<std::size_t>(behaviour.m_RegistryIndex)] = nullptr;
    behaviour.m_RegistryIndex = -1;
    for (int pass = 0; pass < HookPassCount; ++pass) {
        int& slot = behaviour.m_PassSlots[pass];
        // The slot is -1 where RunPass already dropped the behaviour.
        if (slot >= 0) m_Passes[pass][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
    }
    // Replaced by null because RunStarts may be walking the queue; the flag spares the search when
    // nothing is queued.
    if (behaviour.m_StartQueued)
        std::replace(m_StartQueue.begin(), m_StartQueue.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    m_Holes = true;
}

void ObjectRegistry::DestroySceneObjects(const Scene& scene) {
    // By index: OnDestroy hooks may create objects, which land in this list too.
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* go = m_Objects[i].get();
        // Only roots are picked, as DestroyObject takes their children along.
        if (go && go->m_Scene == &scene && !go->m_Transform->parent()) DestroyObject(*go);
    }
}

void ObjectRegistry::DestroyAll() {
    for (std::size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* go = m_Objects[i].get();
        if (go && !go->m_Transform->parent()) DestroyObject(*go);
    }
    Compact();
}

void ObjectRegistry::Compact() {
    if (!m_Holes) return;
    // Erasing keeps creation order but shifts slots: A, null, C becomes A, C, and C's index goes
    // from 2 to 1.
    std::erase(m_Objects, nullptr);
    for (std::size_t i = 0; i < m_Objects.size(); ++i)
        m_Objects[i]->m_RegistryIndex = static_cast<int>(i);
    std::erase(m_Behaviours, nullptr);
    for (std::size_t i = 0; i < m_Behaviours.size(); ++i)
        m_Behaviours[i]->m_RegistryIndex = static_cast<int>(i);
    for (int pass = 0; pass < HookPassCount; ++pass) {
        std::vector<Behaviour*>& list = m_Passes[pass];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->m_PassSlots[pass] = static_cast<int>(i);
    }
    m_Holes = false;
}
