#pragma once
// The sun's depth map: an orthographic view along the light around the camera, snapped to whole texels so
// shadow edges do not crawl when the camera moves.
#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/PixelRect.h"

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the depth texture when the resolution changes (a quality change, never mid-race);
    // `soft`: look-ups filter between the four nearest texels, else they read the nearest one.
    void Ensure(int resolution, bool soft);
    // Binds the map as the target for casters within `drawn` and clears only what needs it: what the
    // last frame drew and `drawn`; the rest of the map is still clear. Clearing a whole map of 16-bit
    // texels costs a software renderer more than drawing the cars into it.
    void Begin(const PixelRect& drawn);
    int resolution() const { return m_Resolution; }
    unsigned texture() const { return m_Texture; }

    // View-projection of the light covering a sphere of `radius` (m) around `center`.
    static Matrix4x4 LightViewProjection(const Vector3& lightDirection, const Vector3& center, float radius,
                                         int resolution);
    // From clip space to the map's texture space, depth included, with a small bias against acne.
    static Matrix4x4 TextureMatrix(const Matrix4x4& lightViewProjection);

private:
    void SetFilter(bool soft);

    unsigned m_Framebuffer = 0, m_Texture = 0;
    int m_Resolution = 0;
    bool m_Soft = false;
    PixelRect m_Dirty; // texels that may hold depth other than the clear value
};
