// Stories of the physics world: bodies at rest, notifications after the step, layers and casts.
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down the notifications its object receives, and whether the step had finished by then.
struct Listener : Behaviour {
    // The three lists do not run in parallel. A trigger event and a collision enter add a name, a
    // collision exit adds none, and a speed is stored for collision enters alone. After a
    // collision exit, the same index in events and otherNames no longer means the same
    // notification.
    std::vector<std::string> events;
    std::vector<float> impactSpeeds;
    std::vector<std::string> otherNames;
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter");
        impactSpeeds.push_back(c.relativeVelocity().magnitude());
        otherNames.push_back(c.gameObject()->name());
    }
    void OnCollisionExit(const Collision&) override { events.push_back("CollisionExit"); }
    void Note(const char* what, Collider& other) {
        events.push_back(what);
        otherNames.push_back(other.gameObject()->name());
    }
};

struct World : ::testing::Test {
    PhysicsScene scene;
};

TEST_F(World, ABoxFallsAndRestsOnThePlaneAndHearsTheImpactOnce) {
    scene.Ground();
    RigidBody* box = scene.Box({0, 3, 0});
    auto* listener = box->gameObject()->AddComponent<Listener>();
    scene.Run(3.0f);
    // The box is 1 m high, so its centre rests half a metre above the plane.
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
    // ASSERT stops the test here if the list differs, since the lines below read element 0. The
    // full comparison also rules out a bounce, which would add an exit and a second enter.
    ASSERT_EQ(listener->events, std::vector<std::string>{"CollisionEnter"});
    // Dropped from 2.5 m: about 7 m/s at impact, measured before the contact stopped it.
    EXPECT_NEAR(listener->impactSpeeds[0], 7.0f, 0.5f);
    EXPECT_EQ(listener->otherNames[0], "Ground");
}

TEST_F(World, ATriggerReportsEnterAndExitOnceForABodyOfSeveralColliders) {
    scene.Ground();
    GameObject* zone = GameObject::Create("Zone");
    // With a height of 1 m the zone spans y from 1.5 to 2.5, clear of the ground.
    zone->transform()->SetPosition({0, 2, 0});
    auto* volume = zone->AddComponent<BoxCollider>();
    volume->SetSize({4, 1, 4});
    volume->SetIsTrigger(true);
    auto* zoneListener = zone->AddComponent<Listener>();

    RigidBody* body = scene.Box({0, 5, 0});
    GameObject* extra = GameObject::Create("Extra");
    extra->transform()->SetParent(body->transform(), false);
    // The sphere reaches from 0.5 to 1.1 m beside the body's centre, so it touches the box's side
    // and passes through the zone with it. Two colliders go in and out, yet one enter and one exit
    // are expected.
    extra->transform()->SetLocalPosition({0.8f, 0, 0});
    extra->AddComponent<SphereCollider>()->SetRadius(0.3f);
    auto* bodyListener = body->gameObject()->AddComponent<Listener>();

    // In half a second the body falls about 1.2 m, which leaves its underside near 3.3, still
    // above the zone's top at 2.5.
    scene.Run(0.5f);                           // falling above the zone
    EXPECT_TRUE(zoneListener->events.empty()); // the ground under the zone never counts
    scene.Run(3.0f);                           // through the zone onto the ground
    EXPECT_EQ(zoneListener->events, (std::vector<std::string>{"TriggerEnter", "TriggerExit"}));
    // The box's top leaves the zone when its centre is at 1.0 and the box lands when it is at 0.5,
    // so the exit comes before the collision.
    EXPECT_EQ(bodyListener->events,
              (std::vector<std::string>{"TriggerEnter", "TriggerExit", "CollisionEnter"}));
    EXPECT_EQ(bodyListener->otherNames[0], "Zone");
}

// Counts the steps on which its object touches something.
struct StayCounter : Behaviour {
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
};

TEST_F(World, NotificationsReachBehavioursAddedLaterAndNotThoseDestroyed) {
    scene.Ground();
    RigidBody* box = scene.Box({0, 0.6f, 0});
    GameObject* go = box->gameObject();
    auto* first = go->AddComponent<StayCounter>();
    auto* kept = go->AddComponent<StayCounter>();
    scene.Run(1.0f);
    // One second is 50 steps; the margin leaves room for the steps spent falling the first 10 cm.
    EXPECT_GT(first->stays, 40);
    // The count is remembered because this counter lives on, while its replacement neighbour
    // starts from zero.
    int keptBefore = kept->stays;
    // The replacement may well take the destroyed one's memory.
    DestroyImmediate(first);
    auto* replacement = go->AddComponent<StayCounter>();
    scene.Run(1.0f);
    // Exactly one call per step: destroying the neighbour must neither cost this counter a step
    // nor give it a second call.
    EXPECT_EQ(kept->stays - keptBefore, 50);
    EXPECT_EQ(replacement->stays, 50);
}

