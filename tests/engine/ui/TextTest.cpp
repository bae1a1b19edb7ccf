// Measuring and wrapping text with the game's fonts, and where its glyphs land inside the rect.
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>

TEST(TextMeasure, WidthGrowsWithTheTextAndTheSizeAndBoldIsWider) {
    const Font& font = Font::Regular();
    const float one = TextLayout::MeasureWidth(font, "LAP", 40);
    const float two = TextLayout::MeasureWidth(font, "LAP 2/3", 40);
    EXPECT_GT(one, 40);
    EXPECT_GT(two, one);
    EXPECT_NEAR(TextLayout::MeasureWidth(font, "LAP", 80), 2 * one, 0.01f);
    EXPECT_GT(TextLayout::MeasureWidth(Font::Bold(), "LAP", 40), one);
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(font, "", 40), 0);
    // Trailing spaces and the widest of several lines.
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(font, "LAP   ", 40), one);
    EXPECT_FLOAT_EQ(TextLayout::MeasureWidth(font, "LAP\nLAP 2/3\nX", 40), two);
    // Accented and Cyrillic letters are real glyphs, not replacement marks.
    EXPECT_GT(TextLayout::MeasureWidth(font, "Ü", 40), 0);
    EXPECT_NE(TextLayout::MeasureWidth(font, "Ж", 40), TextLayout::MeasureWidth(font, "?", 40));
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidthAndSplitsWordsLongerThanIt) {
    const Font& font = Font::Regular();
    TextLayout layout;
    const float width = 300;
    layout.Build(font, "The race ends when the last car crosses the line", 32, width);
    ASSERT_GT(layout.lines().size(), 1u);
    for (const auto& line : layout.lines()) {
        EXPECT_LE(line.width, width);
        // Lines start with a letter: the space a line broke at is gone.
        EXPECT_NE(layout.glyphs()[static_cast<std::size_t>(line.first)].codepoint, U' ');
    }
    EXPECT_NEAR(layout.height(),
                layout.lineHeight() * static_cast<float>(layout.lines().size() - 1) + font.Ascent(32) -
                    font.Descent(32),
                0.01f);

    layout.Build(font, "Supercalifragilisticexpialidocious", 32, 150);
    EXPECT_GT(layout.lines().size(), 2u);
    for (const auto& line : layout.lines())
        EXPECT_LE(line.width, 150);

    layout.Build(font, "One\nTwo", 32, 0);
    EXPECT_EQ(layout.lines().size(), 2u);
    layout.Build(font, "One two three four", 32, 0); // no width: one line
    EXPECT_EQ(layout.lines().size(), 1u);
}

struct TextWidget : UiFixture {};

TEST_F(TextWidget, AlignmentPlacesTheGlyphsInsideTheRectAndWrapFollowsItsWidth) {
    Text* text = UiFactory::CreateText("Caption", root, "PLAY", 40);
    text->rectTransform()->SetSizeDelta({600, 100}); // centred: x 660..1260, y 490..590
    auto glyphBounds = [&] {
        canvas->Rebuild();
        Rect bounds = Rect::MinMax(1e9f, 1e9f, -1e9f, -1e9f);
        for (const UiVertex& v : canvas->drawList().vertices())
            bounds = Rect::MinMax(std::min(bounds.xMin(), v.x), std::min(bounds.yMin(), v.y),
                                  std::max(bounds.xMax(), v.x), std::max(bounds.yMax(), v.y));
        return bounds;
    };
    const float width = text->preferredWidth();

    text->SetAlignment(TextAnchor::UpperLeft);
    Rect b = glyphBounds();
    EXPECT_NEAR(b.xMin(), 660, 4);
    EXPECT_LE(b.yMax(), 590);
    EXPECT_GT(b.yMax(), 590 - 40);

    text->SetAlignment(TextAnchor::MiddleCenter);
    b = glyphBounds();
    EXPECT_NEAR(b.center().x, 960, 3);
    EXPECT_NEAR(b.center().y, 540, 8);

    text->SetAlignment(TextAnchor::LowerRight);
    b = glyphBounds();
    EXPECT_NEAR(b.xMax(), 1260, 4);
    EXPECT_GE(b.yMin(), 490);
    EXPECT_NEAR(b.width, width, 6);

    // One atlas texture for every glyph, so the caption is one batch.
    ASSERT_EQ(canvas->drawList().batches().size(), 1u);
    EXPECT_NE(canvas->drawList().batches()[0].texture, nullptr);

    // Narrowing the rect re-wraps the cached layout.
    text->SetText("START THE RACE NOW");
    EXPECT_EQ(text->layout().lines().size(), 1u);
    text->rectTransform()->SetSizeDelta({200, 100});
    canvas->UpdateLayout();
    EXPECT_GT(text->layout().lines().size(), 1u);
    EXPECT_GT(text->preferredHeight(), text->font().LineHeight(40));
}

