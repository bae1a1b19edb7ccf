#pragma once
// The engine's objects and behaviours in creation order, the lifecycle calls made on them, the start queue
// and the end-of-frame destruction. Lists are compacted only between passes, so the per-step loops neither
// copy nor allocate. Each pass (Update, LateUpdate, FixedUpdate) walks its own list, from which a behaviour
// whose class leaves that hook empty drops out after its first call.
#include "engine/core/HookPass.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Behaviour;
class Component;
class GameObject;
class RoutineScheduler;
class Scene;

class ObjectRegistry {
public:
    // The current engine's registry.
    static ObjectRegistry& Current();

    explicit ObjectRegistry(RoutineScheduler& routines);
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    GameObject* Create(std::string name, Scene& scene);
    // Every object in creation order; destroyed ones leave a null slot until the end of the frame.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_Objects; }

    // Lifecycle steps, used by GameObject and Behaviour.
    void Register(Behaviour& behaviour);
    void Wake(Behaviour& behaviour); // Awake if it has not run, then OnEnable if enabled
    // OnDisable if it was enabled; on deactivation and destruction its routines stop too.
    void Sleep(Behaviour& behaviour, bool stopRoutines);

    // Frame loop passes.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Destroys what was asked for and is due at game time `now`, then compacts the lists.
    void EndOfFrame(double now);

    void RequestDestroy(Object& object, double at);
    void DestroyImmediate(Object& object);
    void DestroySceneObjects(const Scene& scene);
    void DestroyAll();

    std::uint64_t NextTransformStamp() { return ++m_TransformStamp; }

private:
    struct DestroyRequest {
        Object* object;
        std::shared_ptr<const LifeToken> life;
        double at; // game time, s
    };
    void DestroyObject(GameObject& root);
    void DestroyComponent(Component& component);
    void Unregister(Behaviour& behaviour);
    void Compact();
    void RunPass(HookPass pass, void (Behaviour::*hook)());

    RoutineScheduler& m_Routines;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Behaviour*> m_Behaviours; // creation order; null where destroyed
    // Per pass, in creation order, the behaviours that may override its hook; null where removed.
    std::vector<Behaviour*> m_Passes[HookPassCount];
    std::vector<Behaviour*> m_StartQueue;
    std::vector<DestroyRequest> m_DestroyRequests;
    std::vector<DestroyRequest> m_DueRequests; // reused each frame
    std::uint64_t m_TransformStamp = 1;
    bool m_Holes = false;
};
