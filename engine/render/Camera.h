#pragma once
// A perspective view from its object's Transform (looking along +Z, +Y up). Cameras draw in order of
// depth; each fills its viewport rectangle of the window. The view stays in our left-handed axes; only the
// projection maps them to the GPU's clip space.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Frustum.h"

#include <cstdint>

class RenderWorld;

// Part of the window, as fractions of its width and height from the bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

enum class CameraClear {
    Sky,        // the sky gradient of the render environment
    SolidColor, // backgroundColor
    DepthOnly,  // keep what earlier cameras drew
};

class Camera final : public Behaviour {
public:
    Camera() = default;
    ~Camera() override;

    // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float metres) { m_Near = metres; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float metres) { m_Far = metres; }
    const ViewportRect& rect() const { return m_Rect; }
    void SetRect(const ViewportRect& rect) { m_Rect = rect; }
    int depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }
    std::uint32_t cullingMask() const { return m_CullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_CullingMask = mask; }
    CameraClear clear() const { return m_Clear; }
    void SetClear(CameraClear clear) { m_Clear = clear; }
    const Color& backgroundColor() const { return m_Background; }
    void SetBackgroundColor(const Color& color) { m_Background = color; }

    // Width over height of the viewport: from the window when there is one, else 16:9.
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    Frustum frustum() const { return Frustum(viewProjectionMatrix()); }
    // Viewport position of a world point: x, y in 0..1 from the bottom left, z the distance ahead in m.
    Vector3 WorldToViewportPoint(const Vector3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    float m_FieldOfView = 60; // vertical, degrees
    float m_Near = 0.3f;      // m
    float m_Far = 1000;       // m
    ViewportRect m_Rect;
    int m_Depth = 0;                           // lower draws first
    std::uint32_t m_CullingMask = 0xFFFFFFFFu; // layers this camera sees
    CameraClear m_Clear = CameraClear::Sky;
    Color m_Background{0.2f, 0.3f, 0.45f, 1};
    RenderWorld* m_World = nullptr;
};
