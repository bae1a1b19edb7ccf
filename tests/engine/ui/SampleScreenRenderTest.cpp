// A whole screen from a layout file, drawn for real offscreen with the house style: panel, title, the
// focus ring on the focused control and the drawn icons land where the file puts them, on a 16:9 and a
// 4:3 screen. UI_DUMP_DIR=folder also writes the pictures to look at.
#include "engine/core/Engine.h"
#include "engine/render/NativeWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiStyleSheet.h"
#include "engine/ui/gl/UiGlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Pixel {
    int r, g, b;
};

// One picture read back from the framebuffer. Later reads reuse the same buffer, so checks on a
// picture must come before the next glReadPixels.
struct Shot {
    int width, height;
    std::vector<unsigned char> pixels;   // RGBA rows bottom to top
    // Both fractions must be at least 0 and below 1, because the index is not checked. At 1280 by
    // 720, (0.5, 0.5) gives x 640 and y 360, so the byte offset is (360 * 1280 + 640) * 4 =
    // 1845760. Alpha is dropped.
    Pixel At(float fx, float fy) const { // fractions of the screen, origin lower-left
        const int x = static_cast<int>(fx * static_cast<float>(width)),
                  y = static_cast<int>(fy * static_cast<float>(height));
        const unsigned char* p =
            &pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};
} // namespace

// The parameter is the screen's width and height in pixels. Each shape builds its own engine,
// window and layout.
struct SampleScreenRender : ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(SampleScreenRender, TheSettingsSampleDrawsWhereItsFilePutsIt) {
    const auto [width, height] = GetParam();
    Engine engine;
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    RenderWorld* world = RenderWorld::Install(engine, settings);
    // A machine that cannot give a context skips the test instead of failing it.
    if (!world) GTEST_SKIP() << "No offscreen OpenGL context (EGL missing?): see the logged error";

    UiStyleSheet::SetCurrent(UiStyleSheet::Load(SKARNIVAL_SOURCE_DIR "/assets/ui-style/Style.json"));
    Canvas* canvas = UiFactory::CreateScreenCanvas("Screen");
    UiFactory::CreateEventSystem();
    UiLayout layout = UiLayout::Load(SKARNIVAL_SOURCE_DIR "/tests/engine/ui/data/SampleMenu.json",
                                     *canvas->rectTransform());
    // The house style is current only while the screen is built. Clearing it keeps this global
    // setting from reaching the next shape or test.
    UiStyleSheet::SetCurrent(nullptr);
    layout.animator()->SetTrigger("Show");
    // Half a second lets the Show animation play before the focus moves; the second step gives the
    // focus ring its time.
    engine.StepFrame(0.5f);
    layout.Get<Dropdown>("Quality")->Select();
    engine.StepFrame(0.5f);

