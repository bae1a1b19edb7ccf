#pragma once
// The sun's depth map: an orthographic view along the light around the camera, snapped to whole texels so
// shadow edges do not crawl when the camera moves.
#include "engine/math/Matrix4x4.h"

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the depth texture when the resolution changes (a quality change, never mid-race).
    void Ensure(int resolution);
    // Binds the map as the target and clears it.
    void Begin() const;
    unsigned texture() const { return m_Texture; }

    // View-projection of the light covering a sphere of `radius` (m) around `center`.
    static Matrix4x4 LightViewProjection(const Vector3& lightDirection, const Vector3& center, float radius,
                                         int resolution);
    // From clip space to the map's texture space, depth included, with a small bias against acne.
    static Matrix4x4 TextureMatrix(const Matrix4x4& lightViewProjection);

private:
    unsigned m_Framebuffer = 0, m_Texture = 0;
    int m_Resolution = 0;
};
