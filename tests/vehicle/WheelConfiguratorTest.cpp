// The wheel configurator: mapping normalised configurations onto a wheel collider, the handbrake
// stiffness, deriving a configuration from a collider, and a collider with no rigid body.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/Wheel.h"
#include "vehicle/Zel_WheelCollider.h"

#include <gtest/gtest.h>

using Zel_Physics::Wheel::Zel_WheelCollider;
using Zel_Physics::Wheel::Zel_WheelColliderConfig;

namespace {

class WheelConfigurator : public ::testing::Test {
protected:
    // The wheel object is parented to the car before its components are added, so the collider and
    // the configurator start out below a RigidBody. A configurator without one refuses to apply
    // anything, as the loose-wheel test below shows.
    WheelConfigurator() {
        PhysicsWorld::Install(engine);
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<RigidBody>()->SetMass(1000);
        GameObject* wheelObject = GameObject::Create("Wheel");
        wheelObject->transform()->SetParent(car->transform(), false);
        wheel = wheelObject->AddComponent<WheelCollider>();
        zel = wheelObject->AddComponent<Zel_WheelCollider>();
    }
    Engine engine;
    WheelCollider* wheel = nullptr;
    Zel_WheelCollider* zel = nullptr;
};

// Normalised values with every field set. The two frictions differ, so a test can tell the forward
// curve from the sideways one, and the sideways 1.0 lands on the top end of its range.
Zel_WheelColliderConfig Full() {
    Zel_WheelColliderConfig c;
    c.IsFullConfig = true;
    c.Mass = 15;
    c.Radius = 0.35f;
    c.WheelDampingRate = 0.5f;
    c.SuspensionDistance = 0.2f;
    c.ForceAppPointDistance = 0.1f;
    c.Center = {0, 0.1f, 0};
    c.Spring = 0.5f;
    c.Damper = 0.25f;
    c.TargetPoint = 0.4f;
    c.ForwardFriction = 0.5f;
    c.SidewaysFriction = 1.0f;
    return c;
}

} // namespace

TEST_F(WheelConfigurator, AFullConfigSetsThePhysicalValuesAndBothCurves) {
    zel->UpdateConfig(Full());
    EXPECT_FLOAT_EQ(wheel->mass(), 15);
    EXPECT_FLOAT_EQ(wheel->radius(), 0.35f);
    EXPECT_FLOAT_EQ(wheel->suspensionDistance(), 0.2f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().spring, 30000);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().damper, 2500);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().targetPosition, 0.4f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().extremumValue, 0.7f + 0.5f * 3.8f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().asymptoteValue, 0.65f + 0.5f * 3.35f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumValue, 4.5f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().asymptoteSlip, 0.6f);
    EXPECT_FLOAT_EQ(zel->WheelConfig.ForwardFriction, 0.5f);
}

// Friction is held to 0..1 before it is mapped: -1 counts as 0 and leaves the forward peak at its
// lower end, 0.7, and 2 counts as 1 and gives the sideways asymptote 0.65 + 3.35 = 4.0. The
// collider's mass of 15 comes from the full config applied first.
TEST_F(WheelConfigurator, AFrictionOnlyConfigLeavesTheRestAndSaturatesOutOfRange) {
    zel->UpdateConfig(Full());
    Zel_WheelColliderConfig friction;
    friction.ForwardFriction = -1;
    friction.SidewaysFriction = 2;
    friction.Mass = 99; // ignored: not a full config
    zel->UpdateConfig(friction);
    EXPECT_FLOAT_EQ(wheel->mass(), 15);
    EXPECT_FLOAT_EQ(zel->WheelConfig.Mass, 0); // only the two frictions are copied into WheelConfig
    EXPECT_FLOAT_EQ(wheel->forwardFriction().extremumValue, 0.7f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().asymptoteValue, 4.0f);
}

// Stiffness is a separate factor on each curve, so UpdateStiffness leaves the peaks alone.
// UpdateConfig puts both factors back to 1, so code that updates the config while the handbrake is
// on has to set the stiffness again.
TEST_F(WheelConfigurator, HandbrakeStiffnessLastsUntilTheNextConfig) {
    zel->UpdateConfig(Full());
    zel->UpdateStiffness(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 0.5f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().stiffness, 0.25f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().extremumValue,
                    0.7f + 0.5f * 3.8f); // the rest of the curve stays
    zel->UpdateConfig();
    EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 1);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().stiffness, 1);
}

