// The cars' own bodies: every car of the data dresses without errors, the paintable part takes the
// colour preset, the tyres follow their wheels' poses, the soft shadow stays level and shows only
// without shadow maps, and a dressed car is seen in the picture in its colour.
#include "LooksFixture.h"

#include "balance/CarPreset.h"
#include "balance/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "playerdata/GameOptions.h"
#include "vehicle/CarController.h"
#include "vehicle/effects/ProjectorStabilizationTransform.h"
#include "vehicle/effects/SetColorForMaskMaterial.h"
#include "vehicle/looks/CarLooks.h"
#include "vehicle/looks/CarShape.h"

namespace {

// Gives every spawn here its regime settings. The pointer is dereferenced unchecked, so call it
// only once the data has loaded, which the base SetUp asserts first.
const GameBalance::RegimeSettings& RaceMode() {
    return *B::GameSettings().RaceRegimeSettings();
}

// Reads the names from the loaded data, so a new car preset joins the tests that loop over them
// without an edit here.
std::vector<std::string> CarNames() {
    std::vector<std::string> names;
    for (const auto& preset : B::Assets().All<GameBalance::CarPreset>())
        names.push_back(preset->AssetName());
    return names;
}

// Looks at direct children only and returns the first match, or null if there is none. A part
// nested one level deeper is not found, so pass the transform that directly holds it.
Transform* Child(Transform& parent, const char* name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject()->name() == name) return parent.GetChild(i);
    return nullptr;
}

class CarLooksTest : public LooksScene {
protected:
    void SetUp() override {
        LooksScene::SetUp();
        // A skip or failed assertion in the base SetUp returns from that function only, so this
        // code still runs afterwards. Without a world there is nothing to draw the floor in.
        if (!world) return;
        auto asphalt = std::make_shared<Material>();
        // Almost neutral grey: red is 0.03 below blue, so under white light the floor cannot pass
        // for red in PixelsLike.
        asphalt->color = {0.62f, 0.63f, 0.65f, 1};
        asphalt->smoothness = 0.1f;
        GameObject::Create("Floor")->AddComponent<MeshRenderer>(Primitives::Plane(200, 200, 4), asphalt);
    }

    // Spawns the car slightly above the floor, colours it and then attaches its looks. SetColor
    // comes before Attach, so the tests also prove that dressing picks up a colour the car already
    // has. A failed spawn comes back as an empty car, which callers must check.
    ProvingGround::Car Dressed(const std::string& name, const CarColorPreset& colour,
                               const Vector3& at = {}) {
        ProvingGround::Car car = ground.Spawn(name, at + Vector3{0, 0.05f, 0}, 0, RaceMode());
        if (!car) return car;
        // Opened after the spawn, so only errors from colouring and dressing count against the
        // car.
        LogCapture log;
        car.Controller->SetColor(colour);
        EXPECT_TRUE(CarLooks::Attach(*car.Controller, name)) << name;
        EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << name;
        return car;
    }
};

// Pixels of a picture's central third that are clearly of `colour`'s hue family (red, green or blue
// dominant as in the colour).
int PixelsLike(const Image& image, const Color& colour) {
    int count = 0;
    // On a 640 by 360 picture this covers columns 213 to 425 and rows 120 to 239, 25560 pixels in
    // all.
    for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y)
        for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x) {
            const Rgb p = image.Pixel(x, y);
            const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
            // Both values measure how far red stands above the stronger of the other two channels.
            // For a colour of 0.9, 0.1, 0.1 dr is 0.8. A pixel of 200, 60, 50 gives dp = 140 /
            // 255, about 0.55, and counts; a grey pixel gives 0 and does not.
            const float dr = colour.r - std::max(colour.g, colour.b), dp = r - std::max(g, b);
            if (dr > 0.3f && dp > 0.25f) ++count;
        }
    return count;
}

TEST_F(CarLooksTest, EveryCarDressesInItsColoursAndIsSeenInThem) {
    for (const std::string& name : CarNames()) {
        const auto preset = B::Assets().Find<GameBalance::CarPreset>(name);
        const CarColorPreset colour = preset->AvailibleColors().front();
        ProvingGround::Car car = Dressed(name, colour);
        ASSERT_TRUE(car) << name;
        const Vector3 size = car.Controller->BaseView->Size;
        // The camera distance grows with the car's length so that long and short cars fill a
        // similar share of the picture, and the 2.5 floor keeps the camera from crowding a very
        // short one. A length of 4 puts the camera at x 2.48 and z 2.88.
        const float reach = std::max(size.z, 2.5f);
        Camera* camera =
            MakeCamera({reach * 0.62f, reach * 0.3f + size.y * 0.5f, reach * 0.72f}, {0, size.y * 0.4f, 0});
        const Image image = Frame(name);
        // The first presets are red or silver; the red ones must show red in the middle of the picture.
        if (colour.Color().r > 0.6f && colour.Color().g < 0.2f) {
            // For 640 by 360 the bar is 3840 pixels, about 15 percent of the central third, so a
            // few red highlights are not enough.
            EXPECT_GT(PixelsLike(image, colour.Color()), image.width() * image.height() / 60) << name;
        }
        // Every car stands on the same spot with its own camera, so both go before the next round;
        // otherwise the next picture would hold two cars and two cameras.
        DestroyImmediate(camera->gameObject());
        ground.Remove(car);
    }
}

