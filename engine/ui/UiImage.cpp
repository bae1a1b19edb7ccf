/*
 * Draws a sprite into the widget's rect as a plain quad, as nine slices or as a partly filled
 * shape. Populate takes the rect from DrawnRect, which may shrink it to keep the sprite's aspect,
 * sets the texture and then picks the path by image type; a Sliced image whose sprite has no
 * slices falls back to the plain quad.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

void UiImage::SetSprite(const UiSprite* sprite) {
    // The sprite is copied, so later changes to the caller's object don't show here; null resets
    // to a default one.
    m_Sprite = sprite ? *sprite : UiSprite{};
    if (m_Sprite.sliced() && m_Type == ImageType::Simple) m_Type = ImageType::Sliced;
}

Rect UiImage::DrawnRect() const {
    const Rect& rect = rectTransform()->rect();
    if (!m_PreserveAspect || !m_Sprite.texture || m_Sprite.size.x <= 0 || m_Sprite.size.y <= 0) return rect;
    // The smaller ratio makes the whole sprite fit: 50 x 50 in a 200 x 100 rect scales by 2 and is
    // centred with 50 free left and right.
    const float scale = std::min(rect.width / m_Sprite.size.x, rect.height / m_Sprite.size.y);
    const Vector2 size = m_Sprite.size * scale;
    const Vector2 c = rect.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

// Nine quads: the corners keep the sprite's border size (shrunk evenly when the rect is too small for
// them), the edges stretch one way and the middle both.
void UiImage::PopulateSliced(UiMeshWriter& writer, const Rect& rect) const {
    const UiSprite& s = m_Sprite;
    float left = s.border[0], bottom = s.border[1], right = s.border[2], top = s.border[3];
    if (s.roundEnds) left = bottom = right = top = std::min(rect.width, rect.height) * 0.5f;
    // One factor serves both axes so corners keep their proportions: borders of 20 + 20 in a rect
    // 30 wide give 0.75, hence 15 each and an empty middle column, skipped below.
    const float fit = std::min({1.0f, left + right > 0 ? rect.width / (left + right) : 1.0f,
                                bottom + top > 0 ? rect.height / (bottom + top) : 1.0f});
    const float xs[4] = {rect.xMin(), rect.xMin() + left * fit, rect.xMax() - right * fit, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom * fit, rect.yMax() - top * fit, rect.yMax()};
    const float du = s.uv.width / s.size.x, dv = s.uv.height / s.size.y;
    // Texture cuts use the sprite's own border, not the shrunk or rounded one, so each slice shows
    // the same part of the sprite at any size.
    const float us[4] = {s.uv.xMin(), s.uv.xMin() + s.border[0] * du, s.uv.xMax() - s.border[2] * du,
                         s.uv.xMax()};
    const float vs[4] = {s.uv.yMin(), s.uv.yMin() + s.border[1] * dv, s.uv.yMax() - s.border[3] * dv,
                         s.uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            writer.Quad(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                        Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
}

void UiImage::Populate(UiMeshWriter& writer) {
    const Rect rect = DrawnRect();
    writer.SetTexture(m_Sprite.texture);
    if (m_Type == ImageType::Sliced && m_Sprite.sliced()) {
        PopulateSliced(writer, rect);
        return;
    }
    if (m_Type != ImageType::Filled) {
        writer.Quad(rect, m_Sprite.uv);
        return;
    }
    const FillShape shape = ComputeFill(rect, m_FillMethod, m_FillOrigin, m_FillAmount, m_FillClockwise);
    if (shape.count < 3) return;
    const Rect& uv = m_Sprite.uv;
    // Maps a point by its fraction of the rect, so a partial fill uncovers the sprite instead of
    // squeezing it.
    auto uvOf = [&](const Vector2& p) {
        return Vector2{uv.x + (rect.width > 0 ? (p.x - rect.x) / rect.width : 0) * uv.width,
                       uv.y + (rect.height > 0 ? (p.y - rect.y) / rect.height : 0) * uv.height};
    };
    // A fan around the first point: five points give triangles 0-1-2, 0-2-3 and 0-3-4.
    const std::uint32_t first = writer.Vertex(shape.points[0], uvOf(shape.points[0]));
    std::uint32_t previous = writer.Vertex(shape.points[1], uvOf(shape.points[1]));
    for (int i = 2; i < shape.count; ++i) {
        const std::uint32_t next = writer.Vertex(shape.points[i], uvOf(shape.points[i]));
        writer.Triangle(first, previous, next);
        previous = next;
    }
}