// Atlases start with ASCII; a text with other letters brings them in (in the same texture, so what is
// drawn with it stays valid), once; a character the font lacks shows the replacement and is not tried
// again every frame.
TEST_F(TextWidget, LettersBeyondAsciiJoinTheAtlasTheFirstTimeATextShowsThem) {
    Text* name = UiFactory::CreateText("Name", root, "Plain", 17); // a size no other test draws at
    name->rectTransform()->SetSizeDelta({800, 100});
    canvas->Rebuild();
    FontAtlas& atlas = name->font().AtlasFor(17);
    const UiTexture* texture = &atlas.texture();
    const std::size_t before = atlas.glyphCount();
    EXPECT_EQ(atlas.Find(U'ë')->codepoint, U'?');

    name->SetText("Zoë Жук \U0001F3CE");
    canvas->Rebuild();
    EXPECT_EQ(atlas.Find(U'ë')->codepoint, U'ë');
    EXPECT_EQ(atlas.Find(U'Ж')->codepoint, U'Ж');
    EXPECT_EQ(atlas.Find(U'\U0001F3CE')->codepoint, U'?') << "the face has no racing car";
    EXPECT_EQ(atlas.glyphCount(), before + 4);
    EXPECT_EQ(&atlas.texture(), texture);
    const std::uint64_t version = atlas.texture().version();
    canvas->Rebuild();
    EXPECT_EQ(atlas.texture().version(), version) << "packed again for letters it already has";
}

// After an upload the back-end drops the CPU copy of what can be made again (font atlases, the drawn
// sprites): asked for again, the same pixels come back. Pictures, which cannot be remade, keep theirs.
TEST(TexturePixels, AtlasesDropTheirCopyAndRemakeTheSamePixels) {
    const UiTexture& fontAtlas = Font::Bold().AtlasFor(33).texture();
    const UiTexture& sprites = *UiSprites::Drawn("IconGear")->texture;
    for (const UiTexture* texture : {&fontAtlas, &sprites}) {
        const std::size_t bytes = static_cast<std::size_t>(texture->width()) * texture->height() *
                                  static_cast<std::size_t>(texture->bytesPerPixel());
        const std::vector<std::uint8_t> before(texture->pixels(), texture->pixels() + bytes);
        const std::uint64_t version = texture->version();
        texture->DropPixels();
        EXPECT_FALSE(texture->hasPixels());
        EXPECT_TRUE(std::equal(before.begin(), before.end(), texture->pixels())) << texture->width();
        EXPECT_EQ(texture->version(), version) << "remade, not changed: no new upload";
    }
    UiTexture picture(4, 4, UiTextureFormat::Rgba8);
    picture.pixels()[0] = 200;
    picture.DropPixels();
    EXPECT_TRUE(picture.hasPixels());
    EXPECT_EQ(picture.pixels()[0], 200);
}
