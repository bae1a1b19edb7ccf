// Triggers: the exact overlap test of two boxes, and trigger volumes of every shape reporting bodies that
// just reach into them and not those that just miss.
#include "engine/physics/BoxVolume.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const float Sqrt2 = std::sqrt(2.0f);
constexpr float Hair = 0.002f; // m, how far a case reaches in or stays out

BoxVolume Box(const Vector3& centre, const Quaternion& rotation, const Vector3& halfExtents) {
    return {centre,
            {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()},
            halfExtents};
}

TEST(BoxVolumeTest, OverlapIsExactOnFacesCornersAndCrossedEdges) {
    const Vector3 one{1, 1, 1}, half{0.5f, 0.5f, 0.5f};
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    // Two edges crossing at right angles, A's along z on top, B's along x below it: only the cross product of
    // the two edges (up) separates them, no face does.
    const Quaternion edgeUpZ = Quaternion::Euler(0, 0, 45);
    const Quaternion edgeDownX = Quaternion::Euler(45, 0, 0);
    const float edgesMeet = Sqrt2 + 0.5f * Sqrt2; // B's centre height where B's edge meets A's
    struct Case {
        const char* name;
        BoxVolume a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"faces just overlapping", Box({}, {}, one), Box({1.5f - Hair, 0, 0}, {}, half), true},
        {"faces just apart", Box({}, {}, one), Box({1.5f + Hair, 0, 0}, {}, half), false},
        {"faces touching", Box({}, {}, one), Box({1.5f, 0, 0}, {}, half), true},
        {"inside", Box({}, {}, one), Box({0.2f, -0.1f, 0.3f}, yaw45, half), true},
        {"corner just in", Box({}, {}, one), Box({1 + 0.5f * Sqrt2 - Hair, 0, 0}, yaw45, half), true},
        {"corner just out", Box({}, {}, one), Box({1 + 0.5f * Sqrt2 + Hair, 0, 0}, yaw45, half), false},
        {"edges just crossing", Box({}, edgeUpZ, one), Box({0, edgesMeet - Hair, 0}, edgeDownX, half), true},
        {"edges just apart", Box({}, edgeUpZ, one), Box({0, edgesMeet + Hair, 0}, edgeDownX, half), false},
        {"long thin boxes crossed far from the centres", Box({}, yaw45, {10, 0.1f, 0.1f}),
         Box({7, 0, 0}, Quaternion::Euler(0, -45, 0), {10, 0.1f, 0.1f}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxVolume::Overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(BoxVolume::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// Writes down the trigger notifications its object receives and who caused them.
struct TriggerListener : Behaviour {
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("Enter " + other.gameObject()->name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("Exit " + other.gameObject()->name()); }
};

enum class Shape { Box, Sphere, Capsule };

// A trigger at the origin: a 2 m cube, a sphere of radius 1 m, or a capsule of radius 1 m standing 4 m tall.
TriggerListener* Zone(Shape shape) {
    GameObject* zone = GameObject::Create("Zone");
    Collider* collider = nullptr;
    if (shape == Shape::Box) {
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetSize({2, 2, 2});
        collider = box;
    } else if (shape == Shape::Sphere) {
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->SetRadius(1);
        collider = sphere;
    } else {
        auto* capsule = zone->AddComponent<CapsuleCollider>();
        capsule->SetRadius(1);
        capsule->SetHeight(4);
        collider = capsule;
    }
    collider->SetIsTrigger(true);
    return zone->AddComponent<TriggerListener>();
}

// A 1 m cube body held in place, with an arm (a second box, 1 m cube) 3 m out along its x axis.
RigidBody* HeldBodyWithArm(const Vector3& position, const Quaternion& rotation) {
    GameObject* go = GameObject::Create("Body");
    go->transform()->SetPositionAndRotation(position, rotation);
    go->AddComponent<BoxCollider>();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(go->transform(), false);
    arm->transform()->SetLocalPosition({3, 0, 0});
    arm->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<RigidBody>();
    body->SetIsKinematic(true);
    return body;
}

TEST(TriggerTest, EveryShapeReportsABodyThatJustReachesInAndNotOneThatJustMisses) {
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    struct Case {
        const char* name;
        Shape zone;
        Vector3 position;
        Quaternion rotation;
        const char* enters; // the collider the zone names, or nullptr for no notification
    };
    const Case cases[] = {
        {"box face just in", Shape::Box, {1.5f - Hair, 0, 0}, {}, "Body"},
        {"box face just out", Shape::Box, {1.5f + Hair, 0, 0}, {}, nullptr},
        {"box corner just in", Shape::Box, {0, 0, -1 - 0.5f * Sqrt2 + Hair}, yaw45, "Body"},
        {"box corner just out", Shape::Box, {0, 0, -1 - 0.5f * Sqrt2 - Hair}, yaw45, nullptr},
        {"box met by the arm only", Shape::Box, {-3, 0, 1.5f - Hair}, {}, "Arm"},
        {"sphere just in", Shape::Sphere, {0, 1.5f - 0.05f, 0}, {}, "Body"},
        {"sphere just out", Shape::Sphere, {0, 1.5f + 0.05f, 0}, {}, nullptr},
        {"capsule just in", Shape::Capsule, {1.5f - 0.05f, 1.5f, 0}, {}, "Body"},
        {"capsule just out", Shape::Capsule, {1.5f + 0.05f, 1.5f, 0}, {}, nullptr},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        TriggerListener* zone = Zone(c.zone);
        RigidBody* body = HeldBodyWithArm(c.position, c.rotation);
        auto* bodyListener = body->gameObject()->AddComponent<TriggerListener>();
        scene.Run(0.1f);
        std::vector<std::string> expected;
        if (c.enters) expected.push_back(std::string("Enter ") + c.enters);
        EXPECT_EQ(zone->events, expected) << c.name;
        EXPECT_EQ(bodyListener->events,
                  c.enters ? std::vector<std::string>{"Enter Zone"} : std::vector<std::string>{})
            << c.name;
        // Taken away: the zone hears it leave, once.
        body->MovePosition(c.position + Vector3{0, 20, 0});
        scene.Run(0.1f);
        if (c.enters) expected.push_back(std::string("Exit ") + c.enters);
        EXPECT_EQ(zone->events, expected) << c.name;
    }
}

TEST(TriggerTest, ABodyFallenAsleepInsideStaysInside) {
    PhysicsScene scene;
    scene.Ground();
    TriggerListener* zone = Zone(Shape::Box);
    RigidBody* box = scene.Box({0, 0.6f, 0});
    scene.Run(5.0f); // settles on the ground in the zone and the library lets it sleep
    EXPECT_EQ(zone->events, std::vector<std::string>{"Enter Box"});
    EXPECT_LT(box->velocity().magnitude(), 1e-3f);
}

} // namespace
