#pragma once
// The tyre and suspension formulas of the wheel model as plain functions, so they can be checked alone.
// Slip signs: forward slip is positive when the tyre surface runs faster than the ground (traction),
// sideways slip is positive when the contact patch slides towards the tyre's sideways (right) axis.
#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace TyreModel {

// Denominator floors of the forward slip ratio, m/s: small while torque acts on the wheel, large when it
// rolls freely so the ratio cannot flip sign around a standstill.
inline constexpr float DrivenSlipFloor = 0.1f;
inline constexpr float FreeRollingSlipFloor = 4.0f;
// Added to |forward speed| in the sideways slip angle, m/s, so the angle stays finite at a standstill.
inline constexpr float SidewaysSlipSpeedOffset = 1.0f;

// The four below run for every wheel in every sub-step, hence inline.
// kappa = (omega*r - vx) / max(|vx|, |omega*r|, floor).
inline float ForwardSlip(float surfaceSpeed, float forwardSpeed, bool torqueApplied) {
    float floor = torqueApplied ? DrivenSlipFloor : FreeRollingSlipFloor;
    float denominator = std::max({std::fabs(forwardSpeed), std::fabs(surfaceSpeed), floor});
    return (surfaceSpeed - forwardSpeed) / denominator;
}
// Arc tangent to within 2e-7 rad (a few float roundings), inline: the library's call took a tenth of the
// wheel physics. The argument is brought into |t| <= tan(pi/8) about 0, pi/4 or pi/2, then a short series.
inline float Atan(float x) {
    float magnitude = std::fabs(x), offset = 0.0f, t = magnitude;
    if (magnitude > 2.414213562f) {
        offset = 1.570796327f;
        t = -1.0f / magnitude;
    } else if (magnitude > 0.414213562f) {
        offset = 0.785398163f;
        t = (magnitude - 1.0f) / (magnitude + 1.0f);
    }
    float z = t * t;
    float y = offset + ((((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z -
                         3.33329491539e-1f) * z * t + t);
    return x < 0.0f ? -y : y;
}
// alpha = atan(vy / (|vx| + 1 m/s)), radians.
inline float SidewaysSlip(float forwardSpeed, float sidewaysSpeed) {
    return Atan(sidewaysSpeed / (std::fabs(forwardSpeed) + SidewaysSlipSpeedOffset));
}
// Scales both components down together so that their combined length stays within limit.
inline Vector2 FrictionCircle(Vector2 force, float limit) {
    float length = force.magnitude();
    if (!(length > limit)) return force;
    return length > 0.0f ? force * (std::max(limit, 0.0f) / length) : Vector2::zero();
}
// Suspension force along its axis, N: preload + spring*compression, plus damping; never pulls.
inline float SuspensionForce(float preload, float spring, float compression, float damper, float compressionSpeed) {
    float force = std::max(0.0f, preload + spring * compression) + damper * compressionSpeed;
    return std::max(0.0f, force);
}

// Shares of the body's mass per wheel (each >= 0, summing to 1) whose weighted wheel positions average to
// the centre of mass, in the body's ground plane (x sideways, y forward). Smallest-norm solution; wheels
// that would carry a negative load are let go in turn, so a centre outside the footprint loads its edge.
void SprungMassShares(const Vector2* positions, int count, Vector2 centreOfMass, float* shares);

} // namespace TyreModel
