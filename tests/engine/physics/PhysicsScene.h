#pragma once
// Small scenes for the physics stories: an engine with a physics world, ground, boxes and a test car.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <array>
#include <cmath>

struct PhysicsScene {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Install(engine);

    void Run(float seconds) {
        int steps = static_cast<int>(std::lround(seconds / Time::fixedDeltaTime()));
        for (int i = 0; i < steps; ++i)
            engine.StepPhysics();
    }

    // A static slab whose top face passes through `top`, tilted by `rotation`.
    GameObject* Ground(const Vector3& top = Vector3::zero(),
                       const Quaternion& rotation = Quaternion::identity(), int layer = 0) {
        GameObject* go = GameObject::Create("Ground");
        go->SetLayer(layer);
        go->transform()->SetPositionAndRotation(top - rotation * Vector3{0, 1, 0}, rotation);
        go->AddComponent<BoxCollider>()->SetSize({2000, 2, 2000});
        return go;
    }

    RigidBody* Box(const Vector3& position, float mass = 1.0f, int layer = 0) {
        GameObject* go = GameObject::Create("Box");
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>();
        RigidBody* body = go->AddComponent<RigidBody>();
        body->SetMass(mass);
        return body;
    }
};

// A car for the wheel stories: a 1200 kg box body on four wheels (front-left, front-right, rear-left,
// rear-right), resting with its wheel centres 0.45 m above the ground.
struct TestCar {
    static constexpr float Mass = 1200.0f;
    static constexpr float Radius = 0.35f;
    static constexpr float Suspension = 0.2f;
    static constexpr float RestHeight = 0.1f + 0.1f + Radius; // anchor drop + rest travel + radius

    GameObject* root = nullptr;
    RigidBody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    // Placed with its wheels on the ground at `ground`, whose up is `rotation` * up.
    explicit TestCar(const Vector3& ground = Vector3::zero(),
                     const Quaternion& rotation = Quaternion::identity()) {
        root = GameObject::Create("Car");
        root->transform()->SetPositionAndRotation(ground + rotation * Vector3{0, RestHeight, 0}, rotation);
        GameObject* shell = GameObject::Create("Body");
        shell->transform()->SetParent(root->transform(), false);
        shell->transform()->SetLocalPosition({0, 0.15f, 0});
        shell->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.2f});
        body = root->AddComponent<RigidBody>();
        body->SetMass(Mass);
        body->SetCenterOfMass({0, -0.05f, 0.1f});
        const std::array<Vector3, 4> places{Vector3{-0.8f, -0.1f, 1.4f}, Vector3{0.8f, -0.1f, 1.4f},
                                            Vector3{-0.8f, -0.1f, -1.3f}, Vector3{0.8f, -0.1f, -1.3f}};
        for (size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel");
            w->transform()->SetParent(root->transform(), false);
            w->transform()->SetLocalPosition(places[i]);
            WheelCollider* wheel = w->AddComponent<WheelCollider>();
            wheel->SetRadius(Radius);
            wheel->SetSuspensionDistance(Suspension);
            wheel->SetVehicleSubSteps(40.0f, 13, 8);
            wheels[i] = wheel;
        }
    }

    void SetMotor(float torque) { wheels[2]->SetMotorTorque(torque), wheels[3]->SetMotorTorque(torque); }
    void SetBrake(float torque) {
        for (WheelCollider* w : wheels)
            w->SetBrakeTorque(torque);
    }
    void SetRearBrake(float torque) { wheels[2]->SetBrakeTorque(torque), wheels[3]->SetBrakeTorque(torque); }
    Vector3 position() const { return root->transform()->position(); }
    Vector3 forward() const { return root->transform()->forward(); }
    Vector3 right() const { return root->transform()->right(); }
    float ForwardSpeed() const { return Vector3::Dot(body->velocity(), forward()); }
    float SidewaysSpeed() const { return Vector3::Dot(body->velocity(), right()); }
};
