// A small scene drawn for real through the offscreen GL context: ground, a box, the sky, and what the
// per-object overrides, mesh replacement, screenshots and the blur do to the picture.
#include "RenderFixture.h"

#include "engine/render/BlurEffect.h"
#include "engine/render/NativeWindow.h"

#include <SDL.h>
#include <stb_image.h>

#include <filesystem>

namespace {

class SmallScene : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        Build();
    }
    void Build() {
        if (!world) return;
        auto groundMaterial = std::make_shared<Material>();
        groundMaterial->color = {0.25f, 0.55f, 0.2f, 1};
        groundMaterial->smoothness = 0;
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshRenderer>(Primitives::Plane(400, 400, 4), groundMaterial)->SetStatic(true);
        box = Scene3d::MakeBox("Box", {0, 1, 8}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
        box->SetFloat("_Smoothness", 0);
        Scene3d::MakeSun({50, 30, 0});
        camera = Scene3d::MakeCamera({0, 1.5f, 0}, {5, 0, 0});
    }

    // Mean colour of a square of pixels around (x, y).
    static Rgb Mean(const Image& image, int x, int y, int half = 3) {
        int r = 0, g = 0, b = 0, n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i, ++n) {
                Rgb p = image.Pixel(i, j);
                r += p.r;
                g += p.g;
                b += p.b;
            }
        return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                static_cast<std::uint8_t>(b / n)};
    }
    static bool Reddish(const Rgb& p) { return p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b; }
    static bool Skyish(const Rgb& p) { return p.b > 150 && p.b > p.r && p.g > p.r; }
    static bool Grassy(const Rgb& p) { return p.g > p.r && p.g > p.b && p.g > 40; }

    MeshRenderer* box = nullptr;
    Camera* camera = nullptr;
};

TEST_F(SmallScene, BoxInTheMiddleSkyAboveGroundBelow) {
    Image image = Frame();
    ASSERT_EQ(image.width(), Width);
    ASSERT_EQ(image.height(), Height);
    const Rgb middle = Mean(image, Width / 2, Height / 2);
    const Rgb top = Mean(image, Width / 2, 5);
    const Rgb bottom = Mean(image, Width / 2, Height - 6);
    EXPECT_TRUE(Reddish(middle)) << int(middle.r) << " " << int(middle.g) << " " << int(middle.b);
    EXPECT_TRUE(Skyish(top)) << int(top.r) << " " << int(top.g) << " " << int(top.b);
    EXPECT_TRUE(Grassy(bottom)) << int(bottom.r) << " " << int(bottom.g) << " " << int(bottom.b);
    // The sky is a gradient: deeper blue higher up than near the horizon (a third of the way down).
    const Rgb lower = Mean(image, 10, Height / 3);
    EXPECT_TRUE(Skyish(lower));
    EXPECT_LT(top.r, lower.r);
}

// The sky's gradient is drawn only above the horizon (below it the camera clears to the horizon colour):
// on a rolled, pitched camera the cut follows the tilted horizon, so points well above it show the deeper
// blue of the gradient and points on the ground show grass, on both sides of the view.
TEST_F(SmallScene, SkyFollowsATiltedHorizon) {
    if (!world) GTEST_SKIP() << "no GL context";
    box->gameObject()->SetActive(false);
    const int horizonRed = static_cast<int>(world->environment().skyHorizon.r * 255.0f);
    const Vector3 eye{0, 1.5f, 0};
    for (const Vector3 euler : {Vector3{-8, 20, 35}, Vector3{10, -30, -40}, Vector3{-25, 0, 0}}) {
        camera->transform()->SetEulerAngles(euler);
        const Image image = Frame();
        int seen = 0;
        for (int i = 0; i < 24; ++i) {
            const float yaw = static_cast<float>(i) * 15.0f * Mathf::Deg2Rad;
            const Vector3 flat{std::sin(yaw), 0, std::cos(yaw)};
            // 15 degrees above the horizon, far off; and on the ground 15 m away.
            for (const bool sky : {true, false}) {
                const Vector3 point = sky ? eye + (flat + Vector3{0, 0.27f, 0}) * 150.0f
                                          : eye + flat * 15.0f - Vector3{0, 1.5f, 0};
                const Vector3 v = camera->WorldToViewportPoint(point);
                const int x = static_cast<int>(v.x * Width), y = static_cast<int>((1 - v.y) * Height);
                if (v.z <= 0 || x < 4 || y < 4 || x >= Width - 4 || y >= Height - 4) continue;
                const Rgb p = Mean(image, x, y, 1);
                ++seen;
                const bool right = sky ? Skyish(p) && p.r < horizonRed - 10 : Grassy(p);
                EXPECT_TRUE(right) << (sky ? "sky" : "ground") << " at " << x << "," << y << " for pitch "
                                   << euler.x << " roll " << euler.z << ": " << int(p.r) << " " << int(p.g)
                                   << " " << int(p.b);
            }
        }
        EXPECT_GT(seen, 2) << "points in view for pitch " << euler.x;
    }
}