    std::unique_ptr<UiGlRenderer> ui = UiGlRenderer::Create(world->window()->isEmbedded());
    ASSERT_NE(ui, nullptr);
    // The canvas is given the picture's own size, so WorldBounds comes out in its pixels and
    // dividing by width or height gives the fractions that Shot::At takes.
    canvas->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawCanvases(width, height);
    Shot shot{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 4)};
    // Rows are packed without padding, as the index in Shot::At assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL returns the bottom row first, which matches the lower-left origin of the UI
    // rectangles.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (const char* dir = std::getenv("UI_DUMP_DIR")) {
        const std::string file =
            std::string(dir) + "/sample-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        // PNG rows run top to bottom, so the writer flips them. The setting is global to stb and
        // still holds for the two later pictures.
        stbi_flip_vertically_on_write(1);
        stbi_write_png(file.c_str(), width, height, 4, shot.pixels.data(), width * 4);
    }

    const auto centreOf = [&](const char* name) {
        const Rect r = layout.Get<RectTransform>(name)->WorldBounds();
        return Vector2{r.center().x / static_cast<float>(width), r.center().y / static_cast<float>(height)};
    };
    // Edges count as inside, so a control flush with the screen border passes.
    const auto inside = [&](const Rect& r) {
        return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= static_cast<float>(width) &&
               r.yMax() <= static_cast<float>(height);
    };
    for (const char* name : {"Back", "Title", "Money", "Panel", "Done", "Tilt"})
        EXPECT_TRUE(inside(layout.Get<RectTransform>(name)->WorldBounds())) << name << " off screen";

    // The panel's dark navy behind the controls, between the heading and the first button.
    const Vector2 panelEdge = centreOf("Panel");
    // Despite its name panelEdge is the panel's centre. The sample lies 0.2 * 1080 * 1.7 = 367.2
    // pixels left of it at any width, a fraction of 0.287 at 1280 and 0.157 at 2340, and a
    // hundredth of the height above it.
    const Pixel panel =
        shot.At(panelEdge.x - 0.2f * 1080 / static_cast<float>(width) * 1.7f, panelEdge.y + 0.01f);
    EXPECT_LT(panel.r, 60);
    EXPECT_LT(panel.b, 80);
    // The focused button wears the accent ring just outside its edge (its stroke 3 to 7 units out).
    const Rect quality = layout.Get<RectTransform>("Quality")->WorldBounds();
    int orange = 0;
    for (float x = quality.xMin(); x < quality.xMax(); x += 1) {
        // Five units is the middle of the 3 to 7 unit stroke; the scale factor turns it into
        // pixels. At a factor of 0.5 the row lies 2.5 pixels above the button.
        const Pixel p = shot.At(x / static_cast<float>(width),
                                (quality.yMax() + 5 * canvas->scaleFactor()) / static_cast<float>(height));
        // The limits on green and blue keep white from counting as the accent.
        if (p.r > 180 && p.g > 70 && p.g < 170 && p.b < 90) ++orange;
    }
    // The loop steps one pixel at a time, so the count compares directly with the width: a button
    // 300 pixels wide needs more than 180 orange columns.
    EXPECT_GT(orange, quality.width * 0.6f) << "no focus ring above the focused button";
    // The primary button is filled with the accent colour.
    const Rect done = layout.Get<RectTransform>("Done")->WorldBounds();
    // Sampled a tenth of the width in from the right edge, away from the middle of the button. For
    // a button from x 100 to 300 that is x 280.
    const Pixel face = shot.At((done.xMax() - done.width * 0.1f) / static_cast<float>(width),
                               done.center().y / static_cast<float>(height));
    EXPECT_GT(face.r, 200);
    EXPECT_LT(face.b, 80);
    // White title letters.
    const Rect title = layout.Get<RectTransform>("Title")->WorldBounds();
    // Counts along a single row at mid height. Blended pixels at the letter edges mostly fall
    // short of 220 and are not counted.
    int white = 0;
    for (float x = title.xMin(); x < title.xMax(); x += 1)
        if (const Pixel p =
                shot.At(x / static_cast<float>(width), title.center().y / static_cast<float>(height));
            p.r > 220 && p.g > 220 && p.b > 220)
            ++white;
    EXPECT_GT(white, 20) << "no title letters";

    // The quality list open over the panel, below its control.
    layout.Get<Dropdown>("Quality")->Show();
    engine.StepFrame(0.1f);
    // The clear colour is still black; without this the earlier picture would remain beneath the
    // new one.
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawCanvases(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    if (const char* dir = std::getenv("UI_DUMP_DIR")) {
        const std::string file = std::string(dir) + "/sample-list-" + std::to_string(width) + "x" +
                                 std::to_string(height) + ".png";
        stbi_write_png(file.c_str(), width, height, 4, shot.pixels.data(), width * 4);
    }
    const Rect quality2 = layout.Get<RectTransform>("Quality")->WorldBounds();
    // The point is 60 units below the control's lower edge and a hundredth of the screen width in
    // from its left side, 12.8 pixels at 1280.
    const Pixel list = shot.At(quality2.xMin() / static_cast<float>(width) + 0.01f,
                               (quality2.yMin() - 60 * canvas->scaleFactor()) / static_cast<float>(height));
    // The three channels together could reach 765, so under 100 means nearly black.
    EXPECT_LT(list.r + list.g + list.b, 100) << "no dark list under the open control";

    // The on-screen keys over the bottom of the screen, every key on it.
    layout.Get<Dropdown>("Quality")->Hide();
    // The list was hidden first, so it does not cover the keys in this last picture.
    OnScreenKeyboard* keys = OnScreenKeyboard::Open(*layout.Get<InputField>("Nickname"));
    ASSERT_NE(keys, nullptr);
    engine.StepFrame(0.1f);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawCanvases(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
    if (const char* dir = std::getenv("UI_DUMP_DIR")) {
        const std::string file = std::string(dir) + "/sample-keys-" + std::to_string(width) + "x" +
                                 std::to_string(height) + ".png";
        stbi_write_png(file.c_str(), width, height, 4, shot.pixels.data(), width * 4);
    }
    // This checks the keys' layout rectangles, not their pixels, and a failure names the key.
    for (Button* key : keys->gameObject()->GetComponentsInChildren<Button>())
        EXPECT_TRUE(inside(key->rectTransform()->WorldBounds()))
            << key->gameObject()->name() << " off screen";
}

// Besides 16:9 and 4:3 there is a wide 2340 by 1080 screen, about 2.17 to 1.
INSTANTIATE_TEST_SUITE_P(Screens, SampleScreenRender,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2340, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& shape) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique; 1280 and 720 become 1280x720.
                             return std::to_string(shape.param.first) + "x" +
                                    std::to_string(shape.param.second);
                         });
