#pragma once
// A thing in a scene: name, tag, layer, active flag, a Transform and components. Created in a scene with
// GameObject::Create, destroyed with Destroy (end of frame) or DestroyImmediate. Owned by the engine.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

class Behaviour;
class Collider;
class Collision;
class Scene;

class GameObject final : public Object {
public:
    // In the scene being built, else the active scene of the current engine.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    // 0..31; other values are refused with an error.
    void SetLayer(int layer);

    void SetActive(bool active);
    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }

    Transform* transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    // Adds a component built from `args`. On an active object a behaviour wakes at once (Awake, then
    // OnEnable if enabled); on an inactive one when the object first becomes active.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* added = component.get();
        Attach(std::move(component));
        return added;
    }

    template <class T> T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return m_Transform;
        for (const auto& c : m_Components)
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first from this object; children with activeSelf false (and theirs) are skipped unless
    // `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : m_Transform->m_Children) {
            GameObject* go = child->gameObject();
            if (!includeInactive && !go->m_ActiveSelf) continue;
            if (T* found = go->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found;
    }
    // Appends to `found` (no allocation once it has room).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (Transform* child : m_Transform->m_Children) {
            GameObject* go = child->gameObject();
            if (includeInactive || go->m_ActiveSelf) go->GetComponentsInChildren(found, includeInactive);
        }
    }
    // This object, then its parent, and so on up.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* go = this; go;
             go = go->m_Transform->m_Parent ? go->m_Transform->m_Parent->gameObject() : nullptr)
            if (T* found = go->GetComponent<T>()) return found;
        return nullptr;
    }

    // First active object with the tag, in creation order; null if none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // First active object with the name.
    static GameObject* Find(std::string_view name);

    // Physics delivers its notifications through these: every awake behaviour of the object gets them.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendCollisionEnter(const Collision& collision);
    void SendCollisionStay(const Collision& collision);
    void SendCollisionExit(const Collision& collision);

    // Components in the order they were added (the Transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

private:
    friend class ObjectRegistry;
    friend class SceneSystem;
    friend class Transform;
    friend class Template;
    GameObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy here and below; `notify` runs the enable/disable hooks.
    void RefreshActive(bool notify);
    void SetSceneRecursive(Scene* scene);
    template <class Hook> void SendToBehaviours(Hook hook);
    // The component at `index` as a behaviour, or null, from m_Receivers when that still describes it.
    Behaviour* BehaviourAt(std::size_t index);

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Held = false; // being built by a template: inactive until the build is done
    bool m_Destroying = false;
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
    // Which components are behaviours, worked out when they are added, so that the physics notifications
    // (several per step for touching cars) need no type cast. An entry holds for the component at its index
    // only while that slot holds the same object of the same type: one destroyed, or another made at its
    // address, is noticed and looked up again.
    struct Receiver {
        const Component* component = nullptr;
        const std::type_info* type = nullptr;
        Behaviour* behaviour = nullptr;
    };
    std::vector<Receiver> m_Receivers;
    int m_RegistryIndex = -1; // slot in the engine's creation-ordered list
};

// Active objects only unless `includeInactive`, in creation order.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

template <class T> T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_GameObject->GetComponentInParent<T>();
}

#include "engine/core/ObjectRegistry.h"

template <class T> T* FindObjectOfType(bool includeInactive) {
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && (includeInactive || go->activeInHierarchy()))
            if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> all;
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && (includeInactive || go->activeInHierarchy()))
            for (const auto& c : go->components())
                if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    return all;
}
