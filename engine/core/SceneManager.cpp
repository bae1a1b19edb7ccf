/*
 * Turns named lists of builder steps into loaded scenes. Each request becomes an operation that
 * owns its unfinished scene; Build fills that scene step by step, and Activate hands it to
 * m_Loaded and wakes its objects. A load outside a frame goes through both at once, while other
 * loads wait in m_Queue for EndOfFrame to advance them. While a step runs, m_Building redirects
 * new objects into the scene being filled. The static functions at the end forward to the current
 * engine's system.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>

SceneSystem::SceneSystem() {
    // The engine starts with one empty scene so objects can be made before any load.
    m_Loaded.push_back(std::make_unique<Scene>("Untitled"));
    m_Loaded.back()->m_Loaded = true;
    m_Active = m_Loaded.back().get();
    // Stays out of m_Loaded, so the destroy loop of a Single load passes it by, and GetSceneByName
    // and SetActiveScene don't find it.
    m_Kept = std::make_unique<Scene>("DontDestroyOnLoad");
    m_Kept->m_Loaded = true;
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    std::vector<SceneBuilder> steps;
    steps.push_back(std::move(builder));
    RegisterBuilder(name, std::move(steps));
}

void SceneSystem::RegisterBuilder(const std::string& name, std::vector<SceneBuilder> steps) {
    for (auto& builder : m_Builders)
        if (builder.name == name) {
            // A known name gets its steps replaced; operations already made keep the copy they
            // took.
            builder.steps = std::move(steps);
            return;
        }
    m_Builders.push_back({name, std::move(steps)});
}

bool SceneSystem::HasBuilder(std::string_view name) const {
    return std::any_of(m_Builders.begin(), m_Builders.end(),
                       [&](const Builder& b) { return b.name == name; });
}

std::shared_ptr<AsyncOperation> SceneSystem::MakeOperation(const std::string& name, LoadSceneMode mode) {
    const auto builder =
        std::find_if(m_Builders.begin(), m_Builders.end(), [&](const Builder& b) { return b.name == name; });
    if (builder == m_Builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because no scene builder has that name");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_SceneName = name;
    op->m_Mode = mode;
    op->m_Steps = builder->steps;
    op->m_Scene = std::make_unique<Scene>(name);
    // With no steps Build never runs, so the waiting mark is set here; m_BuiltFrame stays -1 and
    // doesn't hold up activation.
    if (op->m_Steps.empty()) op->m_Progress = 0.9f;
    return op;
}

bool SceneSystem::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = MakeOperation(name, mode);
    if (!op) return false;
    if (Engine::Current().inFrame()) {
        // Behaviours of the scenes being replaced may be running right now: finish the frame first.
        op->m_Immediate = true;
        // True here means only that the load is queued: the new scene is not loaded until
        // EndOfFrame.
        m_Queue.push_back(std::move(op));
        return true;
    }
    for (std::size_t step = 0; step < op->m_Steps.size(); ++step)
        Build(*op, step);
    Activate(*op);
    return true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = MakeOperation(name, mode);
    if (op) m_Queue.push_back(op);
    return op;
}

bool SceneSystem::SetActiveScene(Scene& scene) {
    // Compares addresses, not names, because two Additive loads can leave two scenes with the same
    // name.
    const bool loaded =
        std::any_of(m_Loaded.begin(), m_Loaded.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!loaded) {
        Log::Error("Scene '" + scene.name() + "' can't be made active because it is not loaded");
        return false;
    }
    m_Active = &scene;
    return true;
}

Scene* SceneSystem::GetSceneByName(std::string_view name) {
    for (const auto& scene : m_Loaded)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

void SceneSystem::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole hierarchy moves, even when a child is passed, so no part of it stays behind in a
    // scene that a Single load destroys.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->scene() == m_Kept.get()) return;
    root->SetSceneRecursive(m_Kept.get());
    root->RefreshActive(true); // an object made during an asynchronous build wakes here
}

void SceneSystem::Build(AsyncOperation& op, std::size_t step) {
    // Saved because a step may itself call LoadScene outside a frame, which runs a nested Build;
    // afterwards new objects must go to this scene again.
    Scene* outer = m_Building;
    m_Building = op.m_Scene.get();
    if (op.m_Steps[step]) op.m_Steps[step](*op.m_Scene);
    m_Building = outer;
    op.m_StepsDone = step + 1;
    // The last step lands exactly on the waiting mark (0.9f * 3 / 3 rounds just below it).
    op.m_Progress = op.m_StepsDone == op.m_Steps.size()
                        ? 0.9f
                        : 0.9f * static_cast<float>(op.m_StepsDone) / static_cast<float>(op.m_Steps.size());
}

void SceneSystem::Activate(AsyncOperation& op) {
    ObjectRegistry& registry = Engine::Current().objects();
    Scene* scene = op.m_Scene.get();
    if (op.m_Mode == LoadSceneMode::Single) {
        for (const auto& old : m_Loaded)
            registry.DestroySceneObjects(*old);
        m_Loaded.clear();
        // The scene it pointed to is gone; null lets the new scene take over below, whereas an
        // Additive load leaves the active scene as it was.
        m_Active = nullptr;
    }
    m_Loaded.push_back(std::move(op.m_Scene));
    if (!m_Active) m_Active = scene;
    // Set before the wake loop, so an Awake that asks isLoaded() gets true.
    scene->m_Loaded = true;
    const auto& objects = registry.objects();
    // By index: Awake may create objects.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject* go = objects[i].get();
        if (go && go->scene() == scene && !go->transform()->parent()) go->RefreshActive(true);
    }
    op.m_Progress = 1.0f;
    op.m_Done = true;
}

void SceneSystem::EndOfFrame(int frameCount) {
    bool earlierWaiting = false; // activation keeps the order of the requests
    // By index and by copy: activation may ask for more loads.
    for (std::size_t i = 0; i < m_Queue.size(); ++i) {
        std::shared_ptr<AsyncOperation> op = m_Queue[i];
        // Runs the remaining steps and activates in one pass, without looking at earlierWaiting.
        if (op->m_Immediate) {
            for (std::size_t step = op->m_StepsDone; step < op->m_Steps.size(); ++step)
                Build(*op, step);
            Activate(*op);
            continue;
        }
        // One step per call, and activation only in a later frame: two steps begun in frame 5
        // finish in frame 6, where 6 < 6 fails, so the scene activates in frame 7 at the earliest.
        if (op->m_StepsDone < op->m_Steps.size()) {
            Build(*op, op->m_StepsDone);
            op->m_BuiltFrame = frameCount;
        } else if (!earlierWaiting && op->allowSceneActivation && op->m_BuiltFrame < frameCount) {
            Activate(*op);
        }
        // An operation held by allowSceneActivation blocks the activation of later asynchronous
        // ones, though their steps still run.
        earlierWaiting = earlierWaiting || !op->m_Done;
    }
    std::erase_if(m_Queue, [](const auto& op) { return op->m_Done; });
}

namespace {
// Looked up on each call, so no pointer to one engine's system is kept.
SceneSystem& Scenes() {
    return Engine::Current().scenes();
}
} // namespace

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    Scenes().RegisterBuilder(name, std::move(builder));
}
void SceneManager::RegisterBuilder(const std::string& name, std::vector<SceneBuilder> steps) {
    Scenes().RegisterBuilder(name, std::move(steps));
}
bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    return Scenes().LoadScene(name, mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    return Scenes().LoadSceneAsync(name, mode);
}
Scene& SceneManager::GetActiveScene() {
    return Scenes().GetActiveScene();
}
bool SceneManager::SetActiveScene(Scene& scene) {
    return Scenes().SetActiveScene(scene);
}
int SceneManager::sceneCount() {
    return Scenes().sceneCount();
}
Scene& SceneManager::GetSceneAt(int index) {
    return Scenes().GetSceneAt(index);
}
Scene* SceneManager::GetSceneByName(std::string_view name) {
    return Scenes().GetSceneByName(name);
}
void SceneManager::DontDestroyOnLoad(GameObject* object) {
    Scenes().DontDestroyOnLoad(object);
}
