#pragma once
// The engine: owns the clock, the objects, the scenes, the routines, the templates, the layer names and the
// default random numbers, and runs the frame:
//   input poll -> physics steps as game time needs (each: Start queue, FixedUpdate, world step,
//   notifications, WaitForFixedUpdate routines) -> Start queue, Update -> routines -> LateUpdate ->
//   destruction -> scene loads -> render -> audio.
// One engine is current at a time (the newest alive); static facades (Time, SceneManager, ...) use it.
// Headless by default: with no hooks set it simulates and draws nothing. Tests make one on the stack and
// step it by hand with StepFrame and StepPhysics.
// The parts are held by pointer, so this header stays small: include the part's own header to use it.
#include "engine/core/EngineHooks.h"

#include <memory>

class LayerTable;
class ObjectRegistry;
class Random;
class RoutineScheduler;
class SceneSystem;
class TemplateRegistry;
class TimeState;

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

    TimeState& time() { return *m_Time; }
    RoutineScheduler& routines() { return *m_Routines; }
    ObjectRegistry& objects() { return *m_Objects; }
    SceneSystem& scenes() { return *m_Scenes; }
    TemplateRegistry& templates() { return *m_Templates; }
    LayerTable& layers() { return *m_Layers; }
    Random& random() { return *m_Random; }

private:
    void FixedStep();
    void EndOfFrame();

    // Hooks first so they are destroyed last, after the objects that use them.
    std::unique_ptr<IInputHook> m_Input;
    std::unique_ptr<IPhysicsWorld> m_Physics;
    std::unique_ptr<IRenderHook> m_Renderer;
    std::unique_ptr<IAudioHook> m_Audio;
    std::unique_ptr<TimeState> m_Time;
    std::unique_ptr<LayerTable> m_Layers;
    std::unique_ptr<Random> m_Random;
    std::unique_ptr<TemplateRegistry> m_Templates;
    std::unique_ptr<RoutineScheduler> m_Routines;
    std::unique_ptr<ObjectRegistry> m_Objects;
    std::unique_ptr<SceneSystem> m_Scenes;
    Engine* m_Previous = nullptr; // the engine that was current before this one
    bool m_InFrame = false;
};
