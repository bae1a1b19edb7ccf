/*
 * Ties a renderer's enabled state to its place in the render world and resolves what it is drawn
 * with. Enabling registers it with the current world, whose camera list isVisible then searches.
 * Overrides are values with a flag each, read ahead of the shared material, and changing them
 * notifies the world.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

Renderer::Renderer() = default;

Renderer::~Renderer() {
    if (m_World) m_World->Remove(*this);
}

void Renderer::OnEnable() {
    if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void Renderer::OnDisable() {
    // Leaves the world it joined, which need not be the current one any more.
    if (m_World) m_World->Remove(*this);
}

bool Renderer::isVisible() const {
    if (!m_World) return false;
    const Bounds box = bounds();
    // Layer 3 gives mask bit 8; the shift needs a layer from 0 to 31.
    const std::uint32_t layerBit = 1u << static_cast<unsigned>(gameObject()->layer());
    for (const Camera* camera : m_World->cameras())
        if ((camera->cullingMask() & layerBit) && camera->frustum().Intersects(box)) return true;
    return false;
}

void Renderer::SetColor(std::string_view property, const Color& value) {
    if (property != "_Color") {
        Log::Warning("Unknown colour property " + std::string(property));
        return;
    }
    m_ColorOverride = value;
    m_HasColor = true;
    if (m_World) m_World->OverridesChanged(*this);
}

void Renderer::SetFloat(std::string_view property, float value) {
    if (property != "_Smoothness") {
        Log::Warning("Unknown float property " + std::string(property));
        return;
    }
    m_SmoothnessOverride = value;
    m_HasSmoothness = true;
    if (m_World) m_World->OverridesChanged(*this);
}

void Renderer::SetOpacity(float opacity) {
    // NaN would pass through clamp unchanged, so it is caught first and counts as opaque.
    m_Opacity = std::isnan(opacity) ? 1.0f : std::clamp(opacity, 0.0f, 1.0f);
}

void Renderer::ClearOverrides() {
    m_HasColor = false;
    m_HasSmoothness = false;
    if (m_World) m_World->OverridesChanged(*this);
}

Color Renderer::color() const {
    if (m_HasColor) return m_ColorOverride;
    return m_Material ? m_Material->color : Color::white();
}

float Renderer::smoothness() const {
    if (m_HasSmoothness) return m_SmoothnessOverride;
    return m_Material ? m_Material->smoothness : Material{}.smoothness;
}
