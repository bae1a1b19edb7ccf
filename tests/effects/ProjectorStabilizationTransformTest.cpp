// The projector under a car keeps level: it follows the car's heading, never its pitch or roll, and
// removes itself when there is no car above it.
#include "EffectsFixture.h"

#include "vehicle/effects/ProjectorStabilizationTransform.h"

namespace {

using ProjectorStabilizationTransformTest = EffectsFixture;

TEST_F(ProjectorStabilizationTransformTest, FollowsTheCarsHeadingButNotItsPitchOrRoll) {
    CarController* car = MakeCar();
    GameObject* holder = GameObject::Create("Holder"); // the car is found through an object between
    holder->transform()->SetParent(car->transform(), false);
    GameObject* projector = GameObject::Create("Projector");
    projector->transform()->SetParent(holder->transform(), false);
    auto* stabilizer = projector->AddComponent<ProjectorStabilizationTransform>();

    struct Case {
        Vector3 carEuler; // pitch, yaw, roll, degrees
        float heading;    // yaw the projector must keep, degrees
    } cases[] = {{{0, 0, 0}, 0}, {{20, 30, 0}, 30}, {{-15, -120, 25}, -120}, {{0, 90, 40}, 90}};
    for (const Case& c : cases) {
        car->transform()->SetEulerAngles(c.carEuler);
        m_Engine.StepFrame(0.02f);
        EXPECT_EQ(stabilizer->Car.Get(), car);
        const Quaternion expected = Quaternion::Euler({0, c.heading, 0});
        EXPECT_NEAR(Quaternion::Angle(projector->transform()->rotation(), expected), 0, 0.05f)
            << c.carEuler.x << " " << c.carEuler.y << " " << c.carEuler.z;
    }
}

TEST_F(ProjectorStabilizationTransformTest, WithoutACarAboveItReportsAndRemovesItself) {
    GameObject* projector = GameObject::Create("Projector");
    projector->AddComponent<ProjectorStabilizationTransform>();
    Ref<GameObject> alive = projector;
    LogCapture log;
    m_Engine.StepFrame(0.02f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CarController not found in parent"));
    EXPECT_FALSE(alive);
}

} // namespace
