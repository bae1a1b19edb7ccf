// Triangle-mesh colliders answer from their own bounding-volume tree: every triangle is found where it is, on
// a mesh of thousands as on a mesh of one.
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int Cells = 80;        // per side
constexpr float CellSize = 1.5f; // m

float Height(int i, int j) {
    return 2.0f * std::sin(0.3f * static_cast<float>(i)) * std::cos(0.2f * static_cast<float>(j)) +
           0.05f * static_cast<float>((i * 7 + j * 13) % 5);
}

// A bumpy square of Cells x Cells quads, each cut along the diagonal from its (i+1, j) to its (i, j+1)
// corner.
void BumpyGround() {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int j = 0; j <= Cells; ++j)
        for (int i = 0; i <= Cells; ++i)
            vertices.push_back(
                {CellSize * static_cast<float>(i), Height(i, j), CellSize * static_cast<float>(j)});
    for (int j = 0; j < Cells; ++j)
        for (int i = 0; i < Cells; ++i) {
            int corner = j * (Cells + 1) + i;
            triangles.insert(triangles.end(), {corner, corner + Cells + 1, corner + 1, corner + 1,
                                               corner + Cells + 1, corner + Cells + 2});
        }
    GameObject::Create("Bumps")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices),
                                                                       std::move(triangles));
}

// The height of the ground under (x, z), from the triangle that covers it.
float GroundAt(float x, float z) {
    float u = x / CellSize, v = z / CellSize;
    int i = static_cast<int>(u), j = static_cast<int>(v);
    u -= static_cast<float>(i), v -= static_cast<float>(j);
    if (u + v <= 1)
        return Height(i, j) + u * (Height(i + 1, j) - Height(i, j)) + v * (Height(i, j + 1) - Height(i, j));
    return Height(i + 1, j + 1) + (1 - u) * (Height(i, j + 1) - Height(i + 1, j + 1)) +
           (1 - v) * (Height(i + 1, j) - Height(i + 1, j + 1));
}

TEST(MeshTree, RaysFindTheTriangleUnderEveryPointOfALargeMesh) {
    PhysicsScene scene;
    BumpyGround();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0.01f, Cells * CellSize - 0.01f);
    for (int n = 0; n < 400; ++n) {
        float x = across(random), z = across(random);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 20, z}, {0, -1, 0}, hit)) << x << ", " << z;
        EXPECT_NEAR(hit.point.y, GroundAt(x, z), 2e-3f) << x << ", " << z;
        EXPECT_GT(hit.normal.y, 0.5f);
    }
    // Beyond its edge there is nothing.
    EXPECT_FALSE(Physics::Raycast({-1, 20, 5}, {0, -1, 0}, 50.0f));
}

TEST(MeshTree, BodiesRestOnALargeMeshAndOnASingleTriangle) {
    PhysicsScene scene;
    BumpyGround();
    GameObject* plate = GameObject::Create("Plate");
    plate->transform()->SetPosition({500, 0, 500});
    plate->AddComponent<MeshCollider>()->SetMesh({{-20, 0, -20}, {0, 0, 30}, {20, 0, -20}}, {0, 1, 2});
    RigidBody* onBumps = scene.Box({30.2f, 6, 40.7f});
    RigidBody* onPlate = scene.Box({500, 2, 500});
    scene.Run(4.0f);
    EXPECT_NEAR(onPlate->transform()->position().y, 0.5f, 0.02f);
    // Wherever it slid to, it stands on the bumps, not in them.
    Vector3 p = onBumps->transform()->position();
    EXPECT_GT(p.y, GroundAt(p.x, p.z) + 0.2f);
}

} // namespace