TEST_F(SmallScene, ColourOverrideAndMeshReplacementShowInThePicture) {
    box->SetColor("_Color", {0.1f, 0.2f, 0.95f, 1});
    Rgb middle = Mean(Frame(), Width / 2, Height / 2);
    EXPECT_TRUE(middle.b > 120 && middle.b > 2 * middle.r) << "the override paints the box blue";
    EXPECT_EQ(box->sharedMaterial()->color, Color(0.9f, 0.1f, 0.1f, 1)) << "the shared material is untouched";

    box->ClearOverrides();
    box->SetMesh(Primitives::Box({0.2f, 0.2f, 0.2f}));
    middle = Mean(Frame(), Width / 2, Height / 2);
    EXPECT_FALSE(Reddish(middle)) << "the small replacement mesh no longer covers the middle";
}

TEST_F(SmallScene, ASeeThroughBoxBlendsItsNearestSurfaceOverWhatIsBehindIt) {
    if (!world) GTEST_SKIP() << "no GL context";
    MeshRenderer* front = Scene3d::MakeBox("Front", {0, 1.5f, 4}, {1.5f, 1.5f, 1.5f}, {0.1f, 0.2f, 0.95f, 1});
    front->SetFloat("_Smoothness", 0);
    front->SetCastShadows(false);
    front->SetOpacity(1);
    const Rgb solid = Mean(Frame(), Width / 2, Height / 2);
    front->SetOpacity(0);
    const Rgb gone = Mean(Frame(), Width / 2, Height / 2);
    EXPECT_TRUE(Reddish(gone)) << "at opacity 0 the box behind shows alone";
    front->SetOpacity(0.3f);
    const Rgb ghost = Mean(Frame(), Width / 2, Height / 2);
    // One layer blended (its far side would add a second one): 0.3 of the box over 0.7 of what is behind.
    auto mix = [](std::uint8_t a, std::uint8_t b) { return static_cast<int>(0.3f * a + 0.7f * b + 0.5f); };
    EXPECT_TRUE(Near(ghost, mix(solid.r, gone.r), mix(solid.g, gone.g), mix(solid.b, gone.b), 8))
        << int(ghost.r) << " " << int(ghost.g) << " " << int(ghost.b);
    front->SetOpacity(-2);
    EXPECT_EQ(front->opacity(), 0) << "limited to 0..1";
}

TEST_F(SmallScene, ScreenshotIsAnRgbPngOfTheFrame) {
    const std::string path = (std::filesystem::temp_directory_path() / "skarnival-render-test.png").string();
    std::filesystem::remove(path);
    world->RequestScreenshot(path);
    Image drawn = Frame();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 0);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << path;
    EXPECT_EQ(w, Width);
    EXPECT_EQ(h, Height);
    EXPECT_EQ(channels, 3);
    const int i = ((Height / 2) * Width + Width / 2) * 3;
    const Rgb same = drawn.Pixel(Width / 2, Height / 2);
    EXPECT_EQ(pixels[i], same.r);
    EXPECT_EQ(pixels[i + 1], same.g);
    EXPECT_EQ(pixels[i + 2], same.b);
    stbi_image_free(pixels);
}

