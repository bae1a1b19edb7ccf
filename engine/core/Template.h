#pragma once
// An object template: a name and a creation function holding its data. Instantiate makes the object in
// the active scene (or the scene being built) and runs the function on it; the new object's behaviours
// wake (Awake, OnEnable) only after the function has added everything, so Awake sees all its siblings.
// Templates can be registered by name so that e.g. networked objects are made from a name.
#include "engine/math/Quaternion.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class GameObject;
class Transform;

class Template {
public:
    using BuildFunction = std::function<void(GameObject&)>;

    Template() = default;
    Template(std::string name, BuildFunction build) : m_Name(std::move(name)), m_Build(std::move(build)) {}

    const std::string& name() const { return m_Name; }
    bool valid() const { return static_cast<bool>(m_Build); }

    // The object gets the template's name and the given world pose; with a parent it joins the parent's
    // scene. An empty template logs an error and gives null.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;

    // The current engine's registry.
    static void Register(Template templ);
    static const Template* Find(std::string_view name);

private:
    std::string m_Name;
    BuildFunction m_Build;
};

using Prefab = Template;

// Templates by name; one per engine.
class TemplateRegistry {
public:
    void Register(Template templ);
    const Template* Find(std::string_view name) const;

private:
    std::unordered_map<std::string, Template> m_Templates;
};

GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// At the parent's origin (or the world origin).
GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);
