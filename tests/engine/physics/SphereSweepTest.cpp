// The wheels' exact sphere sweeps: worked cases, agreement with the physics library's own sphere cast, and
// cars standing and driving on triangle-mesh ground as on boxes.
#include "engine/physics/SphereSweep.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float Radius = 0.1f;
constexpr float BoxMargin = 0.04f; // the library rounds every box by this much
// Depth below a surface at which a sphere of reach 0.14 m, its centre 0.1 m off an edge, touches it.
const float EdgeDrop = std::sqrt(0.14f * 0.14f - 0.1f * 0.1f);

struct Case {
    const char* what;
    Vector3 from, motion;
    bool hit;
    float fraction;
    Vector3 normal;
};

void Expect(const Case& k, bool hit, const SweepContact& c) {
    ASSERT_EQ(hit, k.hit) << k.what;
    if (!hit) return;
    EXPECT_NEAR(c.fraction, k.fraction, 1e-5f) << k.what;
    EXPECT_LT(Vector3::Distance(c.normal, k.normal.normalized()), 1e-4f) << k.what;
    // The contact lies on the sphere, under its centre along the normal (a sphere starting deep inside has
    // no such point).
    if (c.fraction > 0.0f) {
        EXPECT_LT(Vector3::Distance(c.point, k.from + k.motion * c.fraction - c.normal * Radius), 1e-4f)
            << k.what;
    }
}

TEST(SphereSweep, MeetsABoxOnItsFacesEdgesAndCornersRoundedByItsMargin) {
    const Vector3 half{0.96f, 0.96f, 0.96f}; // a 2 m cube: core plus margin
    const Case cases[] = {
        {"face", {0.3f, 2, -0.2f}, {0, -2, 0}, true, (2 - 1.1f) / 2, {0, 1, 0}},
        {"edge", {1.06f, 2, 0}, {0, -2, 0}, true, (2 - 0.96f - EdgeDrop) / 2, {0.1f, EdgeDrop, 0}},
        {"corner",
         {1.03f, 2, 1.03f},
         {0, -2, 0},
         true,
         (2 - 0.96f - std::sqrt(0.14f * 0.14f - 2 * 0.07f * 0.07f)) / 2,
         {0.07f, std::sqrt(0.14f * 0.14f - 2 * 0.07f * 0.07f), 0.07f}},
        {"side, sideways", {-3, 0.5f, 0}, {4, 0, 0}, true, (3 - 1.1f) / 4, {-1, 0, 0}},
        {"passes beside", {1.11f, 2, 0}, {0, -4, 0}, false, 0, {}},
        {"stops short", {0, 3, 0}, {0, -1, 0}, false, 0, {}},
        {"starts touching, moves in", {0, 1.1f, 0}, {0, -1, 0}, true, 0, {0, 1, 0}},
        {"starts touching, moves away", {0, 1.1f, 0}, {0, 1, 0}, false, 0, {}},
        {"starts inside, moves in", {0.5f, 0.9f, 0}, {0, -1, 0}, true, 0, {0, 1, 0}},
    };
    for (const Case& k : cases) {
        SweepContact c;
        Expect(k, SphereSweep::AgainstBox(half, BoxMargin, k.from, k.motion, Radius, c), c);
    }
    SweepContact inside;
    ASSERT_TRUE(SphereSweep::AgainstBox(half, BoxMargin, {0.5f, 0.9f, 0}, {0, -1, 0}, Radius, inside));
    EXPECT_LT(Vector3::Distance(inside.point, {0.5f, 1, 0}), 1e-5f); // out through the nearest face
}

TEST(SphereSweep, MeetsATriangleFromEitherSideOnItsFaceEdgesAndCorners) {
    const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{0, 0, 2};
    const float wide = std::sqrt(Radius * Radius - 0.05f * 0.05f); // 5 cm off an edge or corner
    const Case cases[] = {
        {"face from above", {0.5f, 1, 0.5f}, {0, -2, 0}, true, 0.45f, {0, 1, 0}},
        {"face from below", {0.5f, -1, 0.5f}, {0, 2, 0}, true, 0.45f, {0, -1, 0}},
        {"edge", {-0.05f, 1, 0.5f}, {0, -2, 0}, true, (1 - wide) / 2, {-0.05f, wide, 0}},
        {"corner", {-0.03f, 1, -0.04f}, {0, -2, 0}, true, (1 - wide) / 2, {-0.03f, wide, -0.04f}},
        {"beside the long edge", {1.2f, 1, 1.2f}, {0, -2, 0}, false, 0, {}},
        {"moving along it", {0.5f, 0.05f, 0.5f}, {1, 0, 0}, false, 0, {}},
    };
    for (const Case& k : cases) {
        SweepContact contact;
        Expect(k, SphereSweep::AgainstTriangle(a, b, c, 0.0f, k.from, k.motion, Radius, contact), contact);
    }
    SweepContact contact;
    EXPECT_FALSE(SphereSweep::AgainstTriangle(a, b, {4, 0, 0}, 0.0f, {1, 1, 0}, {0, -2, 0}, Radius, contact));
}

