#pragma once
// Base of everything drawn: mesh renderers, particle systems, trails and lines. Registers with the
// engine's render world while enabled, answers whether some camera sees it (CPU frustum test, so it works
// headless too) and carries the per-object material overrides "_Color" and "_Smoothness".
#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

#include <memory>
#include <string_view>

class RenderWorld;

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Seen by at least one enabled camera whose culling mask holds this object's layer (computed on
    // request from the cameras' current frusta). False while disabled or without a render world.
    bool isVisible() const;
    // World-space box around what this renderer draws.
    virtual Bounds bounds() const = 0;

    const std::shared_ptr<Material>& sharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

    // Per-object overrides by property name: "_Color" (SetColor) and "_Smoothness" (SetFloat). Other
    // names are refused with a warning. The shared material is not touched.
    void SetColor(std::string_view property, const Color& value);
    void SetFloat(std::string_view property, float value);
    void ClearOverrides();
    // The values drawn: the override if set, else the shared material's (white and 0.3 without one).
    Color color() const;
    float smoothness() const;

    // How solid a mesh is drawn: 1 opaque, less shows what is behind it (a car between the camera and
    // what it follows), 0 not drawn. Limited to 0..1. Shadows are cast either way; merged static
    // scenery is always solid.
    float opacity() const { return m_Opacity; }
    void SetOpacity(float opacity);

    bool castShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }

protected:
    Renderer();
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    std::shared_ptr<Material> m_Material;
    Color m_ColorOverride;          // "_Color" when m_HasColor
    float m_SmoothnessOverride = 0; // "_Smoothness" when m_HasSmoothness
    bool m_HasColor = false;
    bool m_HasSmoothness = false;
    bool m_CastShadows = true;
    float m_Opacity = 1;
    RenderWorld* m_World = nullptr; // where it is registered while enabled
    int m_WorldIndex = -1;          // slot in the world's list
};
