// Stories of the wheel collider on a test car.
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace {

struct WheelStory : ::testing::Test {
    PhysicsScene scene;
};

TEST_F(WheelStory, ACarAtRestSettlesAtTheTargetPositionAndStaysStill) {
    scene.Ground();
    TestCar car;
    car.root->transform()->SetPosition({0, TestCar::RestHeight + 0.05f, 0}); // dropped from a little higher
    scene.Run(3.0f);
    Vector3 settled = car.position();
    EXPECT_NEAR(settled.y, TestCar::RestHeight, 0.01f);
    for (WheelCollider* wheel : car.wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_NEAR(hit.force, wheel->sprungMass() * 9.81f, 0.02f * wheel->sprungMass() * 9.81f);
    }
    scene.Run(60.0f);
    EXPECT_LT(Vector3::Distance(car.position(), settled), 0.01f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
}

} // namespace
