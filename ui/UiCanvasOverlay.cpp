/*
 * Passes each frame's canvas drawing on to the GL renderer it owns.
 */
#include "ui/UiCanvasOverlay.h"

#include "engine/render/NativeWindow.h"
#include "engine/ui/gl/UiGlRenderer.h"

std::unique_ptr<UiCanvasOverlay> UiCanvasOverlay::Create(const NativeWindow& window) {
    std::unique_ptr<UiGlRenderer> renderer = UiGlRenderer::Create(window.isEmbedded());
    if (!renderer) return nullptr;
    return std::unique_ptr<UiCanvasOverlay>(new UiCanvasOverlay(std::move(renderer)));
}

UiCanvasOverlay::UiCanvasOverlay(std::unique_ptr<UiGlRenderer> renderer) : m_Renderer(std::move(renderer)) {}

// Defined here because the header only forward-declares UiGlRenderer, and unique_ptr needs the
// complete type to delete it.
UiCanvasOverlay::~UiCanvasOverlay() = default;

void UiCanvasOverlay::DrawOverlay(int width, int height) {
    m_Renderer->DrawCanvases(width, height);
}
