#pragma once
// Loading scenes from named builders. SceneSystem is the engine's; SceneManager reads the current engine's.
//
// A load creates the scene unloaded (its objects inactive), runs the builder into it, then activates it:
// a Single load first destroys every other scene's objects except those kept by DontDestroyOnLoad, and
// makes the new scene active; an Additive load adds it. Activation wakes the objects (Awake, OnEnable).
//
// LoadScene outside a frame (tests, start-up) loads at once; from inside a frame it happens at the end of
// that frame. LoadSceneAsync builds over the following frames: a builder registered as N steps runs one step
// per frame with progress 0.9 * done / N; at 0.9 it waits for allowSceneActivation, and activates at the end
// of a later frame (progress 1, isDone). Operations activate in the order they were asked for.
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameObject;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

// The progress of one LoadSceneAsync; shared between the caller and the scene system.
class AsyncOperation {
public:
    // While false the load stops at progress 0.9 and the scene stays unloaded.
    bool allowSceneActivation = true;

    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    const std::string& sceneName() const { return m_SceneName; }

private:
    friend class SceneSystem;
    std::string m_SceneName;
    LoadSceneMode m_Mode = LoadSceneMode::Single;
    std::vector<SceneBuilder> m_Steps;
    bool m_Immediate = false;       // asked for with LoadScene during a frame: built and activated at its end
    std::unique_ptr<Scene> m_Scene; // being built
    std::size_t m_StepsDone = 0;
    int m_BuiltFrame = -1; // frame the last step ran in
    float m_Progress = 0;
    bool m_Done = false;
};

// The engine's scenes: builders by name, loaded scenes in load order, the active one, the queue of loads.
class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    void RegisterBuilder(const std::string& name, SceneBuilder builder);
    void RegisterBuilder(const std::string& name, std::vector<SceneBuilder> steps);
    bool HasBuilder(std::string_view name) const;

    // False (and an error logged) when no builder has that name.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (and an error logged) when no builder has that name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    Scene& GetActiveScene() { return *m_Active; }
    // Refused (false) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    // Loaded scenes, not counting the one that holds objects kept across loads.
    int sceneCount() const { return static_cast<int>(m_Loaded.size()); }
    Scene& GetSceneAt(int index) { return *m_Loaded.at(static_cast<std::size_t>(index)); }
    Scene* GetSceneByName(std::string_view name);
    void DontDestroyOnLoad(GameObject* object);
    // Where GameObject::Create and Instantiate put new objects: the scene a builder is filling, else the
    // active scene.
    Scene& creationScene() { return m_Building ? *m_Building : *m_Active; }

    // Engine loop: advances asynchronous loads and runs loads asked for during the frame.
    void EndOfFrame(int frameCount);

private:
    void Build(AsyncOperation& op, std::size_t step);
    void Activate(AsyncOperation& op);
    std::shared_ptr<AsyncOperation> MakeOperation(const std::string& name, LoadSceneMode mode);

    struct Builder {
        std::string name;
        std::vector<SceneBuilder> steps;
    };
    std::vector<Builder> m_Builders;
    std::vector<std::unique_ptr<Scene>> m_Loaded; // in load order
    std::unique_ptr<Scene> m_Kept;                // objects kept across loads
    Scene* m_Active = nullptr;
    Scene* m_Building = nullptr;                          // scene a builder step is filling
    std::vector<std::shared_ptr<AsyncOperation>> m_Queue; // loads in request order
};

// Static facade over the current engine's SceneSystem, for game code.
class SceneManager {
public:
    static void RegisterBuilder(const std::string& name, SceneBuilder builder);
    static void RegisterBuilder(const std::string& name, std::vector<SceneBuilder> steps);
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static int sceneCount();
    static Scene& GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static void DontDestroyOnLoad(GameObject* object);
};
