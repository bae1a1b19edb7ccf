// Named quality levels: the shadow switch and the shader level of detail, in the state and in the picture.
#include "RenderFixture.h"

#include "engine/render/QualitySettings.h"

#include "engine/storage/AssetFile.h"

namespace {

TEST(Quality, DefaultLevelsAreNamedAndOnlyLowHasNoShadows) {
    Engine engine;
    RenderWorld::InstallHeadless(engine);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    struct Case {
        int level;
        bool shadows;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(QualitySettings::shadows(), c.shadows) << c.level;
    }
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "clamped to the last level";
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(Quality, ShaderLevelOfDetailPicksPerPixelOrPerVertexLighting) {
    GraphicsQuality q;
    EXPECT_TRUE(q.pixelLighting()) << "unlimited until the options set one";
    for (int level = 0; level < 3; ++level) {
        q.SetGlobalMaximumLOD(100 * level + 200); // what the options apply per level
        EXPECT_EQ(q.pixelLighting(), level >= 1) << level;
    }
}

TEST(Quality, LevelsFromDataReplaceTheDefaults) {
    GraphicsQuality q;
    q.SetLevel(2);
    q.SetLevels(
        {QualityLevel::FromJson(AssetFile(R"({"Name": "Phone"})", AssetSource{"Phone.json", ""}).Reader()),
         QualityLevel::FromJson(
             AssetFile(
                 R"({"Name": "Desk", "Shadows": true, "SoftShadows": false, "ParticleScreenSize": 0.1})",
                 AssetSource{"Desk.json", ""})
                 .Reader())});
    EXPECT_EQ(q.names(), (std::vector<std::string>{"Phone", "Desk"}));
    EXPECT_EQ(q.level(), 1) << "the old index is clamped into the new list";
    EXPECT_TRUE(q.shadows());
    EXPECT_FALSE(q.current().softShadows);
    EXPECT_TRUE(q.levels()[0].softShadows) << "left out: filtered";
    EXPECT_FLOAT_EQ(q.current().particleScreenSize, 0.1f);
    EXPECT_FLOAT_EQ(q.levels()[0].particleScreenSize, 1.0f) << "left out: no cap of the level's own";
    q.SetLevels({});
    EXPECT_EQ(q.names().size(), 2u) << "an empty list keeps what there is";
}

TEST(Quality, WithoutARenderWorldTheFacadeReadsDefaults) {
    Engine engine;
    QualitySettings::SetQualityLevel(0); // nowhere to keep it
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::targetFrameRate(), 60);
}

class ShadowPicture : public GlScene {
protected:
    // A matte grey ground, 100 m square, at height 0.
    static MeshRenderer* MakeGround() {
        auto ground = std::make_shared<Material>();
        ground->color = {0.8f, 0.8f, 0.8f, 1};
        ground->smoothness = 0;
        return GameObject::Create("Ground")->AddComponent<MeshRenderer>(Primitives::Plane(100, 100), ground);
    }
    // Brightness (sum of the channels) of the pixel showing a world point.
    static int BrightnessAt(const Camera& camera, const Image& image, const Vector3& point) {
        const Rgb p = PixelAt(camera, image, point);
        return p.r + p.g + p.b;
    }
};

TEST_F(ShadowPicture, QualityLevelsSwitchTheBoxShadowOnTheGround) {
    MakeGround();
    // A floating slab straight under the high sun shades the ground below it.
    Scene3d::MakeBox("Slab", {0, 2, 10}, {4, 0.2f, 4}, Color::white());
    Scene3d::MakeSun({90, 0, 0});
    Camera* camera = Scene3d::MakeCamera({0, 1, 0}, {0, 0, 0});
    // Brightness of the ground right under the slab and of open ground nearer the camera.
    auto groundBelow = [&](const Image& image) {
        return std::pair<int, int>{BrightnessAt(*camera, image, {0, 0, 10}),
                                   BrightnessAt(*camera, image, {0, 0, 5})};
    };
    world->quality().SetLevel(2);
    auto [shadedHigh, openHigh] = groundBelow(Frame());
    EXPECT_LT(shadedHigh, openHigh * 3 / 4) << "High: the slab casts a shadow";
    world->quality().SetLevel(0);
    auto [shadedLow, openLow] = groundBelow(Frame());
    EXPECT_GT(shadedLow, openLow * 9 / 10) << "Low: no shadow map";
    world->quality().SetLevel(1);
    EXPECT_LT(groundBelow(Frame()).first, openHigh * 3 / 4) << "Medium has shadows again";
}

TEST_F(ShadowPicture, StaticSceneryCastsOnlyWhereTheLevelSaysSo) {
    MakeGround()->SetStatic(true);
    // A static roof over the left half of the view and a moving slab over the right, under a high sun.
    Scene3d::MakeBox("Roof", {-3, 2, 10}, {4, 0.2f, 4}, Color::white())->SetStatic(true);
    Scene3d::MakeBox("Slab", {3, 2, 10}, {4, 0.2f, 4}, Color::white());
    Scene3d::MakeSun({90, 0, 0});
    Camera* camera = Scene3d::MakeCamera({0, 1, 0}, {0, 0, 0});
    struct Case {
        int level;
        bool roofShades;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        world->quality().SetLevel(c.level);
        const Image image = Frame();
        const int open = BrightnessAt(*camera, image, {0, 0, 5});
        EXPECT_LT(BrightnessAt(*camera, image, {3, 0, 10}), open * 3 / 4)
            << c.level << ": the moving slab always casts";
        EXPECT_EQ(BrightnessAt(*camera, image, {-3, 0, 10}) < open * 3 / 4, c.roofShades) << c.level;
    }
}

TEST_F(ShadowPicture, AMovedCasterTakesItsWholeShadowAlong) {
    // The map is cleared only where casters were and are: the old spot must not keep a shadow.
    MakeGround()->SetCastShadows(false); // a ground casting would fill the whole map
    const Vector3 before{3, 2, 16}, after{-3, 2, 10};
    MeshRenderer* slab = Scene3d::MakeBox("Slab", before, {4, 0.2f, 4}, Color::white());
    // An awning over the camera, whose shadow could fall anywhere in view: every pixel looks the map up.
    Scene3d::MakeBox("Awning", {0, 1.8f, 4}, {10, 0.2f, 4}, Color::white());
    Scene3d::MakeSun({90, 0, 0});
    Camera* camera = Scene3d::MakeCamera({0, 1, 0}, {0, 0, 0});
    auto groundAt = [&](const Image& image, const Vector3& above) {
        return BrightnessAt(*camera, image, {above.x, 0, above.z});
    };
    for (int level : {1, 2}) {
        world->quality().SetLevel(level);
        slab->transform()->SetPosition(before);
        Image image = Frame();
        const int open = groundAt(image, {0, 0, 8});
        ASSERT_LT(groundAt(image, before), open * 3 / 4) << level;
        slab->transform()->SetPosition(after);
        image = Frame();
        EXPECT_GT(groundAt(image, before), open * 9 / 10) << level << ": no shadow left behind";
        EXPECT_LT(groundAt(image, after), open * 3 / 4) << level;
    }
}

TEST_F(ShadowPicture, ACasterWhoseShadowFallsOutOfViewIsNotDrawn) {
    MakeGround();
    Scene3d::MakeSun({90, 0, 0});
    Scene3d::MakeCamera({0, 1, 0}, {0, 0, 0});
    Frame();
    const int alone = world->drawCalls();
    // Behind the camera, within the shadow map's reach, under a sun straight above.
    Scene3d::MakeBox("Slab", {0, 2, -4}, {2, 0.2f, 2}, Color::white());
    Frame();
    EXPECT_EQ(world->drawCalls(), alone) << "neither the slab nor its shadow is in view";
}

TEST_F(ShadowPicture, PerVertexLightingStillLightsTheScene) {
    Scene3d::MakeBox("Box", {0, 0, 6}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    Scene3d::MakeSun({40, 30, 0});
    Scene3d::MakeCamera({0, 0, 0});
    world->quality().SetGlobalMaximumLOD(200);
    const Rgb vertexLit = Frame().Pixel(Width / 2, Height / 2);
    world->quality().SetGlobalMaximumLOD(400);
    const Rgb pixelLit = Frame().Pixel(Width / 2, Height / 2);
    EXPECT_GT(vertexLit.r, 100);
    EXPECT_NEAR(vertexLit.r, pixelLit.r, 40) << "the cheap variant lights a flat face about the same";
}

} // namespace