TEST_F(World, BodiesOfOneOffsetShapeRestOnMeshesAndOnEachOtherWhereTheShapesAre) {
    GameObject* floor = GameObject::Create("Floor");
    // Two triangles that share the diagonal from corner 0 to corner 2 make a square floor of 100 m
    // at y = 0.
    floor->AddComponent<MeshCollider>()->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}},
                                                 {0, 2, 1, 0, 3, 2});
    // The lower body's only shape sits 0.5 m above its object, on a child.
    GameObject* lower = GameObject::Create("Lower");
    lower->transform()->SetPosition({0, 0.3f, 0});
    GameObject* shell = GameObject::Create("Shell");
    shell->transform()->SetParent(lower->transform(), false);
    // The shell's centre starts at 0.3 + 0.5 = 0.8 and its underside at 0.3, so the body has 0.3 m
    // to fall.
    shell->transform()->SetLocalPosition({0, 0.5f, 0});
    shell->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    lower->AddComponent<RigidBody>()->SetMass(10);
    auto* lowerListener = lower->AddComponent<Listener>();
    RigidBody* upper = scene.Box({0.2f, 2.5f, 0});
    auto* upperListener = upper->gameObject()->AddComponent<Listener>();
    scene.Run(3.0f);
    // The object itself comes to rest at 0, because the shell, offset by 0.5 and 1 m high, then
    // spans 0 to 1. The upper box stands on that, with its centre at 1.5. Ignoring the offset
    // would show up in both heights.
    EXPECT_NEAR(lower->transform()->position().y, 0.0f, 0.02f);
    EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.02f);
    // The name is that of the child holding the collider, not of the body's own object.
    EXPECT_EQ(upperListener->otherNames, std::vector<std::string>{"Shell"});
    // The order matters too: the lower body reaches the floor before the upper one, which starts
    // 0.7 m above it, lands on it.
    EXPECT_EQ(lowerListener->otherNames, (std::vector<std::string>{"Floor", "Box"}));
}

TEST_F(World, TheLayerTableDecidesWhatCollides) {
    struct Case {
        bool ignore;
        bool rests;
    };
    for (Case c : {Case{false, true}, Case{true, false}}) {
        // A scene of its own for each case, so the boxes of one case cannot meet those of the
        // other.
        PhysicsScene s;
        s.world.layerCollisions().IgnoreLayerCollision(8, 9, c.ignore);
        // Asked with the layers the other way round, since the table must not depend on their
        // order.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(9, 8), c.ignore);
        s.Ground(Vector3::zero(), Quaternion::identity(), 9);
        RigidBody* box = s.Box({0, 2, 0}, 1.0f, 8);
        RigidBody* other = s.Box({3, 2, 0}, 1.0f, 0); // layer 0 meets both
        s.Run(2.0f);
        // A resting box has its centre at 0.5, while one that passes through the ground is far
        // below zero after two seconds; 0.4 tells them apart.
        EXPECT_EQ(box->transform()->position().y > 0.4f, c.rests) << "ignore " << c.ignore;
        EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.02f);
    }
}