TEST_F(SmallScene, F12WritesAScreenshotIntoTheFolder) {
    const auto folder = std::filesystem::temp_directory_path() / "skarnival-render-f12";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    world->SetScreenshotFolder(folder.string());
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&press); // the window watches events; the input layer still gets them
    Frame();
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pngs += entry.path().extension() == ".png";
    EXPECT_EQ(pngs, 1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(SmallScene, BlurSoftensTheBoxEdgeAndIsOffAtZeroIterations) {
    // Contrast across the box's left edge, a sharp step without blur.
    auto edgeStep = [&](const Image& image) {
        int row = Height / 2, left = -1;
        for (int x = 0; x < Width; ++x)
            if (Reddish(image.Pixel(x, row))) {
                left = x;
                break;
            }
        if (left < 3) return 0;
        Rgb out = image.Pixel(left - 2, row), in = image.Pixel(left + 2, row);
        return std::abs(in.r - out.r) + std::abs(in.b - out.b);
    };
    const int sharp = edgeStep(Frame());
    BlurEffect* blur = camera->gameObject()->AddComponent<BlurEffect>();
    blur->SetIterations(4);
    blur->SetBlurSpread(1.0f);
    const int blurred = edgeStep(Frame());
    EXPECT_LT(blurred, sharp * 3 / 4) << sharp << " vs " << blurred;
    blur->SetIterations(0);
    EXPECT_EQ(edgeStep(Frame()), sharp);
}

TEST_F(SmallScene, SecondCameraDrawsIntoItsViewport) {
    Camera* rear = Scene3d::MakeCamera({0, 1.5f, 0}, {5, 180, 0});
    rear->SetRect({0.75f, 0.75f, 0.25f, 0.25f});
    rear->SetDepth(1);
    rear->SetClear(CameraClear::SolidColor);
    rear->SetBackgroundColor({1, 1, 0, 1});
    Image image = Frame();
    // Looking back there is no box; above the ground a solid-colour camera shows its colour.
    const Rgb corner = image.Pixel(Width - 4, 4);
    EXPECT_TRUE(Near(corner, 255, 255, 0, 2))
        << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
    EXPECT_TRUE(Reddish(Mean(image, Width / 2, Height / 2))) << "the main view is still there";
}

// The phone build's shaders: the same bodies under the ES 3.0 preamble draw the same scene.
class SmallSceneOnGles : public SmallScene {
protected:
    void SetUp() override {
        Open(true);
        Build();
    }
};

TEST_F(SmallSceneOnGles, SameBodiesCompileAndDrawUnderEs3) {
    if (!world) return;
    ASSERT_TRUE(world->window()->isEmbedded());
    world->quality().SetLevel(2);
    Image image = Frame();
    EXPECT_TRUE(Reddish(Mean(image, Width / 2, Height / 2)));
    EXPECT_TRUE(Skyish(Mean(image, Width / 2, 5)));
    EXPECT_TRUE(Grassy(Mean(image, Width / 2, Height - 6)));
}

class BigGround : public GlScene {
protected:
    void Lay(std::shared_ptr<Mesh> plane) {
        auto grass = std::make_shared<Material>();
        grass->color = {0.3f, 0.7f, 0.3f, 1};
        grass->smoothness = 0;
        GameObject::Create("Verge")->AddComponent<MeshRenderer>(std::move(plane), grass)->SetStatic(true);
        Scene3d::MakeSun({50, 30, 0});
        world->quality().SetLevel(0);
    }
};

TEST_F(BigGround, OneStaticMeshAcrossTheTrackIsCulledPieceByPiece) {
    // One mesh 1.2 km across, as a road or verge laid around a whole track is, seen from one corner.
    auto plane = Primitives::Plane(1200, 1200, 60);
    const int meshTriangles = static_cast<int>(plane->triangles().size() / 3);
    Lay(plane);
    Scene3d::MakeCamera({590, 2, -590}, {10, 45, 0});
    Frame();
    EXPECT_GT(world->triangles(), 0);
    EXPECT_LT(world->triangles(), meshTriangles / 4) << "cells out of view are not drawn";
}

TEST_F(BigGround, FogFollowsTheDistanceAcrossHugeTriangles) {
    // Two triangles reaching the horizon: their corners are far in the fog, the ground at the feet not.
    Lay(Primitives::Plane(4000, 4000));
    world->environment().fogStart = 0;
    world->environment().fogEnd = 100;
    Scene3d::MakeCamera({0, 0.5f, 0});
    const Image image = Frame();
    const Rgb near = image.Pixel(Width / 2, Height - 2);
    EXPECT_GT(near.g, near.r + 40) << "near ground keeps its green: " << int{near.r} << " " << int{near.g};
    const Color& fog = world->environment().skyHorizon;
    const Rgb far = image.Pixel(Width / 2, Height / 2);
    EXPECT_TRUE(Near(far, static_cast<int>(fog.r * 255), static_cast<int>(fog.g * 255),
                     static_cast<int>(fog.b * 255), 30))
        << "ground near the horizon fades into the sky: " << int{far.r} << " " << int{far.g} << " "
        << int{far.b};
}

} // namespace
