#pragma once
// The engine: owns the clock, the objects, the scenes, the routines, the templates, the layer names and the
// default random numbers, and runs the frame:
//   input poll -> physics steps as game time needs (each: Start queue, FixedUpdate, world step,
//   notifications, WaitForFixedUpdate routines) -> Start queue, Update -> routines -> LateUpdate ->
//   destruction -> scene loads -> render -> audio.
// One engine is current at a time (the newest alive); static facades (Time, SceneManager, ...) use it.
// Headless by default: with no hooks set it simulates and draws nothing. Tests make one on the stack and
// step it by hand with StepFrame and StepPhysics.
#include "engine/core/Behaviour.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <memory>

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine alive now; aborts with a message when there is none.
    static Engine& Current();
    static bool HasCurrent();

    // One frame of `realSeconds` (scaled by the time scale, capped by maximumDeltaTime).
    void StepFrame(float realSeconds);
    // One physics step alone (fixedDeltaTime of game time), then the end-of-frame destruction.
    void StepPhysics();
    // True while StepFrame or StepPhysics runs.
    bool inFrame() const { return m_InFrame; }

    // Hooks of the other layers; the engine owns them and destroys them after every object.
    void SetInput(std::unique_ptr<IInputHook> input) { m_Input = std::move(input); }
    void SetPhysicsWorld(std::unique_ptr<IPhysicsWorld> world) { m_Physics = std::move(world); }
    void SetRenderer(std::unique_ptr<IRenderHook> renderer) { m_Renderer = std::move(renderer); }
    void SetAudio(std::unique_ptr<IAudioHook> audio) { m_Audio = std::move(audio); }
    IInputHook* input() const { return m_Input.get(); }
    IPhysicsWorld* physicsWorld() const { return m_Physics.get(); }
    IRenderHook* renderer() const { return m_Renderer.get(); }
    IAudioHook* audio() const { return m_Audio.get(); }

    TimeState& time() { return m_Time; }
    RoutineScheduler& routines() { return m_Routines; }
    ObjectRegistry& objects() { return m_Objects; }
    SceneSystem& scenes() { return m_Scenes; }
    TemplateRegistry& templates() { return m_Templates; }
    LayerTable& layers() { return m_Layers; }
    Random& random() { return m_Random; }

private:
    void FixedStep();
    void EndOfFrame();

    // Hooks first so they are destroyed last, after the objects that use them.
    std::unique_ptr<IInputHook> m_Input;
    std::unique_ptr<IPhysicsWorld> m_Physics;
    std::unique_ptr<IRenderHook> m_Renderer;
    std::unique_ptr<IAudioHook> m_Audio;
    TimeState m_Time;
    LayerTable m_Layers;
    Random m_Random;
    TemplateRegistry m_Templates;
    RoutineScheduler m_Routines;
    ObjectRegistry m_Objects;
    SceneSystem m_Scenes;
    Engine* m_Previous = nullptr; // the engine that was current before this one
    bool m_InFrame = false;
};
