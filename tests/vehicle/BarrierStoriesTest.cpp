// Stories of every car driven flat out into a barrier wall like the tracks' (1.5 m high, vertical, one mesh)
// from a scrape to a nearly square hit, steering straight or into the wall: the wall stops or deflects the
// car, which stays on its wheels on the road side; it never climbs the wall, goes over it or is rolled onto
// its side or roof by the hit.
#include "balance/B.h"
#include "balance/GameSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicle/CarController.h"
#include "vehicle/ProvingGround.h"
#include "vehicle/ScriptedDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const GameBalance::RegimeSettings& RaceMode() {
    return *B::GameSettings().RaceRegimeSettings();
}

constexpr float WallHeight = 1.5f, WallThickness = 0.8f, WallAhead = 20.0f; // m
constexpr float KmhToMs = 1.0f / 3.6f;

// A wall at x = wallX facing -x, along z from z0 to z1: panels of 2 m in one mesh collider.
void Wall(float wallX, float z0, float z1) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (float z = z0; z <= z1; z += 2.0f) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {{wallX, 0, z},
                                         {wallX, WallHeight, z},
                                         {wallX + WallThickness, WallHeight, z},
                                         {wallX + WallThickness, 0, z}});
        if (first == 0) continue;
        for (int c = 0; c < 3; ++c) {
            const int a = first - 4 + c, b = a + 1, d = first + c, e = d + 1;
            triangles.insert(triangles.end(), {a, d, b, b, d, e});
        }
    }
    GameObject::Create("Barriers")
        ->AddComponent<MeshCollider>()
        ->SetMesh(std::move(vertices), std::move(triangles));
}

struct Outcome {
    float highest = 0;  // m the car's origin rose above the road
    float mostTilt = 0; // degrees its up axis leaned from the vertical
    float endTilt = 0;
    bool over = false; // beyond the wall's face
};

Outcome IntoTheWall(ProvingGround& ground, const char* name, float angle, float kmh, float steer, float x) {
    Outcome out;
    Wall(x + WallAhead, -100, 1000);
    ProvingGround::Car car = ground.Spawn(name, {x, 0.05f, 0}, angle, RaceMode());
    if (!car) return out;
    RigidBody& body = *car.Controller->RB();
    body.SetVelocity(body.rotation() * Vector3::forward() * (kmh * KmhToMs));
    car.Driver->Vertical = 1; // flat out into the wall and along it
    car.Driver->Horizontal = steer;
    for (int i = 0; i < ProvingGround::StepsIn(4); ++i) {
        ground.Step();
        out.highest = std::max(out.highest, body.position().y);
        out.mostTilt = std::max(out.mostTilt, Vector3::Angle(body.rotation() * Vector3::up(), Vector3::up()));
        if (body.position().x > x + WallAhead) out.over = true;
    }
    out.endTilt = Vector3::Angle(body.rotation() * Vector3::up(), Vector3::up());
    ground.Remove(car);
    return out;
}

} // namespace

TEST(BarrierStory, EveryCarFlatOutIntoTheWallStaysOnItsWheelsOnTheRoadSide) {
    ASSERT_EQ(B::LoadError(), "");
    const char* cars[] = {"Kart",         "SportCar",    "MuscleCar", "F1Car",   "RacingTruck",
                          "OffRoadTruck", "GranTurismo", "ProStock",  "StocjCar"};
    const float angles[] = {10, 25, 45, 70};
    // No steering, or steering into the wall all the way, as into the outside of a curve that is too fast.
    const float steers[] = {0, 1};
    for (const char* name : cars) {
        // A fresh ground for each car, so one car's walls are never in another's way.
        ProvingGround ground;
        // The kart's top speed is far below the others'.
        const std::vector<float> speeds = std::string(name) == "Kart" ? std::vector<float>{50, 80, 100}
                                                                      : std::vector<float>{60, 80, 120, 180};
        float lane = -1400;
        for (float angle : angles)
            for (float kmh : speeds)
                for (float steer : steers) {
                    SCOPED_TRACE(std::string(name) + " at " + std::to_string(kmh) + " km/h, " +
                                 std::to_string(angle) + " degrees, steering " + std::to_string(steer));
                    const Outcome out = IntoTheWall(ground, name, angle, kmh, steer, lane);
                    lane += 40;
                    EXPECT_FALSE(out.over);
                    EXPECT_LT(out.highest, WallHeight);
                    EXPECT_LT(out.mostTilt, 60);
                    EXPECT_LT(out.endTilt, 20);
                }
    }
}
