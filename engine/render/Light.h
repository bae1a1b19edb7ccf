#pragma once
// The sun: a directional light shining along its object's forward axis. The first enabled one lights the
// scene; it casts the shadow map when the quality level has shadows and `shadows` is on.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

class RenderWorld;

class Light final : public Behaviour {
public:
    Light() = default;
    ~Light() override;

    const Color& color() const { return m_Color; }
    void SetColor(const Color& color) { m_Color = color; }
    float intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    bool shadows() const { return m_Shadows; }
    void SetShadows(bool shadows) { m_Shadows = shadows; }
    float shadowStrength() const { return m_ShadowStrength; }
    void SetShadowStrength(float strength) { m_ShadowStrength = strength; }
    // Unit direction the light travels in, world space.
    Vector3 direction() const { return transform()->forward(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    Color m_Color{1.0f, 0.96f, 0.88f, 1}; // warm daylight
    float m_Intensity = 0.85f;            // multiplier of the colour
    bool m_Shadows = true;                // casts the shadow map when the quality allows
    float m_ShadowStrength = 0.7f;        // 0 no darkening .. 1 shadowed parts get ambient only
    RenderWorld* m_World = nullptr;
};