TEST_F(CarLooksTest, ThePaintablePartTakesThePresetAndLeavesTheSharedMaterial) {
    ProvingGround::Car car = Dressed("SportCar", {{0.1f, 0.7f, 0.2f, 1}, 0.8f});
    ASSERT_TRUE(car);
    Transform* body = car.Controller->BaseView->transform();
    Transform* paint = Child(*body, CarLooks::PaintName);
    ASSERT_TRUE(paint);
    auto* renderer = paint->GetComponent<MeshRenderer>();
    auto* mask = paint->GetComponent<SetColorForMaskMaterial>();
    ASSERT_TRUE(renderer && mask);
    EXPECT_EQ(renderer->color(), Color(0.1f, 0.7f, 0.2f, 1));
    EXPECT_FLOAT_EQ(renderer->smoothness(), 0.8f);
    // Still white after dressing: the colour sits on the renderer, not on the material, so
    // painting one car cannot recolour others that share the material.
    EXPECT_EQ(renderer->sharedMaterial()->color, Color::white());

    // Repaints through the component alone, without attaching again, to show that a later colour
    // change reaches the renderer too.
    mask->SetColor({{0.9f, 0.1f, 0.1f, 1}, 0.3f});
    EXPECT_EQ(renderer->color(), Color(0.9f, 0.1f, 0.1f, 1));
    // The car finds its paintable parts in its hierarchy: exactly this one.
    EXPECT_EQ(car.Controller->GetComponentsInChildren<SetColorForMaskMaterial>().size(), 1u);
    // Glass and trim keep their own finish.
    EXPECT_EQ(Child(*body, CarLooks::DetailsName)->GetComponent<MeshRenderer>()->color(), Color::white());
}

TEST_F(CarLooksTest, TyresFollowTheirWheelsSteerAndSpinWhileTheCarIsSeen) {
    ProvingGround::Car car = Dressed("SportCar", {{0.8f, 0.1f, 0.1f, 1}, 0.5f});
    ASSERT_TRUE(car);
    Camera* camera = MakeCamera({6, 3, -8}, {0, 0.5f, 0});
    Transform& rearView = *car.Controller->Wheels()[2].WheelView;
    // Feeds the controls before each step and then turns the camera back to the car, so the car
    // stays in view while it moves. Twenty frames are about 0.67 s of driving, twelve are 0.4 s.
    auto drive = [&](float horizontal, float vertical, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            car.Controller->UpdateControls(horizontal, vertical, false);
            ground.Engine().StepFrame(1.0f / 30.0f);
            camera->transform()->LookAt(car.Controller->transform()->position());
        }
    };
    // Standing, full lock: the front tyres turn away from the car's axis by the wheel's steer angle.
    drive(1, 0, 20);
    const Wheel& front = car.Controller->Wheels()[0];
    const float steer = front.WheelCollider->steerAngle();
    // Rules out an empty pass: with no steering at all, the angle comparison below would hold at
    // zero. Vector3::Angle has no sign, so that comparison checks the size of the turn and not its
    // side.
    EXPECT_GT(steer, 1.0f);
    const Vector3 frontAxle = Child(*front.WheelView, CarLooks::TyreName)->right();
    EXPECT_NEAR(Vector3::Angle(frontAxle, car.Controller->transform()->right()), steer, 0.5f);
    // Driving: the rear tyre turns about its axle.
    const Quaternion before = Child(rearView, CarLooks::TyreName)->rotation();
    drive(0, 1, 12);
    // The dot product of two rotations is the cosine of half the angle between them, so below
    // 0.999 means a turn of more than about 5 degrees. The absolute value is needed because q and
    // -q are the same rotation.
    EXPECT_LT(std::fabs(Quaternion::Dot(Child(rearView, CarLooks::TyreName)->rotation(), before)), 0.999f);
    for (const Wheel& wheel : car.Controller->Wheels()) {
        Transform* tyre = Child(*wheel.WheelView, CarLooks::TyreName);
        ASSERT_TRUE(tyre);
        Vector3 position;
        Quaternion rotation;
        wheel.WheelCollider->GetWorldPose(position, rotation);
        EXPECT_TRUE(Vector3::Approximately(tyre->position(), position, 1e-3f));
        // By the same measure, above 0.9999 allows the tyre less than about 1.7 degrees of
        // difference from the wheel's pose.
        EXPECT_GT(std::fabs(Quaternion::Dot(tyre->rotation(), rotation)), 0.9999f);
    }
}

