#pragma once
// The game in its window: the engine with input, the render world and its UI overlay, sound, the
// quality and mixer links of the options, the player's input source, F12 screenshots into the player's
// Screenshots folder, and an optional play script replayed through the input. One Step is one frame:
// at the wall clock's pace, or a fixed 1/60 s while a script runs or frames are drawn unpaced.
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "playerdata/GameOptions.h"
#include "ui/EngineAudioMixer.h"
#include "ui/EngineInputSource.h"
#include "ui/RenderQualitySettings.h"

#include <chrono>
#include <memory>
#include <optional>

class InputSystem;
class RenderWorld;

struct GameWindowOptions {
    bool mobile = false;               // play as on a phone
    std::optional<int> quality;        // graphics level to store and use
    bool unpaced = false;              // no vsync, no frame-rate cap, fixed frame time
    bool resizable = true;             // the benchmark keeps its 1280x720
    std::optional<InputScript> script; // timed input to replay
};

class GameWindow {
public:
    // Null (the reason logged) when the window or its GL context cannot be made.
    static std::unique_ptr<GameWindow> Open(GameWindowOptions options);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    Engine& engine() { return m_Engine; }
    RenderWorld& world() { return *m_World; }
    InputSystem& input() { return *m_Input; }

    // Once the first scene is in: applies the stored options (GameOptions::OnLoadScene) and a quality
    // level asked for, keeping an unpaced window unpaced.
    void ApplyOptions();
    // One frame: the script's actions that are due, then the engine's frame. False once the game should
    // end: the window was closed, the application asked to quit, or the script said quit.
    bool Step();
    // The script has run out of actions (a script that never quits ends the game then).
    bool scriptFinished() const { return m_Options.script && m_Options.script->finished(); }

private:
    explicit GameWindow(GameWindowOptions options) : m_Options(std::move(options)) {}
    bool Install();

    GameWindowOptions m_Options;
    Engine m_Engine;
    InputSystem* m_Input = nullptr; // owned by the engine
    RenderWorld* m_World = nullptr; // owned by the engine
    RenderQualitySettings m_Quality;
    EngineAudioMixer m_Mixer;
    EngineInputSource m_InputSource;
    double m_ScriptClock = 0; // s of game frames since the first
    bool m_Quit = false;      // the script said quit
    std::chrono::steady_clock::time_point m_LastEnd;
    float m_FrameSeconds;
};
