#pragma once
// The main menu's 3D backdrop: a track's plaza (its scenery without a race) dressed with its sky and
// sun, a car standing on the first grid place, and a camera circling it slowly.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

#include <string>

class Scene;

namespace MenuBackdrop {
// The layout the menu stands on.
inline constexpr const char* LayoutName = "ParkingLot";
void Build(Scene& scene);
} // namespace MenuBackdrop

// Puts the car on show once the scene is live and circles the camera around it in real time.
class MenuShowroom final : public Behaviour {
public:
    Vector3 Spot;             // where the car stands
    Quaternion Heading;       // its orientation
    std::string CarName;      // car asset on show
    float OrbitRadius = 7.5f; // m
    float OrbitHeight = 2.2f; // m above the spot
    float OrbitDegreesPerSecond = 9;
    // The camera looks this far to the car's left (m), so the car stands right of the menu panel.
    float LookAside = -1.6f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> m_Camera;
    float m_Angle = 200; // degrees around the car
};
