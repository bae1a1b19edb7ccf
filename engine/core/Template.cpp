/*
 * Makes objects from templates and stores templates by name. Both free functions end in the member
 * Instantiate, which holds the object inactive while it places it and runs the build function, and
 * only then lets it wake.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) const {
    if (!m_Build) {
        Log::Error("Can't instantiate the empty template '" + m_Name + "'");
        return nullptr;
    }
    Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Current().scenes().creationScene();
    GameObject* go = GameObject::Create(m_Name, scene);
    // Held inactive while the build function adds components, so every Awake sees the finished object.
    go->m_Held = true;
    go->RefreshActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    // Done after parenting, because the pose is a world pose: under an unrotated, unscaled parent
    // at x = 5, a position of x = 7 gives local x = 2.
    go->transform()->SetPositionAndRotation(position, rotation);
    m_Build(*go);
    go->m_Held = false;
    go->RefreshActive(true);
    return go;
}

void Template::Register(Template templ) {
    Engine::Current().templates().Register(std::move(templ));
}

const Template* Template::Find(std::string_view name) {
    return Engine::Current().templates().Find(name);
}

void TemplateRegistry::Register(Template templ) {
    std::string name = templ.name();
    // The name was copied first because templ is moved here too. A repeated name overwrites the
    // stored template in place, so pointers from Find then see the new one.
    m_Templates.insert_or_assign(std::move(name), std::move(templ));
}

const Template* TemplateRegistry::Find(std::string_view name) const {
    const auto found = m_Templates.find(std::string(name));
    return found == m_Templates.end() ? nullptr : &found->second;
}

GameObject* Instantiate(const Template& templ, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return templ.Instantiate(position, rotation, parent);
}

GameObject* Instantiate(const Template& templ, Transform* parent) {
    return parent ? templ.Instantiate(parent->position(), parent->rotation(), parent)
                  : templ.Instantiate(Vector3::zero(), Quaternion::identity());
}
