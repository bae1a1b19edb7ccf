// Renderer visibility from camera frusta, headless: what game code asks to skip effects for unseen cars.
#include "RenderFixture.h"

namespace {

// The engine is declared first because members are initialised in order and InstallHeadless takes
// it. GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// headless world.
struct Headless : ::testing::Test {
    Engine engine;
    RenderWorld& world = RenderWorld::InstallHeadless(engine);
};

// One row of the table below. GoogleTest finds PrintTo by argument lookup and uses it to name a
// failing row; without it the parameter would be printed as raw bytes.
struct VisibilityCase {
    const char* what;
    Vector3 boxPosition;
    Vector3 cameraEuler;
    bool visible;
    friend void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.what; }
};

// Headless already derives from ::testing::Test, so only WithParamInterface is added, which
// supplies GetParam without a second Test base.
class BoxSeenFromOrigin : public Headless, public ::testing::WithParamInterface<VisibilityCase> {};

// Boxes are 1 m wide and centred on their position. At z = 10 the view reaches 10 * tan(30°) =
// 5.77 m up and 5.77 * 16 / 9 = 10.26 m sideways, so a box at x = 10.5 spans 10.0 to 11.0 and
// still crosses the edge, while y = 20 is outside. At z = 1002 the nearest face is at 1001.5, past
// the far plane; at z = 0.2 the box reaches 0.7, past the near one.
TEST_P(BoxSeenFromOrigin, IsVisibleFollowsTheFrustum) {
    const VisibilityCase& c = GetParam();
    Scene3d::MakeCamera(Vector3::zero(), c.cameraEuler);
    MeshRenderer* box = Scene3d::MakeBox("Box", c.boxPosition, Vector3::one(), Color::red());
    // No frame is stepped after the objects are made, so the answer has to come from their present
    // state and not from the last drawn frame.
    EXPECT_EQ(box->isVisible(), c.visible) << c.what;
}

// The camera looks along +Z with a 60 degree vertical view, 16:9, near 0.3 m, far 1000 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxSeenFromOrigin,
    ::testing::Values(VisibilityCase{"in front", {0, 0, 10}, {0, 0, 0}, true},
                      VisibilityCase{"behind", {0, 0, -10}, {0, 0, 0}, false},
                      VisibilityCase{"far to the right", {40, 0, 10}, {0, 0, 0}, false},
                      VisibilityCase{"straddling the right edge", {10.5f, 0, 10}, {0, 0, 0}, true},
                      VisibilityCase{"high above", {0, 20, 10}, {0, 0, 0}, false},
                      VisibilityCase{"past the far plane", {0, 0, 1002}, {0, 0, 0}, false},
                      VisibilityCase{"straddling the near plane", {0, 0, 0.2f}, {0, 0, 0}, true},
                      VisibilityCase{"behind, camera turned round", {0, 0, -10}, {0, 180, 0}, true},
                      VisibilityCase{"right, camera yawed right", {10, 0, 0}, {0, 90, 0}, true}));

// Each refusal is tested alone: whatever was switched off is switched on again before the next
// step, so every false has a single cause.
TEST_F(Headless, NoCameraOrDisabledRendererIsNotVisible) {
    MeshRenderer* box = Scene3d::MakeBox("Box", {0, 0, 10}, Vector3::one(), Color::red());
    EXPECT_FALSE(box->isVisible()) << "no camera at all";
    Camera* camera = Scene3d::MakeCamera(Vector3::zero());
    EXPECT_TRUE(box->isVisible());
    box->SetEnabled(false);
    EXPECT_FALSE(box->isVisible()) << "disabled renderer";
    box->SetEnabled(true);
    camera->SetEnabled(false);
    EXPECT_FALSE(box->isVisible()) << "camera disabled";
    camera->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(box->isVisible()) << "object deactivated";
}

TEST_F(Headless, AnyCameraCountsAndTheCullingMaskIsRespected) {
    MeshRenderer* box = Scene3d::MakeBox("Box", {0, 0, -10}, Vector3::one(), Color::red());
    box->gameObject()->SetLayer(8);
    Camera* ahead = Scene3d::MakeCamera(Vector3::zero());
    EXPECT_FALSE(box->isVisible());
    Camera* mirror = Scene3d::MakeCamera(Vector3::zero(), {0, 180, 0});
    EXPECT_TRUE(box->isVisible()) << "the rear camera sees it";
    // Clears only bit 8, so this camera still draws all the other layers.
    mirror->SetCullingMask(~(1u << 8));
    EXPECT_FALSE(box->isVisible()) << "the rear camera does not draw layer 8";
    // From z = -20 the box is 10 m ahead of this camera. The mirror still masks layer 8, so the
    // true result can come from this camera alone.
    ahead->transform()->SetPosition({0, 0, -20});
    EXPECT_TRUE(box->isVisible()) << "moved cameras are seen at once";
}

TEST_F(Headless, MovingAndScalingTheObjectMovesItsBounds) {
    Scene3d::MakeCamera(Vector3::zero());
    MeshRenderer* box = Scene3d::MakeBox("Box", {0, 0, -3}, Vector3::one(), Color::red());
    // The unscaled box spans z = -3.5 to -2.5, wholly behind the camera, so it is the scale alone
    // that brings it into view.
    EXPECT_FALSE(box->isVisible());
    box->transform()->SetLocalScale({1, 1, 20}); // now reaches from z = -13 to z = 7
    EXPECT_TRUE(box->isVisible());
    box->SetMesh(nullptr);
    box->transform()->SetPosition({0, 0, -30});
    EXPECT_FALSE(box->isVisible()) << "a mesh renderer without a mesh is a point at its object";
}

// With no tag set, the camera made first is returned. The tag is given to the second one, so
// creation order cannot explain the last result, and it takes effect without a frame.
TEST_F(Headless, MainCameraPrefersTheTag) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Scene3d::MakeCamera(Vector3::zero());
    Camera* tagged = Scene3d::MakeCamera(Vector3::zero());
    EXPECT_EQ(Camera::main(), first);
    tagged->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
}

TEST_F(Headless, ViewportPointsOfTheCentreAndTheEdges) {
    Camera* camera = Scene3d::MakeCamera(Vector3::zero());
    Vector3 centre = camera->WorldToViewportPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    // Viewport z is the distance in front of the camera in metres, not a depth from 0 to 1.
    EXPECT_NEAR(centre.z, 10.0f, 1e-5f);
    // Right is +X and up is +Y on the screen too: the projection, not the world, handles handedness.
    const float top = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
    // A point on the top right edge of the view: at 10 m the half height is 5.77 and the half
    // width 10.26, which must map to (1, 1).
    Vector3 upRight = camera->WorldToViewportPoint({top * 16.0f / 9.0f, top, 10});
    EXPECT_NEAR(upRight.x, 1.0f, 1e-4f);
    EXPECT_NEAR(upRight.y, 1.0f, 1e-4f);
}

TEST_F(Headless, HeadlessWorldDrawsNothing) {
    Scene3d::MakeCamera(Vector3::zero());
    Image image;
    EXPECT_TRUE(world.headless());
    EXPECT_FALSE(world.RenderFrame(&image));
    engine.StepFrame(0.016f); // the hook runs and does nothing
    EXPECT_EQ(image.width(), 0);
}

} // namespace
