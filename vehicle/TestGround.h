#pragma once
// The drive model's proving ground: a large flat plane, a patch of braking ground, a ramp, a 15° slope and
// a banked curve, far enough apart to be driven one at a time. Tests and the car report load it headless.
#include "engine/math/Vector3.h"

class Scene;

namespace TestGround {

inline constexpr const char* SceneName = "TestGround";

// The flat plane: top at y = 0, x in -PlaneHalfWidth..PlaneHalfWidth, z from PlaneStartZ to PlaneEndZ, laid
// in 1 km tiles whose seams stay off the lanes at x = 0 and z = 0.
inline constexpr float PlaneHalfWidth = 1500.0f;
inline constexpr float PlaneStartZ = -1500.0f;
inline constexpr float PlaneEndZ = 19500.0f; // long enough for a minute flat out
// Braking ground: a strip along +z, centred on x = BrakingPatchX, from z = 0 to BrakingPatchLength.
inline constexpr float BrakingPatchX = -300.0f;
inline constexpr float BrakingPatchHalfWidth = 20.0f;
inline constexpr float BrakingPatchLength = 2000.0f;
inline constexpr float BrakingPatchHeight = 0.01f; // its top above the plane, m
// The ramp rises along +z from its foot at (RampX, 0, RampFootZ).
inline constexpr float RampX = 300.0f;
inline constexpr float RampFootZ = 100.0f;
inline constexpr float RampAngle = 8.0f; // degrees
inline constexpr float RampLength = 20.0f;
// The slope rises along +z at SlopeAngle from its foot at (SlopeX, 0, SlopeFootZ).
inline constexpr float SlopeX = 600.0f;
inline constexpr float SlopeFootZ = 0.0f;
inline constexpr float SlopeAngle = 15.0f; // degrees
inline constexpr float SlopeLength = 200.0f;
// The banked curve: a full ring around (BankX, 0, BankZ), banked inwards at BankAngle.
inline constexpr float BankX = -700.0f;
inline constexpr float BankZ = 300.0f;
inline constexpr float BankInnerRadius = 60.0f;
inline constexpr float BankOuterRadius = 80.0f;
inline constexpr float BankAngle = 30.0f; // degrees

// A point on the slope's surface `along` metres up its incline, on its centre line.
Vector3 SlopePoint(float along);
// The layer the braking patch is on: the lowest layer of the balance data's braking-ground mask.
int BrakingGroundLayer();

// Fills a scene with the ground.
void Build(Scene& scene);
// Registers the builder under SceneName with the current engine.
void Register();

} // namespace TestGround
