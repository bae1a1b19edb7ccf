#pragma once
// The SDL2 window with its OpenGL 3.3 core context (GL functions through libepoxy). Resizable, F11
// toggles fullscreen, F12 asks for a screenshot, vsync where the driver allows. It watches SDL's events
// without taking them from the queue, so the input layer still polls every event.
#include "engine/render/FramePacer.h"
#include "engine/render/WindowSettings.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

class NativeWindow {
public:
    // Null (with the reason logged as an error) when no window or GL 3.3 context can be made.
    static std::unique_ptr<NativeWindow> Create(const WindowSettings& settings);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Drawable size, pixels.
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    bool fullscreen() const { return m_Fullscreen; }
    void SetFullscreen(bool fullscreen);
    void SetVSync(bool vsync);
    // True once the user closed the window.
    bool closeRequested() const { return m_CloseRequested; }
    // True once per F12 press.
    bool TakeScreenshotRequest();
    // Applies what the watched events asked for (F11) and refreshes the size.
    void Update();
    // Shows the frame and paces to `targetFrameRate` (0 or less: no pacing beyond vsync).
    void Present(int targetFrameRate);
    // True for an OpenGL ES context (the shaders then use the ES preamble).
    bool isEmbedded() const { return m_Embedded; }
    // The driver's name for what draws, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string rendererName() const;
    // Waits until every command given so far is drawn (benchmarks time drawn frames, not queued ones).
    void FinishDrawing() const;

private:
    NativeWindow() = default;
    static int Watch(void* self, SDL_Event* event);
    void RefreshSize();

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr; // SDL_GLContext
    int m_Width = 0, m_Height = 0;
    bool m_Fullscreen = false;
    bool m_ToggleFullscreen = false; // F11 seen, applied on the next Update
    bool m_ScreenshotRequested = false;
    bool m_CloseRequested = false;
    bool m_Embedded = false;
    bool m_VideoStarted = false;
    FramePacer m_Pacer;
};