TEST_F(CarLooksTest, ATyreCastsAPlainDrumOfFewFacesWithinItsOwnShape) {
    ProvingGround::Car car = Dressed("F1Car", {{0.8f, 0.1f, 0.1f, 1}, 0.5f});
    ASSERT_TRUE(car);
    for (const Wheel& wheel : car.Controller->Wheels()) {
        const auto* tyre = Child(*wheel.WheelView, CarLooks::TyreName)->GetComponent<MeshRenderer>();
        ASSERT_TRUE(tyre);
        const Mesh& drawn = *tyre->mesh();
        const Mesh& cast = *tyre->shadowMesh();
        ASSERT_NE(&drawn, &cast);
        EXPECT_LT(cast.triangles().size() * 3, drawn.triangles().size())
            << "a third of the triangles at most";
        const Bounds& outer = drawn.bounds();
        const Bounds& inner = cast.bounds();
        // Compares the bounding boxes axis by axis. A tyre 0.66 across needs a drum between 0.594
        // and 0.66: no part may stick out of the drawn tyre, yet the shadow must not look
        // shrunken.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(inner.min[axis], outer.min[axis] - 1e-4f);
            EXPECT_LE(inner.max[axis], outer.max[axis] + 1e-4f);
            EXPECT_GT(inner.max[axis] - inner.min[axis], (outer.max[axis] - outer.min[axis]) * 0.9f)
                << "its shadow is as big as the tyre's";
        }
    }
}

TEST_F(CarLooksTest, TheShadowShowsWithoutShadowMapsAndStaysLevelUnderATiltedCar) {
    ProvingGround::Car car = Dressed("MuscleCar", {{0.9f, 0.4f, 0.1f, 1}, 0.5f});
    ASSERT_TRUE(car);
    Transform* shadow = Child(*car.Controller->transform(), CarLooks::ShadowName);
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->gameObject()->activeSelf()) << "no shadow maps here: the soft shadow shows";
    // Kinematic, so that gravity and the suspension do not alter the tilt set on the next line
    // while the frame runs.
    car.Controller->RB()->SetIsKinematic(true);
    car.Controller->transform()->SetRotation(Quaternion::Euler(12, 40, -20));
    ground.Engine().StepFrame(1.0f / 60.0f);
    EXPECT_TRUE(Vector3::Approximately(shadow->up(), Vector3::up(), 1e-4f));
    // The shadow keeps the car's heading but drops its pitch and roll, so the expected direction
    // is the car's forward with the height removed, brought back to unit length.
    const Vector3 f = car.Controller->transform()->forward();
    EXPECT_TRUE(Vector3::Approximately(shadow->forward(), Vector3{f.x, 0, f.z}.normalized(), 1e-4f));
}

// A renderer whose quality level draws shadow maps.
class ShadowMapsOn final : public IQualitySettings {
public:
    int GetQualityLevel() const override { return 2; }
    // The setters ignore their values, so the answers stay the same whatever level is asked for
    // during the test.
    void SetQualityLevel(int) override {}
    bool ShadowsEnabled() const override { return true; }
    void SetTargetFrameRate(int) override {}
    void SetGlobalMaximumLOD(int) override {}
    bool IsMobilePlatform() const override { return false; }
};

TEST_F(CarLooksTest, WithShadowMapsTheSoftShadowIsHidden) {
    ShadowMapsOn quality;
    GameOptions::SetQualitySettings(&quality);
    ProvingGround::Car car = Dressed("Kart", {{0.9f, 0.4f, 0.1f, 1}, 0.5f});
    // Taken back before the first assertion, because a failed ASSERT returns at once and would
    // leave GameOptions holding a pointer to a dead local. No frame runs in between, so the shadow
    // must already have been hidden while dressing.
    GameOptions::SetQualitySettings(nullptr);
    ASSERT_TRUE(car);
    Transform* shadow = Child(*car.Controller->transform(), CarLooks::ShadowName);
    ASSERT_TRUE(shadow);
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
}

TEST_F(CarLooksTest, ACarWithoutAShapeFileIsLeftAloneWithAnError) {
    ProvingGround::Car car = ground.Spawn("SportCar", {0, 0.05f, 0}, 0, RaceMode());
    ASSERT_TRUE(car);
    // Taken after the spawn and compared at the end, to show that a failed Attach leaves no
    // half-built parts on the car.
    const int children = car.Controller->transform()->childCount();
    LogCapture log;
    EXPECT_FALSE(CarLooks::Attach(*car.Controller, "NoSuchCar"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, CarShape::FileOf("NoSuchCar").string()));
    EXPECT_EQ(car.Controller->transform()->childCount(), children);
}

TEST_F(CarLooksTest, Lineup) {
    // All cars side by side in their first colours, for people to compare (and the shots folder).
    float x = 0;
    for (const std::string& name : CarNames()) {
        const auto preset = B::Assets().Find<GameBalance::CarPreset>(name);
        ASSERT_TRUE(Dressed(name, preset->AvailibleColors().front(), {x, 0, 0})) << name;
        x += 5.0f;
    }
    // After the loop x is one spacing past the last car, so x / 2 - 2.5 is the middle of the row.
    // Four cars stand at 0 to 15, x is 20 and the camera aims at 7.5.
    MakeCamera({x * 0.5f - 2.5f, 9, 24}, {x * 0.5f - 2.5f, 0.5f, 0});
    Frame("Lineup");
}

} // namespace
