/*
 * Turns a string into one textured quad per visible letter. The setters only mark the cached
 * layout stale, and only when a value really changes; layout() rebuilds it on the next request.
 * Populate then places the lines inside the rect by the alignment and takes the letter shapes from
 * a font atlas, scaling its pixel boxes to the units of the layout.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"

Text::Text() : m_Font(&Font::Regular()) {}

void Text::SetText(std::string_view text) {
    if (m_Text == text) return;
    m_Text.assign(text);
    Invalidate();
}

void Text::SetFont(Font& font) {
    if (m_Font == &font) return;
    m_Font = &font;
    Invalidate();
}

void Text::SetFontSize(float size) {
    if (m_FontSize == size) return;
    m_FontSize = size;
    Invalidate();
}

void Text::SetWrap(bool wrap) {
    if (m_Wrap == wrap) return;
    m_Wrap = wrap;
    Invalidate();
}

void Text::SetLineSpacing(float spacing) {
    if (m_LineSpacing == spacing) return;
    m_LineSpacing = spacing;
    Invalidate();
}

float Text::preferredWidth() const {
    return TextLayout::MeasureWidth(*m_Font, m_Text, m_FontSize);
}

float Text::preferredHeight() {
    return layout().height();
}

const TextLayout& Text::layout() {
    const float width = rectTransform()->rect().width;
    // Unwrapped lines don't depend on the rect, so a resize rebuilds wrapped text only. SetWrap
    // invalidates too, so a width recorded while unwrapped is not reused for wrapped lines.
    if (!m_LayoutValid || (m_Wrap && width != m_LayoutWidth)) {
        m_Layout.Build(*m_Font, m_Text, m_FontSize, m_Wrap ? width : 0, m_LineSpacing);
        m_LayoutValid = true;
        m_LayoutWidth = width;
    }
    return m_Layout;
}

void Text::Populate(UiMeshWriter& writer) {
    const TextLayout& laid = layout();
    if (laid.glyphs().empty()) return;
    const Rect& rect = rectTransform()->rect();
    FontAtlas& atlas = m_Font->AtlasFor(m_FontSize * writer.pixelsPerUnit());
    atlas.Include(laid); // a letter this size has not drawn before joins the atlas
    // Dividing by the size the atlas really has keeps letters at the font size: size 30 from a
    // 60-pixel atlas gives 0.5, so a 24-pixel box is drawn 12 units wide.
    const float scale = m_FontSize / static_cast<float>(atlas.pixelSize());
    writer.SetTexture(&atlas.texture());

    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    const int column = static_cast<int>(m_Alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(m_Alignment) / 3;    // 0 upper, 1 middle, 2 lower
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.center().y + laid.height() * 0.5f
                                 : rect.yMin() + laid.height();
    float baseline = top - m_Font->Ascent(m_FontSize);
    for (const TextLayout::Line& line : laid.lines()) {
        const float left = column == 0   ? rect.xMin()
                           : column == 1 ? rect.center().x - line.width * 0.5f
                                         : rect.xMax() - line.width;
        for (int i = line.first; i < line.first + line.count; ++i) {
            const TextLayout::Glyph& g = laid.glyphs()[static_cast<std::size_t>(i)];
            if (g.codepoint == U' ') continue;
            const FontAtlas::Glyph* glyph = atlas.Find(g.codepoint);
            if (!glyph || glyph->box.width <= 0) continue;
            const Rect box{left + g.x + glyph->box.x * scale, baseline + glyph->box.y * scale,
                           glyph->box.width * scale, glyph->box.height * scale};
            writer.Quad(box, glyph->uv);
        }
        baseline -= laid.lineHeight();
    }
}
