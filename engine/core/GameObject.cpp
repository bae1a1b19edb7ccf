/*
 * Builds game objects, keeps their active state consistent down the hierarchy and hands physics
 * notifications to their behaviours. m_ActiveInHierarchy caches the result of an object's own
 * flags and its parent's state; RefreshActive recomputes it and wakes or sleeps behaviours, while
 * searches and notifications only read it. m_Receivers mirrors m_Components by index, so that
 * frequent notifications can avoid a dynamic_cast per component.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

// The transform takes slot 0 of both lists, with a null behaviour. A new object has no parent, so
// its active state comes straight from the scene.
GameObject::GameObject(std::string name, Scene& scene) : m_Name(std::move(name)), m_Scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->m_GameObject = this;
    transform->m_Transform = transform.get();
    m_Transform = transform.get();
    m_Receivers.push_back({transform.get(), &typeid(Transform), nullptr});
    m_Components.push_back(std::move(transform));
    m_ActiveInHierarchy = scene.isLoaded();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return Create(std::move(name), Engine::Current().scenes().creationScene());
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    return ObjectRegistry::Current().Create(std::move(name), scene);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + m_Name + "' is outside 0.." +
                   std::to_string(LayerCount - 1));
        return;
    }
    m_Layer = layer;
}

// Under an inactive parent only the object's own flag changes: RefreshActive finds the same
// combined state and returns before any hook runs.
void GameObject::SetActive(bool active) {
    if (active == m_ActiveSelf) return;
    m_ActiveSelf = active;
    RefreshActive(true);
}

// Takes ownership of the component. Its object and transform pointers are set before Wake, because
// Awake and OnEnable may already use them.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->m_GameObject = this;
    added->m_Transform = m_Transform;
    m_Components.push_back(std::move(component));
    auto* behaviour = dynamic_cast<Behaviour*>(added);
    // Makes the new entry land at the component's own index: with three components now stored, the
    // list is cut to two entries and the push fills index 2.
    m_Receivers.resize(m_Components.size() - 1); // entries past a destroyed component's slot are stale
    m_Receivers.push_back({added, &typeid(*added), behaviour});
    if (behaviour) {
        ObjectRegistry& registry = ObjectRegistry::Current();
        registry.Register(*behaviour);
        if (m_ActiveInHierarchy) registry.Wake(*behaviour);
    }
}

// With notify false the cached states change but no behaviour is woken or put to sleep.
void GameObject::RefreshActive(bool notify) {
    const Transform* parent = m_Transform->m_Parent;
    const bool parentActive = parent ? parent->gameObject()->m_ActiveInHierarchy : m_Scene->isLoaded();
    const bool active = m_ActiveSelf && !m_Held && !m_Destroying && parentActive;
    // An unchanged state ends the walk here, as the children's states depend on this object only
    // through it.
    if (active == m_ActiveInHierarchy) return;
    // Stored before the hooks and the recursion, since the children read it as their parent's
    // state.
    m_ActiveInHierarchy = active;
    if (notify) {
        ObjectRegistry& registry = ObjectRegistry::Current();
        // By index: hooks may add components.
        for (std::size_t i = 0; i < m_Components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(m_Components[i].get());
            if (!behaviour) continue;
            if (active)
                registry.Wake(*behaviour);
            else
                registry.Sleep(*behaviour, true);
        }
    }
    // By index again, because hooks run in the recursion may change the list of children.
    for (std::size_t i = 0; i < m_Transform->m_Children.size(); ++i)
        m_Transform->m_Children[i]->gameObject()->RefreshActive(notify);
}

// Changes only the scene pointers; a root's active state, which depends on its scene being loaded,
// stays as it was until RefreshActive runs.
void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (Transform* child : m_Transform->m_Children)
        child->gameObject()->SetSceneRecursive(scene);
}

// Scans the registry's list, skipping empty slots and inactive objects; when several objects share
// the tag, the first in the list wins.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && go->m_ActiveInHierarchy && go->m_Tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && go->m_ActiveInHierarchy && go->m_Tag == tag) found.push_back(go.get());
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && go->m_ActiveInHierarchy && go->m_Name == name) return go.get();
    return nullptr;
}

// Looks up the behaviour through the cache, giving null for other components. Both address and
// type must match, because a new component can occupy the address of a destroyed one; a mismatch
// refreshes the entry, and an index past the cache is cast directly.
Behaviour* GameObject::BehaviourAt(std::size_t index) {
    const Component* component = m_Components[index].get();
    const std::type_info* type = &typeid(*component);
    if (index < m_Receivers.size()) {
        Receiver& entry = m_Receivers[index];
        if (entry.component != component || entry.type != type)
            entry = {component, type, dynamic_cast<Behaviour*>(m_Components[index].get())};
        return entry.behaviour;
    }
    return dynamic_cast<Behaviour*>(m_Components[index].get());
}

// The active state is tested again before each component, so a hook that deactivates the object
// ends the delivery. Only m_Awake is checked, not the enable flag, so a disabled behaviour that
// has been awake still gets notifications.
template <class Hook> void GameObject::SendToBehaviours(Hook hook) {
    // By index: hooks may add components.
    for (std::size_t i = 0; i < m_Components.size() && m_ActiveInHierarchy; ++i) {
        Behaviour* behaviour = BehaviourAt(i);
        if (behaviour && behaviour->m_Awake) hook(*behaviour);
    }
}

void GameObject::SendTriggerEnter(Collider& other) {
    SendToBehaviours([&](Behaviour& b) { b.OnTriggerEnter(other); });
}
void GameObject::SendTriggerExit(Collider& other) {
    SendToBehaviours([&](Behaviour& b) { b.OnTriggerExit(other); });
}
void GameObject::SendCollisionEnter(const Collision& collision) {
    SendToBehaviours([&](Behaviour& b) { b.OnCollisionEnter(collision); });
}
void GameObject::SendCollisionStay(const Collision& collision) {
    SendToBehaviours([&](Behaviour& b) { b.OnCollisionStay(collision); });
}
void GameObject::SendCollisionExit(const Collision& collision) {
    SendToBehaviours([&](Behaviour& b) { b.OnCollisionExit(collision); });
}
