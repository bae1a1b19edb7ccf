/*
 * Keeps the lists of enabled renderers, cameras and lights and turns them into frames. A
 * registered component points back to its world, and Add and Remove test that pointer, so repeated
 * calls do nothing. Render picks up a screenshot request and hands over to RenderFrame, which
 * updates the window, draws the cameras and then the overlay, reads pixels back and presents.
 * Without a window the lists still work but nothing is drawn.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <ctime>

RenderWorld::RenderWorld() = default;

RenderWorld::~RenderWorld() {
    // Components that outlive their world (the hook replaced) must not call back into it.
    for (Renderer* r : m_Renderers)
        r->m_World = nullptr;
    for (Camera* c : m_Cameras)
        c->m_World = nullptr;
    for (Light* l : m_Lights)
        l->m_World = nullptr;
    m_Gl.reset();
}

RenderWorld& RenderWorld::InstallHeadless(Engine& engine) {
    auto world = std::unique_ptr<RenderWorld>(new RenderWorld());
    RenderWorld& installed = *world;
    engine.SetRenderer(std::move(world));
    return installed;
}

// The window comes first because the GL renderer needs its context. An early return frees what was
// built and leaves the engine's hook as it was.
RenderWorld* RenderWorld::Install(Engine& engine, const WindowSettings& settings) {
    auto window = NativeWindow::Create(settings);
    if (!window) return nullptr;
    auto gl = GlRenderer::Create(window->isEmbedded());
    if (!gl) return nullptr;
    auto world = std::unique_ptr<RenderWorld>(new RenderWorld());
    world->m_Window = std::move(window);
    world->m_Gl = std::move(gl);
    RenderWorld* installed = world.get();
    engine.SetRenderer(std::move(world));
    return installed;
}

// The cast gives null when the engine's hook is none or of another kind.
RenderWorld* RenderWorld::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    return dynamic_cast<RenderWorld*>(Engine::Current().renderer());
}

int RenderWorld::screenWidth() const {
    return m_Window ? m_Window->width() : 1280;
}
int RenderWorld::screenHeight() const {
    return m_Window ? m_Window->height() : 720;
}

int RenderWorld::drawCalls() const {
    return m_Gl ? m_Gl->drawCalls() : 0;
}
int RenderWorld::triangles() const {
    return m_Gl ? m_Gl->triangles() : 0;
}

void RenderWorld::Render() {
    if (!m_Window) return;
    // A path already set by RequestScreenshot wins over the generated name.
    if (m_Window->TakeScreenshotRequest() && m_PendingScreenshot.empty())
        m_PendingScreenshot = NextScreenshotName();
    RenderFrame(nullptr);
}

bool RenderWorld::RenderFrame(Image* capture) {
    if (!m_Window) return false;
    m_Window->Update();
    // Few cameras: an insertion sort keeps the frame free of allocations.
    m_DrawOrder.assign(m_Cameras.begin(), m_Cameras.end());
    // Lowest depth is drawn first: 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2. The strict comparison
    // leaves cameras of equal depth in the order they were enabled.
    for (std::size_t i = 1; i < m_DrawOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && m_DrawOrder[j - 1]->depth() > m_DrawOrder[j]->depth(); --j)
            std::swap(m_DrawOrder[j - 1], m_DrawOrder[j]);

    m_Gl->BeginFrame(*this);
    for (const Camera* camera : m_DrawOrder)
        m_Gl->DrawCamera(*camera, *this);
    if (m_Overlay) m_Overlay->DrawOverlay(screenWidth(), screenHeight());
    // Pixels are read after the overlay, so the image includes it, and before Present, since a
    // swap may leave the back buffer undefined. Clearing the path limits a request to one frame.
    if (!m_PendingScreenshot.empty()) {
        WriteScreenshot(m_PendingScreenshot);
        m_PendingScreenshot.clear();
    }
    if (capture) m_Gl->ReadPixels(screenWidth(), screenHeight(), *capture);
    m_Window->Present(m_Quality.targetFrameRate());
    m_Gl->FrameShown();
    return true;
}

void RenderWorld::RequestScreenshot(std::string path) {
    m_PendingScreenshot = std::move(path);
}

void RenderWorld::WriteScreenshot(const std::string& path) {
    m_Gl->ReadPixels(screenWidth(), screenHeight(), m_ScreenshotImage);
    m_ScreenshotImage.WritePng(path);
}

std::string RenderWorld::NextScreenshotName() const {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return m_ScreenshotFolder + "/Screenshot-" + stamp + ".png";
}

namespace {
bool IsStatic(const Renderer& renderer) {
    const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer);
    return mesh && mesh->isStatic();
}
} // namespace

void RenderWorld::Add(Renderer& renderer) {
    if (renderer.m_World) return;
    renderer.m_World = this;
    renderer.m_WorldIndex = static_cast<int>(m_Renderers.size());
    m_Renderers.push_back(&renderer);
    if (IsStatic(renderer)) StaticGeometryChanged();
}

void RenderWorld::Remove(Renderer& renderer) {
    if (renderer.m_World != this) return;
    const auto index = static_cast<std::size_t>(renderer.m_WorldIndex);
    // The last renderer fills the gap, so removal needs no search: taking slot 1 of four moves
    // slot 3 there. When the removed one is itself last, it briefly gets its own index back, so
    // the reset to -1 must come afterwards.
    m_Renderers[index] = m_Renderers.back();
    m_Renderers[index]->m_WorldIndex = static_cast<int>(index);
    m_Renderers.pop_back();
    renderer.m_World = nullptr;
    renderer.m_WorldIndex = -1;
    if (IsStatic(renderer)) StaticGeometryChanged();
}

void RenderWorld::OverridesChanged(const Renderer& renderer) {
    if (IsStatic(renderer)) StaticGeometryChanged();
}

void RenderWorld::Add(Camera& camera) {
    if (camera.m_World) return;
    camera.m_World = this;
    m_Cameras.push_back(&camera);
}

void RenderWorld::Remove(Camera& camera) {
    if (camera.m_World != this) return;
    // Erasing keeps the order, which decides between cameras of equal depth.
    m_Cameras.erase(std::find(m_Cameras.begin(), m_Cameras.end(), &camera));
    camera.m_World = nullptr;
}

void RenderWorld::Add(Light& light) {
    if (light.m_World) return;
    light.m_World = this;
    m_Lights.push_back(&light);
}

void RenderWorld::Remove(Light& light) {
    if (light.m_World != this) return;
    // Order matters here too: sun() is the front light, so the next one enabled takes over.
    m_Lights.erase(std::find(m_Lights.begin(), m_Lights.end(), &light));
    light.m_World = nullptr;
}
