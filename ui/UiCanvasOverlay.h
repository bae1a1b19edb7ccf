#pragma once
// The render world's overlay for a game with a window: draws every active UI canvas (on-screen controls,
// later the HUD and menus) over the cameras each frame with the UI layer's GL renderer.
#include "engine/render/RenderOverlay.h"

#include <memory>

class UiGlRenderer;
class NativeWindow;

class UiCanvasOverlay final : public IRenderOverlay {
public:
    // Builds the UI renderer for the window's context (GL 3.3 or ES 3.0); null, with the shader log as an
    // error, when its program does not build. The context must be current.
    static std::unique_ptr<UiCanvasOverlay> Create(const NativeWindow& window);
    ~UiCanvasOverlay() override;

    void DrawOverlay(int width, int height) override;

private:
    explicit UiCanvasOverlay(std::unique_ptr<UiGlRenderer> renderer);

    std::unique_ptr<UiGlRenderer> m_Renderer;
};
