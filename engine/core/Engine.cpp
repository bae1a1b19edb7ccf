/*
 * Drives the frame and tracks which engine is current. StepFrame advances the game clock first and
 * lets FixedStep bring the physics clock up to it, while StepPhysics runs one step and then pulls
 * the game clock along. Each engine remembers the one it replaced, and its destructor puts that
 * one back.
 */
#include "engine/core/Engine.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// The one engine static facades reach; owned by whoever made the engine.
Engine* g_Current = nullptr;
// Physics steps are due when the game clock reaches them, give or take the rounding of summed frames.
constexpr double kStepSlack = 1e-7;
} // namespace

// Members are built in the header's declaration order: the scheduler takes *m_Time and the
// registry takes *m_Routines, so those two must stay declared earlier.
Engine::Engine()
    : m_Time(std::make_unique<TimeState>()), m_Layers(std::make_unique<LayerTable>()),
      m_Random(std::make_unique<Random>()), m_Templates(std::make_unique<TemplateRegistry>()),
      m_Routines(std::make_unique<RoutineScheduler>(*m_Time)),
      m_Objects(std::make_unique<ObjectRegistry>(*m_Routines)), m_Scenes(std::make_unique<SceneSystem>()),
      m_Previous(g_Current) {
    g_Current = this;
}

Engine::~Engine() {
    // Objects first (their OnDestroy may still use the engine), then routines nobody owns.
    m_Objects->DestroyAll();
    m_Routines->StopAll(nullptr);
    if (g_Current != this) Log::Error("Engines must be destroyed in the reverse order of their creation");
    g_Current = m_Previous;
}

Engine& Engine::Current() {
    if (!g_Current) {
        std::fputs("fatal: no engine is running\n", stderr);
        std::abort();
    }
    return *g_Current;
}

bool Engine::HasCurrent() {
    return g_Current != nullptr;
}

void Engine::StepFrame(float realSeconds) {
    m_InFrame = true;
    TimeState& t = *m_Time;
    const float real = std::max(0.0f, realSeconds);
    ++t.m_FrameCount;
    t.m_UnscaledDeltaTime = real;
    t.m_UnscaledTime += real;
    // The cap applies before the scale: with a cap of 0.1 and a scale of 0.5, a 0.4 s frame adds
    // 0.05 s of game time but 0.4 s of unscaled time.
    t.m_DeltaTime = std::min(real, t.m_MaximumDeltaTime) * t.m_TimeScale;
    t.m_Time += t.m_DeltaTime;

    if (m_Input) m_Input->Poll();
    // With steps of 0.02 and both clocks at zero, a 0.05 s frame runs two steps and leaves 0.01 s
    // for later frames.
    while (t.m_FixedTime + t.m_FixedDeltaTime <= t.m_Time + kStepSlack)
        FixedStep();
    // Needed besides the call in FixedStep, because a short frame may run no physics step at all.
    m_Objects->RunStarts();
    m_Objects->RunUpdate();
    m_Routines->ResumeFrameWaits();
    m_Objects->RunLateUpdate();
    EndOfFrame();
    if (m_Renderer) m_Renderer->Render();
    if (m_Audio) m_Audio->Update(real);
    m_InFrame = false;
}

void Engine::StepPhysics() {
    m_InFrame = true;
    FixedStep();
    m_Time->m_Time = std::max(m_Time->m_Time, m_Time->m_FixedTime);
    EndOfFrame();
    m_InFrame = false;
}

void Engine::FixedStep() {
    TimeState& t = *m_Time;
    t.m_InFixedTimeStep = true;
    t.m_FixedTime += t.m_FixedDeltaTime;
    m_Objects->RunStarts();
    m_Objects->RunFixedUpdate();
    if (m_Physics) {
        m_Physics->Step(t.m_FixedDeltaTime);
        m_Physics->DeliverNotifications();
    }
    m_Routines->ResumeFixedWaits();
    t.m_InFixedTimeStep = false;
}

void Engine::EndOfFrame() {
    m_Objects->EndOfFrame(m_Time->m_Time);
    m_Scenes->EndOfFrame(m_Time->m_FrameCount);
}
