/*
 * Transforms widget-local points to screen pixels and appends them, all in one colour, to a draw
 * list. The list, matrix and clip rect are not copied, so they must outlive the writer.
 */
#include "engine/ui/UiMeshWriter.h"

UiMeshWriter::UiMeshWriter(UiDrawList& list, const Matrix4x4& toScreen, const Color& color, const Rect* clip)
    : m_List(list), m_ToScreen(toScreen), m_Color(color), m_Clip(clip) {
    // Starts without a texture, so one set by an earlier writer on the same list does not carry
    // over.
    m_List.SetState(nullptr, m_Clip);
}

std::uint32_t UiMeshWriter::Vertex(const Vector2& local, const Vector2& uv) const {
    const Vector3 p = m_ToScreen.MultiplyPoint({local.x, local.y, 0});
    return m_List.AddVertex({p.x, p.y}, uv, m_Color);
}

void UiMeshWriter::Quad(const Rect& local, const Rect& uv) const {
    const std::uint32_t a = Vertex(local.min(), uv.min());
    const std::uint32_t b = Vertex({local.xMin(), local.yMax()}, {uv.xMin(), uv.yMax()});
    const std::uint32_t c = Vertex({local.xMax(), local.yMax()}, {uv.xMax(), uv.yMax()});
    const std::uint32_t d = Vertex({local.xMax(), local.yMin()}, {uv.xMax(), uv.yMin()});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

float UiMeshWriter::pixelsPerUnit() const {
    // A vector ignores the matrix's translation, so only the scale along y counts.
    return m_ToScreen.MultiplyVector({0, 1, 0}).magnitude();
}
