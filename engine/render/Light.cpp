/*
 * Adds the light to the current render world when enabled and removes it on disable or
 * destruction.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderWorld.h"

Light::~Light() {
    if (m_World) m_World->Remove(*this);
}

void Light::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void Light::OnDisable() {
    if (m_World) m_World->Remove(*this);
}