TEST_F(WheelConfigurator, CheckFirstEnableDerivesTheConfigOnceAndRoundTrips) {
    WheelSpring spring{42000, 3000, 0.3f};
    wheel->SetSuspensionSpring(spring);
    // The curve is a copy: it is read, changed in one field and set back, so its other fields keep
    // the collider's own values.
    WheelFrictionCurve curve = wheel->forwardFriction();
    curve.extremumValue = 2.6f;
    wheel->SetForwardFriction(curve);
    ASSERT_TRUE(zel->CheckFirstEnable());
    EXPECT_FLOAT_EQ(zel->WheelConfig.Spring, 0.7f);
    EXPECT_FLOAT_EQ(zel->WheelConfig.Damper, 0.3f);
    EXPECT_FLOAT_EQ(zel->WheelConfig.TargetPoint, 0.3f);
    EXPECT_NEAR(zel->WheelConfig.ForwardFriction, 0.5f, 1e-6f);
    EXPECT_FALSE(zel->WheelConfig.IsFullConfig);
    Zel_WheelColliderConfig derived = zel->WheelConfig;
    EXPECT_FALSE(zel->CheckFirstEnable()); // already looked up: nothing changes
    EXPECT_EQ(zel->WheelConfig.Spring, derived.Spring);

    // A derived config comes back marked as friction-only. Without this flag UpdateConfig would
    // pass over the spring and damper, and the way back would not be exercised for them.
    derived.IsFullConfig = true;
    zel->UpdateConfig(derived);
    EXPECT_NEAR(wheel->suspensionSpring().spring, 42000, 0.01f);
    EXPECT_NEAR(wheel->suspensionSpring().damper, 3000, 0.01f);
    EXPECT_NEAR(wheel->forwardFriction().extremumValue, 2.6f, 1e-5f);
}

// With no body above the wheel, UpdateConfig reports the error and leaves both sides as they were:
// the collider keeps its mass and curve, and the stored config does not take the 0.5 it was given.
TEST(WheelConfiguratorWithoutBody, LogsTheErrorAndChangesNothing) {
    Engine engine;
    PhysicsWorld::Install(engine);
    GameObject* go = GameObject::Create("LooseWheel");
    auto* wheel = go->AddComponent<WheelCollider>();
    auto* zel = go->AddComponent<Zel_WheelCollider>();
    WheelParameters before = wheel->parameters();
    LogCapture log;
    zel->UpdateConfig(Full());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "WheelCollider without attached RigidBody"));
    EXPECT_EQ(wheel->mass(), before.mass);
    EXPECT_EQ(wheel->forwardFriction(), before.forwardFriction);
    EXPECT_EQ(zel->WheelConfig.ForwardFriction, 0);
}

// Asking the record for its configurator adds the component to the collider's own object and
// derives its config at once. No spring is set here, so the expected 35000 / 60000, about 0.583,
// comes from the collider's default.
TEST(WheelRecord, AMissingConfiguratorIsAddedAndDerivedFromTheCollider) {
    Engine engine;
    PhysicsWorld::Install(engine);
    GameObject* car = GameObject::Create("Car");
    car->AddComponent<RigidBody>();
    GameObject* go = GameObject::Create("Wheel");
    go->transform()->SetParent(car->transform(), false);
    Wheel w;
    w.WheelCollider = go->AddComponent<WheelCollider>();
    // Copied before the first lookup, so the copy can't have inherited a found configurator and
    // must reach it through the shared collider.
    Wheel copy = w;
    Zel_WheelCollider* zel = w.Zel_WheelCollider();
    ASSERT_NE(zel, nullptr);
    EXPECT_EQ(go->GetComponent<Zel_WheelCollider>(), zel);
    EXPECT_NEAR(zel->WheelConfig.Spring, 35000.0f / 60000, 1e-6f);
    EXPECT_EQ(copy.Zel_WheelCollider(), zel); // copies reach the same configurator
}
