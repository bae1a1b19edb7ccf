#pragma once
// Hands a widget's triangles to a draw list: points in the widget's own units go through its
// local-to-screen matrix, colours are multiplied by the widget's final colour, and every triangle takes
// the canvas's current clip.
#include "engine/math/Matrix4x4.h"
#include "engine/ui/UiDrawList.h"

class UiMeshWriter {
public:
    UiMeshWriter(UiDrawList& list, const Matrix4x4& toScreen, const Color& color, const Rect* clip);

    // The texture of the triangles that follow (null: plain colour).
    void SetTexture(const UiTexture* texture) { m_List.SetState(texture, m_Clip); }
    std::uint32_t Vertex(const Vector2& local, const Vector2& uv) const;
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) const { m_List.AddTriangle(a, b, c); }
    // Two triangles covering `local`, textured with `uv`.
    void Quad(const Rect& local, const Rect& uv) const;
    // Screen pixels per local unit along y (for picking a font atlas that is sharp on screen).
    float pixelsPerUnit() const;

private:
    UiDrawList& m_List;
    const Matrix4x4& m_ToScreen;
    Color m_Color;
    const Rect* m_Clip;
};