// Sweeps through the scene from random points above `centre`, mostly downwards as the wheels cast, and
// checks the exact sweep `exact` against the library's cast. The library stops within 1 mm of the surface,
// a little earlier along a slanting cast; by then a sphere of 10 cm can be as much as 1.5 cm from where it
// first touches an edge (its normal 8 degrees off), and where a hollow puts two faces nearly as close the
// library may name either, so there contacts are not compared.
template <class Exact>
void AgreeWithTheLibrary(PhysicsScene& scene, const Vector3& centre, bool compareContacts, Exact exact) {
    scene.engine.StepPhysics();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        Vector3 from = centre + Vector3{2.5f * spread(random), 2.0f + spread(random), 2.5f * spread(random)};
        Vector3 direction = Vector3{0.4f * spread(random), -1, 0.4f * spread(random)}.normalized();
        const float length = 3.0f;
        RaycastHit library;
        bool libraryHit = Physics::SphereCast(from, Radius, direction, library, length);
        SweepContact contact;
        bool hit = exact(from, direction * length, contact);
        ASSERT_EQ(hit, libraryHit) << i;
        if (!hit) continue;
        ++hits;
        float slant = std::max(-Vector3::Dot(direction, contact.normal), 0.2f);
        float early = contact.fraction * length - library.distance;
        EXPECT_GT(early, -1e-4f) << i;
        EXPECT_LT(early, 1.2e-3f / slant) << i;
        if (!compareContacts) continue;
        EXPECT_LT(Vector3::Distance(contact.point, library.point), 0.015f) << i;
        EXPECT_GT(Vector3::Dot(contact.normal, library.normal), 0.99f) << i;
    }
    EXPECT_GT(hits, 100);
}

// The exact sweep against every triangle of a mesh: the earliest contact.
bool AgainstMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles, const Vector3& from,
                 const Vector3& motion, SweepContact& contact) {
    bool met = false;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        SweepContact candidate;
        if (SphereSweep::AgainstTriangle(
                vertices[static_cast<size_t>(triangles[i])], vertices[static_cast<size_t>(triangles[i + 1])],
                vertices[static_cast<size_t>(triangles[i + 2])], 0.0f, from, motion, Radius, candidate) &&
            (!met || candidate.fraction < contact.fraction))
            contact = candidate, met = true;
    }
    return met;
}

// A 6 x 6 m grid of 1 m cells whose heights come from `height`.
void GridMesh(float (*height)(int x, int z), std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    const int cells = 6;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            vertices.push_back({x - 3.0f, height(x - 3, z - 3), z - 3.0f});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            int i = z * (cells + 1) + x;
            triangles.insert(triangles.end(), {i, i + cells + 1, i + 1, i + 1, i + cells + 1, i + cells + 2});
        }
    GameObject::Create("Mesh")->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
}

TEST(SphereSweep, AgreesWithTheLibraryOnATiltedBox) {
    PhysicsScene scene;
    GameObject* go = GameObject::Create("Box");
    Transform* t = go->transform();
    t->SetPositionAndRotation({3, 0.5f, -2}, Quaternion::Euler(12, 35, -8));
    go->AddComponent<BoxCollider>()->SetSize({3, 1, 2});
    AgreeWithTheLibrary(
        scene, t->position(), true, [&](const Vector3& from, const Vector3& motion, SweepContact& c) {
            Quaternion toLocal = Quaternion::Inverse(t->rotation());
            if (!SphereSweep::AgainstBox(Vector3{1.5f, 0.5f, 1.0f} - Vector3::one() * BoxMargin, BoxMargin,
                                         toLocal * (from - t->position()), toLocal * motion, Radius, c))
                return false;
            c.point = t->TransformPoint(c.point);
            c.normal = t->rotation() * c.normal;
            return true;
        });
}

TEST(SphereSweep, AgreesWithTheLibraryOnAMeshDomeAndOnRidgesAndHollows) {
    struct Mesh {
        const char* what;
        float (*height)(int x, int z);
        bool compareContacts; // only where no hollow puts two faces in near reach at once
    } meshes[] = {
        {"dome", [](int x, int z) { return 0.4f - 0.08f * static_cast<float>(x * x + z * z); }, true},
        {"ridges and hollows", [](int x, int z) { return (x + z) % 2 == 0 ? 0.0f : 0.4f; }, false},
    };
    for (const Mesh& m : meshes) {
        SCOPED_TRACE(m.what);
        PhysicsScene scene;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        GridMesh(m.height, vertices, triangles);
        AgreeWithTheLibrary(scene, Vector3::zero(), m.compareContacts,
                            [&](const Vector3& from, const Vector3& motion, SweepContact& c) {
                                return AgainstMesh(vertices, triangles, from, motion, c);
                            });
    }
}

// Cars stand as high on a mesh as on a box, drive the same and know the mesh as their ground.
TEST(SphereSweep, ACarStandsAndDrivesOnATriangleMeshAsOnABox) {
    struct Drive {
        float rest = 0, speed = 0, distance = 0;
        std::string ground;
    };
    auto drive = [](bool mesh) {
        PhysicsScene scene;
        if (mesh) {
            GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetMesh(
                {{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}}, {0, 2, 1, 0, 3, 2});
        } else {
            scene.Ground();
        }
        TestCar car;
        scene.Run(2.0f);
        Drive d;
        d.rest = car.position().y;
        car.SetMotor(300.0f);
        scene.Run(3.0f);
        d.speed = car.ForwardSpeed();
        d.distance = car.position().z;
        WheelHit hit;
        if (car.wheels[2]->GetGroundHit(hit) && hit.collider.Get())
            d.ground = hit.collider->gameObject()->name();
        return d;
    };
    Drive mesh = drive(true), box = drive(false);
    EXPECT_NEAR(mesh.rest, TestCar::RestHeight, 0.01f);
    EXPECT_NEAR(mesh.rest, box.rest, 1e-4f);
    EXPECT_GT(mesh.speed, 3.0f);
    EXPECT_NEAR(mesh.speed, box.speed, 1e-3f * box.speed);
    EXPECT_NEAR(mesh.distance, box.distance, 1e-3f * box.distance);
    EXPECT_EQ(mesh.ground, "Floor");
    EXPECT_EQ(box.ground, "Ground");
}

} // namespace
