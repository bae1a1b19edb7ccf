#pragma once
// A piece of a game object: physics bodies, renderers, behaviours. Owned by its game object and
// destroyed with it.
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const { return m_Transform; }

    // The owning object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* m_GameObject = nullptr;
    Transform* m_Transform = nullptr;
};

// The member templates above are defined with GameObject, which needs Transform: pull both in so that
// including this header alone works.
#include "engine/core/Transform.h"
