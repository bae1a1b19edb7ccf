#pragma once
// A loaded (or loading) scene: a name and the objects that belong to it. Scenes are made by the scene
// manager from named builder functions; objects of a scene end with it.
#include <string>
#include <utility>
#include <vector>

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_Name; }
    // True once activated; objects of a scene that is still loading are inactive.
    bool isLoaded() const { return m_Loaded; }
    // Objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

private:
    friend class SceneSystem;
    std::string m_Name;
    bool m_Loaded = false;
};
