/*
 * Opens an SDL window with its GL context and turns window events into state the frame loop can
 * collect. The event watch only raises flags: Update applies the fullscreen toggle,
 * TakeScreenshotRequest hands over the screenshot flag, and the close flag stays set once raised.
 * Present swaps buffers before it paces. The GL calls here need the context that Create makes.
 */
#include "engine/render/NativeWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

std::unique_ptr<NativeWindow> NativeWindow::Create(const WindowSettings& settings) {
    // Owned from the start, so each early return below runs the destructor, which releases just
    // what had been made by then.
    std::unique_ptr<NativeWindow> window(new NativeWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Video could not start: ") + SDL_GetError());
        return nullptr;
    }
    window->m_VideoStarted = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.embedded ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.embedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Below 2 samples means no multisampling and 4 is the ceiling: 1 gives 0, 3 stays 3, 8 becomes
    // 4.
    const int msaa = settings.msaa >= 2 ? std::min(settings.msaa, 4) : 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaa ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaa);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->m_Window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window->m_Window) {
        Log::Error(std::string("NativeWindow could not open: ") + SDL_GetError());
        return nullptr;
    }
    window->m_Context = SDL_GL_CreateContext(window->m_Window);
    if (!window->m_Context) {
        Log::Error(std::string(settings.embedded ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                   " context could not be made: " + SDL_GetError());
        return nullptr;
    }
    // Asks the context that was actually made, not the settings; it must be current by now, which
    // SDL_GL_CreateContext sees to.
    window->m_Embedded = !epoxy_is_desktop_gl();
    window->m_Fullscreen = settings.fullscreen;
    window->SetVSync(settings.vsync);
    window->RefreshSize();
    // SDL keeps this raw pointer. The object lives on the heap, so its address holds when the
    // unique_ptr is moved, and the destructor withdraws it.
    SDL_AddEventWatch(&NativeWindow::Watch, window.get());
    Log::Info(std::string("Graphics: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

NativeWindow::~NativeWindow() {
    // The watch goes first so that no event reaches an object being torn down; the context then
    // goes before its window, and the video subsystem last.
    SDL_DelEventWatch(&NativeWindow::Watch, this);
    if (m_Context) SDL_GL_DeleteContext(m_Context);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int NativeWindow::Watch(void* self, SDL_Event* event) {
    auto* window = static_cast<NativeWindow*>(self);
    if (event->type == SDL_QUIT) window->m_CloseRequested = true;
    // Key repeats are skipped, so holding F11 toggles once instead of flickering between modes.
    if (event->type == SDL_KEYDOWN && !event->key.repeat) {
        if (event->key.keysym.sym == SDLK_F11) window->m_ToggleFullscreen = true;
        if (event->key.keysym.sym == SDLK_F12) window->m_ScreenshotRequested = true;
    }
    // SDL ignores the result of an event watch, so 0 does not drop the event.
    return 0;
}

void NativeWindow::SetFullscreen(bool fullscreen) {
    // The flag follows only a successful switch, so after a refusal the next F11 tries the same
    // mode again.
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        m_Fullscreen = fullscreen;
    RefreshSize();
}

void NativeWindow::SetVSync(bool vsync) {
    // Some drivers (a virtual X server) refuse an interval; that only means no vsync.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) Log::Info("Vsync is not available here");
}

bool NativeWindow::TakeScreenshotRequest() {
    // Reading clears the request, so several presses between two calls yield one screenshot.
    bool requested = m_ScreenshotRequested;
    m_ScreenshotRequested = false;
    return requested;
}

void NativeWindow::Update() {
    if (m_ToggleFullscreen) {
        m_ToggleFullscreen = false;
        SetFullscreen(!m_Fullscreen);
    }
    RefreshSize();
}

void NativeWindow::RefreshSize() {
    // Pixels, not window units: with high DPI at scale 2, a 1280x720 window reports 2560x1440.
    SDL_GL_GetDrawableSize(m_Window, &m_Width, &m_Height);
}

void NativeWindow::Present(int targetFrameRate) {
    SDL_GL_SwapWindow(m_Window);
    m_Pacer.Wait(targetFrameRate);
}

std::string NativeWindow::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "?";
}

void NativeWindow::FinishDrawing() const {
    glFinish();
}
