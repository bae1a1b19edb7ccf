#pragma once
// The main menu's 3D backdrop: a track's plaza (its scenery without a race) dressed with its sky and
// sun, a car standing on the first grid place, and a camera looking at it that glides round and lower
// when the car window opens (the player then spins it round the car by dragging).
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

// Puts the car on show once the scene is live and sets up the menu camera's rig around it.
class MenuShowroom final : public Behaviour {
public:
    Vector3 Spot;             // where the car stands
    Quaternion Heading;       // its orientation
    std::string CarName;      // car asset on show
    float OrbitRadius = 7.5f; // m
    float OrbitHeight = 2.2f; // m above the spot
    float OrbitDegrees = 200; // where round the car the camera stands
    // The camera looks this far to the car's left (m), so the car stands right of the menu panel.
    float LookAside = -1.6f;
    // The car window's view: this much further round the car (degrees) and lower (m).
    float ShowroomTurn = 35;
    float ShowroomLower = 0.8f;
    float GlideSpeed = 0.8f; // m/s: slow enough for the turn to finish with the move

protected:
    void Start() override;

private:
    void CreateCamera();
};
