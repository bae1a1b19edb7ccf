// A button with a caption drawn for real through the offscreen GL context (no display needed): the
// background, the button's colour and the caption's letters land where the layout put them. Skips
// where no offscreen context can be made.
#include "engine/render/NativeWindow.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/gl/UiGlRenderer.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/OffscreenVideo.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <vector>

namespace {
constexpr int Width = 320, Height = 180; // a sixth of the 1920 x 1080 reference

struct Pixel {
    int r, g, b;
};

} // namespace

// Run on an OpenGL 3.3 core context and on an OpenGL ES 3.0 one (the phones' shader dialect).
struct ButtonRender : ::testing::TestWithParam<bool> {
    Engine engine;
    RenderWorld* world = nullptr;
    std::vector<unsigned char> pixels; // RGBA rows bottom to top, as GL reads them

    void SetUp() override {
        WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        settings.embedded = GetParam();
        world = RenderWorld::Install(engine, settings);
        if (!world)
            GTEST_SKIP() << "No offscreen " << (GetParam() ? "OpenGL ES 3.0" : "OpenGL 3.3")
                         << " context (EGL missing?): see the logged error";
    }
    Pixel At(int x, int y) const { // origin lower-left, like the canvas
        const unsigned char* p =
            &pixels[(static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

TEST_P(ButtonRender, ButtonColourAndCaptionShowWhereTheLayoutPutThem) {
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", {1920, 1080}, 0.5f);
    UiImage* background = UiFactory::CreateImage("Background", *canvas->rectTransform(), {0, 0, 0.4f, 1});
    background->rectTransform()->Stretch();
    Button* button = UiFactory::CreateButton("PlayButton", *canvas->rectTransform(), "GO", 150);
    button->rectTransform()->SetSizeDelta({900, 300}); // 150 x 50 pixels in the middle: x 85..235, y 65..115
    button->targetGraphic()->SetColor({0.9f, 0.1f, 0.1f, 1});
    Text* caption = button->GetComponentInChildren<Text>();
    ASSERT_NE(caption, nullptr);
    caption->SetColor(Color::white());

    std::unique_ptr<UiGlRenderer> ui = UiGlRenderer::Create(world->window()->isEmbedded());
    ASSERT_NE(ui, nullptr);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui->DrawCanvases(Width, Height);
    pixels.resize(static_cast<std::size_t>(Width) * Height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    if (const char* dump = std::getenv("UI_DUMP")) { // a picture to look at: UI_DUMP=file.png
        stbi_flip_vertically_on_write(1);
        stbi_write_png(dump, Width, Height, 4, pixels.data(), Width * 4);
    }

    const Pixel corner = At(5, 5);
    EXPECT_LE(corner.r, 2);
    EXPECT_NEAR(corner.b, 102, 2);
    // Inside the button, clear of the caption: the button's colour at the normal tint.
    const Pixel face = At(90, 70);
    EXPECT_NEAR(face.r, 230, 3);
    EXPECT_NEAR(face.g, 26, 3);
    // The caption: white letters (blended into the red at their edges) inside the button, centred.
    int white = 0, left = Width, right = 0;
    for (int y = 65; y < 115; ++y)
        for (int x = 85; x < 235; ++x)
            if (const Pixel p = At(x, y); p.g > 150 && p.b > 150) {
                ++white;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(white, 60);
    EXPECT_NEAR((left + right) / 2.0, 160, 3);
    for (int x = 0; x < Width; ++x)
        EXPECT_LT(At(x, 140).g, 200) << x;
}

INSTANTIATE_TEST_SUITE_P(Contexts, ButtonRender, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& context) {
                             return context.param ? "GlEs30" : "Gl33";
                         });
