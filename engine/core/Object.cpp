/*
 * Marks life tokens dead on destruction and passes destruction and keep-alive requests to the
 * current engine's registry and scene manager.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

Object::~Object() {
    // Without a token no Ref or queued destroy request was ever made, so there is nobody to tell.
    if (m_Life) m_Life->alive = false;
}

std::shared_ptr<const LifeToken> Object::lifeToken() const {
    if (!m_Life) m_Life = std::make_shared<LifeToken>();
    return m_Life;
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Engine& engine = Engine::Current();
    engine.objects().RequestDestroy(*object, engine.time().preciseTime() + delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (object) ObjectRegistry::Current().DestroyImmediate(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    Engine::Current().scenes().DontDestroyOnLoad(object);
}