TEST_F(World, RaysHitTheNearestColliderOnTheMaskedLayersOnly) {
    // The walls are 1 m thick, so a ray from the origin meets the front face half a metre before
    // z: the wall at 10 is hit at 9.5.
    auto wall = [](const char* name, float z, int layer, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition({0, 0, z});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({4, 4, 1});
        box->SetIsTrigger(trigger);
        return go;
    };
    // The trigger stands in front of both solid walls, so it decides the answer when triggers are
    // included and must be passed over when they are not.
    wall("Glass", 5, 3, true);
    wall("Near", 10, 1, false);
    wall("Far", 20, 2, false);
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected; // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {Physics::AllLayers, QueryTriggerInteraction::Ignore, "Near", 9.5f},
        {1u << 2, QueryTriggerInteraction::Ignore, "Far", 19.5f},
        {1u << 3, QueryTriggerInteraction::Ignore, nullptr, 0},
        {Physics::AllLayers, QueryTriggerInteraction::Collide, "Glass", 4.5f},
        {1u << 5, QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        // A miss leaves no hit to look at, so the checks below are skipped.
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The normal points back towards the start of the ray.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    // The ray ends before the near wall at 9.5 but does cross the glass at 4.5, so this also shows
    // that triggers are ignored by default.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 9.0f)); // too short
}

TEST_F(World, CastsNameTheChildColliderOfACompoundBody) {
    RigidBody* body = scene.Box({0, 0, 0});
    body->SetUseGravity(false);
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(body->transform(), false);
    arm->transform()->SetLocalPosition({3, 0, 0});
    auto* capsule = arm->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.0f);
    RaycastHit hit;
    // No step has been run yet, so casts must see the colliders where they were just placed.
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidBody, body);
    // The height of 2 includes the round ends, so the top of the capsule is 1 m above its centre.
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.25f, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, body->GetComponent<BoxCollider>());
    // The sphere stops when its centre is one radius above the box's top, at 0.5 + 0.25 = 0.75,
    // which is 4.25 below the start.
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    // Without a centre of mass of its own the body balances between its colliders.
    EXPECT_GT(body->worldCenterOfMass().x, 0.0f);
}

TEST_F(World, AKinematicBodyFollowsMovePositionAndPushesABox) {
    scene.Ground();
    RigidBody* pusher = scene.Box({-2, 0.5f, 0});
    pusher->SetIsKinematic(true);
    RigidBody* box = scene.Box({0, 0.5f, 0});
    for (int i = 0; i < 100; ++i) {
        // The target is worked out from the step number instead of added up, so rounding errors do
        // not gather. At 2 cm a step the pusher travels from -2 to 0.
        pusher->MovePosition({-2 + 0.02f * static_cast<float>(i + 1), 0.5f, 0});
        scene.engine.StepPhysics();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 0.0f, 1e-3f);
    // With the pusher's front face at 0.5 the box's centre must be near 1.0; the limit leaves a
    // little room for overlap.
    EXPECT_GT(box->transform()->position().x, 0.9f); // pushed ahead, not run through
}

TEST_F(World, TriangleMeshesCarryBodiesAndConvexHullsRoll) {
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 2, 1, 0, 3, 2});
    GameObject* rock = GameObject::Create("Rock");
    rock->transform()->SetPosition({0, 2, 0});
    auto* hull = rock->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    // Four points and no triangles: the hull is built from the points alone. Its base lies at the
    // object's own height and its tip 0.8 m above.
    hull->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {0, 0.8f, 0}}, {});
    rock->AddComponent<RigidBody>();
    scene.Run(3.0f);
    float y = rock->transform()->position().y;
    // Falling through the floor would give a large negative height. On whichever side the rock
    // lies, its origin cannot be higher than its farthest corner is away, 0.8 m.
    EXPECT_GT(y, -0.01f);
    EXPECT_LT(y, 0.9f);
}

} // namespace

TEST_F(World, TheWorldsBoundsHoldEveryStaticColliderAndNoTriggerOrBody) {
    Vector3 low, high;
    // With nothing static there are no bounds to give, so the call reports false.
    EXPECT_FALSE(Physics::WorldBounds(low, high)); // nothing static yet
    scene.Ground();                                // 2000 x 2 x 2000 slab, top at y = 0
    // A moving body far above and beyond the slab: if it counted, the top would be near 500
    // instead of 0.
    scene.Box({0, 500, 3000}, 5.0f);
    GameObject* zone = GameObject::Create("Zone");
    // A trigger far below: if it counted, the lower bound would be -305 instead of -2.
    zone->transform()->SetPosition({0, -300, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({10, 10, 10});
    box->SetIsTrigger(true);
    ASSERT_TRUE(Physics::WorldBounds(low, high));
    EXPECT_NEAR(low.y, -2, 0.1f);
    EXPECT_NEAR(high.y, 0, 0.1f);
    EXPECT_NEAR(high.z, 1000, 0.1f);
    // A wall put up later widens them.
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 10, 1500});
    wall->AddComponent<BoxCollider>()->SetSize({4, 20, 4});
    ASSERT_TRUE(Physics::WorldBounds(low, high));
    // The wall is 4 m deep around z = 1500 and 20 m high around y = 10, which gives 1502 and 20.
    // The second call must take in a collider added since the first.
    EXPECT_NEAR(high.z, 1502, 0.1f);
    EXPECT_NEAR(high.y, 20, 0.1f);
}
