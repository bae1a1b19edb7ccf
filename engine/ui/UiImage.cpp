/*
 * Turns an image widget into triangles: one quad over the whole rect in Simple mode, or in Filled
 * mode the polygon that ComputeFill cuts from it, drawn as a fan around its first point.
 */
#include "engine/ui/UiImage.h"

void UiImage::Populate(UiMeshWriter& writer) {
    const Rect& rect = rectTransform()->rect();
    writer.SetTexture(m_Texture);
    if (m_Type == ImageType::Simple) {
        writer.Quad(rect, {0, 0, 1, 1});
        return;
    }
    const FillShape shape = ComputeFill(rect, m_FillMethod, m_FillOrigin, m_FillAmount, m_FillClockwise);
    // Fewer than three points enclose no area, so an empty fill adds no vertices.
    if (shape.count < 3) return;
    // A point's place within the full rect is its texture coordinate, so a partial fill crops the
    // picture instead of squeezing it: with rect.x 10 and width 200, p.x 60 gives 0.25. A side of
    // zero length gives 0 and avoids the division.
    auto uvOf = [&](const Vector2& p) {
        return Vector2{rect.width > 0 ? (p.x - rect.x) / rect.width : 0,
                       rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
    };
    const std::uint32_t first = writer.Vertex(shape.points[0], uvOf(shape.points[0]));
    std::uint32_t previous = writer.Vertex(shape.points[1], uvOf(shape.points[1]));
    for (int i = 2; i < shape.count; ++i) {
        const std::uint32_t next = writer.Vertex(shape.points[i], uvOf(shape.points[i]));
        writer.Triangle(first, previous, next);
        previous = next;
    }
}
