// Stories of every car driven flat out into a barrier wall like the tracks' (1.5 m high, vertical, one mesh)
// from a scrape to a nearly square hit, steering straight or into the wall: the wall stops or deflects the
// car, which stays on its wheels on the road side; it never climbs the wall, goes over it or is rolled onto
// its side or roof by the hit. And the hit that threw cars over the outside of a city corner: straight on,
// flat out, into a wall that curves across the car's way.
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
#include <cmath>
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

// The outside wall of a right-hand corner: from the straight's end at z = z0 it curves round the centre
// (wallX + radius, z0) through a quarter turn, with a cross-section every 2 m as the road builder makes
// them in a curve.
void CornerWall(float wallX, float z0, float radius) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int rings = static_cast<int>(radius * 1.5707964f / 2) + 1;
    for (int r = 0; r <= rings; ++r) {
        const float turn = 1.5707964f * static_cast<float>(r) / static_cast<float>(rings);
        const Vector3 outward(-std::cos(turn), 0, std::sin(turn));
        const Vector3 foot = Vector3(wallX + radius, 0, z0) + outward * radius;
        const Vector3 top = foot + Vector3::up() * WallHeight, topOuter = top + outward * WallThickness;
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), {foot, top, topOuter, {topOuter.x, 0, topOuter.z}});
        if (first == 0) continue;
        for (int c = 0; c < 3; ++c) {
            const int a = first - 4 + c, b = a + 1, d = first + c, e = d + 1;
            triangles.insert(triangles.end(), {a, b, d, b, e, d});
        }
    }
    GameObject::Create("Corner")->AddComponent<MeshCollider>()->SetMesh(std::move(vertices),
                                                                        std::move(triangles));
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

TEST(BarrierStory, FastCarsStraightOnIntoACornersOutsideWallStayOnTheRoadSide) {
    ASSERT_EQ(B::LoadError(), "");
    constexpr float Radius = 25; // m, the wall's
    const char* cars[] = {"SportCar", "MuscleCar", "F1Car", "GranTurismo", "StocjCar"};
    // The angle at which the car's line meets the wall; the odd ones put a front corner of the body on the
    // seam across a panel at the moment of the hit, which threw cars up and over.
    const float angles[] = {20, 27.5f, 32, 32.5f, 45, 64.5f};
    const float speeds[] = {150, 180, 200}; // km/h
    for (const char* name : cars) {
        for (float angle : angles) {
            // A fresh ground for each angle, so each hit lands where it does alone.
            ProvingGround ground;
            float lane = -1400;
            for (float kmh : speeds) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(kmh) + " km/h, " +
                             std::to_string(angle) + " degrees");
                const float inside = Radius * (1 - std::cos(angle * 3.1415927f / 180));
                const Vector3 centre(lane - inside + Radius, 0, 0);
                CornerWall(lane - inside, 0, Radius);
                ProvingGround::Car car = ground.Spawn(name, {lane, 0.05f, -12}, 0, RaceMode());
                lane += 60;
                if (!car) continue;
                RigidBody& body = *car.Controller->RB();
                body.SetVelocity(Vector3::forward() * (kmh * KmhToMs));
                car.Driver->Vertical = 1;
                float highest = 0, mostTilt = 0, farthest = 0;
                for (int i = 0; i < ProvingGround::StepsIn(2); ++i) {
                    ground.Step();
                    const Vector3 p = body.position();
                    highest = std::max(highest, p.y);
                    mostTilt =
                        std::max(mostTilt, Vector3::Angle(body.rotation() * Vector3::up(), Vector3::up()));
                    // Within the quarter turn, where the wall stands.
                    if (p.z > 0 && p.x < centre.x)
                        farthest = std::max(farthest, Vector3(p.x - centre.x, 0, p.z - centre.z).magnitude());
                }
                EXPECT_LT(farthest, Radius);
                EXPECT_LT(highest, WallHeight);
                EXPECT_LT(mostTilt, 60);
                ground.Remove(car);
            }
        }
    }
}
