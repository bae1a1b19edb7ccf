#pragma once
// The engine's render hook and the registry of what can be drawn: cameras, renderers and the sun, the
// scene's environment and the graphics quality. Installed into an engine either with a window (draws
// every camera after LateUpdate) or headless (no window, draws nothing; renderers still answer
// isVisible and the quality settings still hold). Install it before building scenes: components enabled
// before there is a world are not registered.
#include "engine/core/EngineHooks.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Image.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/WindowSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Camera;
class Engine;
class GlRenderer;
class Light;
class Renderer;
class NativeWindow;

class RenderWorld final : public IRenderHook {
public:
    ~RenderWorld() override;
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // A world with no window, handed to the engine.
    static RenderWorld& InstallHeadless(Engine& engine);
    // A world with a window and GL renderer (shaders compiled now), handed to the engine; null and
    // nothing installed when the window or its context cannot be made (the reason is logged).
    static RenderWorld* Install(Engine& engine, const WindowSettings& settings);
    // The current engine's world, or null when it has none.
    static RenderWorld* Current();

    // The engine's hook: draws the frame (and writes a screenshot if one was asked for).
    void Render() override;
    // Draws every enabled camera in depth order, reads the finished frame into `capture` if given, then
    // presents. False when headless.
    bool RenderFrame(Image* capture = nullptr);
    // Writes the next drawn frame to `path` as PNG. F12 does the same into the screenshot folder.
    void RequestScreenshot(std::string path);
    void SetScreenshotFolder(std::string folder) { m_ScreenshotFolder = std::move(folder); }
    // Drawn after the cameras every frame (replaces the previous one; null removes it).
    void SetOverlay(std::unique_ptr<IRenderOverlay> overlay) { m_Overlay = std::move(overlay); }

    bool headless() const { return !m_Window; }
    NativeWindow* window() const { return m_Window.get(); }
    // Drawable size in pixels; 1280 x 720 when headless (so cameras keep the game's aspect).
    int screenWidth() const;
    int screenHeight() const;

    GraphicsQuality& quality() { return m_Quality; }
    const GraphicsQuality& quality() const { return m_Quality; }
    RenderEnvironment& environment() { return m_Environment; }
    const RenderEnvironment& environment() const { return m_Environment; }

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return m_Cameras; }
    // Enabled renderers, in no particular order.
    const std::vector<Renderer*>& renderers() const { return m_Renderers; }
    // The first enabled light, or null.
    Light* sun() const { return m_Lights.empty() ? nullptr : m_Lights.front(); }
    // Draw calls of the last drawn frame (0 headless), for benchmarks.
    int drawCalls() const;
    // Triangles submitted in the last drawn frame, shadow map included (0 headless), for benchmarks.
    int triangles() const;
    // Changes whenever static geometry must be merged again.
    std::uint64_t staticVersion() const { return m_StaticVersion; }

    // Registration, called by the components themselves.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void StaticGeometryChanged() { ++m_StaticVersion; }
    void OverridesChanged(const Renderer& renderer);

private:
    RenderWorld();
    void WriteScreenshot(const std::string& path);
    std::string NextScreenshotName() const;

    std::unique_ptr<NativeWindow> m_Window;    // none when headless
    std::unique_ptr<GlRenderer> m_Gl;          // destroyed before the window's context
    std::unique_ptr<IRenderOverlay> m_Overlay; // destroyed before the GL renderer and the context
    GraphicsQuality m_Quality;
    RenderEnvironment m_Environment;
    std::vector<Camera*> m_Cameras;
    std::vector<Camera*> m_DrawOrder; // cameras sorted by depth, reused each frame
    std::vector<Renderer*> m_Renderers;
    std::vector<Light*> m_Lights;
    std::uint64_t m_StaticVersion = 1;
    std::string m_PendingScreenshot;      // path for the next frame, "" for none
    std::string m_ScreenshotFolder = "."; // where F12 writes
    Image m_ScreenshotImage;
};
