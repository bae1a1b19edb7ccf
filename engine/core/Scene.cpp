/*
 * Finds a scene's root objects by scanning the whole current object registry, since the scene
 * keeps no list of its own; empty slots are skipped.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && go->scene() == this && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

int Scene::rootCount() const {
    int count = 0;
    for (const auto& go : ObjectRegistry::Current().objects())
        if (go && go->scene() == this && !go->transform()->parent()) ++count;
    return count;
}
