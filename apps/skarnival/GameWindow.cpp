#include "apps/skarnival/GameWindow.h"

#include "apps/skarnival/PlayScript.h"
#include "control/UserControl.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/storage/Storage.h"
#include "race/GameController.h"
#include "ui/LoadingScreenUI.h"
#include "ui/UiCanvasOverlay.h"

#include <filesystem>

std::unique_ptr<GameWindow> GameWindow::Open(GameWindowOptions options) {
    std::unique_ptr<GameWindow> window(new GameWindow(std::move(options)));
    if (!window->Install()) return nullptr;
    return window;
}

bool GameWindow::Install() {
    InputOptions inputOptions;
    inputOptions.useSdl = true;
    inputOptions.mobileEmulation = m_Options.mobile;
    auto input = std::make_unique<InputSystem>(InputSettings::Default(), inputOptions);
    m_Input = input.get();
    m_Engine.SetInput(std::move(input));
    WindowSettings windowSettings;
    windowSettings.resizable = m_Options.resizable;
    windowSettings.vsync = !m_Options.unpaced && !m_Options.script;
    m_World = RenderWorld::Install(m_Engine, windowSettings);
    if (!m_World) return false;
    // The UI canvases are drawn over the cameras. Should the UI's shaders not build, the game still
    // runs, without its screens.
    if (std::unique_ptr<UiCanvasOverlay> overlay = UiCanvasOverlay::Create(*m_World->window()))
        m_World->SetOverlay(std::move(overlay));
    // F12 pictures go with the player's files.
    const std::filesystem::path shots = Storage::Folder() / "Screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(shots, ignored);
    m_World->SetScreenshotFolder(shots.string());
    // Silent, without errors, where there is no sound device.
    m_Engine.SetAudio(std::make_unique<AudioSystem>());

    GameOptions::SetQualitySettings(&m_Quality);
    GameOptions::SetAudioMixer(&m_Mixer);
    // The stored options are applied once the first scene is in (ApplyOptions).
    UserControl::SetInput(&m_InputSource);
    GameController::SetLoadedQuery([] { return LoadingScreenUI::IsLoaded(); });
    if (m_Options.script) m_Options.script->Attach(*m_Input);
    m_FrameSeconds = PlayScript::FrameSeconds;
    m_LastEnd = std::chrono::steady_clock::now();
    return true;
}

void GameWindow::ApplyOptions() {
    GameOptions::OnLoadScene();
    // A level asked for on the command line is then the player's choice, stored when it differs.
    if (m_Options.quality) GameOptions::SetCurrentQuality(*m_Options.quality);
    // The quality level brings its frame-rate cap; benchmarks and scripts draw as fast as they can.
    if (m_Options.unpaced || m_Options.script) QualitySettings::SetTargetFrameRate(0);
}

GameWindow::~GameWindow() {
    GameController::SetLoadedQuery(nullptr);
    UserControl::SetInput(nullptr);
    GameOptions::SetQualitySettings(nullptr);
    GameOptions::SetAudioMixer(nullptr);
}

bool GameWindow::Step() {
    if (m_Quit || m_World->window()->closeRequested()) return false;
    if (InputScript* script = m_Options.script ? &*m_Options.script : nullptr) {
        const NativeWindow& window = *m_World->window();
        const Vector2 pixels{static_cast<float>(window.width()), static_cast<float>(window.height())};
        const std::size_t due = script->Advance(m_ScriptClock, *m_Input, pixels);
        for (std::size_t i = 0; i < due; ++i) {
            const InputScriptAction& action = script->due(i);
            if (action.kind == InputScriptAction::Kind::Screenshot) m_World->RequestScreenshot(action.file);
            if (action.kind == InputScriptAction::Kind::Quit) m_Quit = true;
        }
    }
    m_Engine.StepFrame(m_FrameSeconds);
    m_ScriptClock += PlayScript::FrameSeconds;
    const auto end = std::chrono::steady_clock::now();
    if (!m_Options.unpaced && !m_Options.script)
        m_FrameSeconds = static_cast<float>(std::chrono::duration<double>(end - m_LastEnd).count());
    m_LastEnd = end;
    return !m_Quit && !m_World->window()->closeRequested();
}
