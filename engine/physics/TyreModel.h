#pragma once
// The tyre and suspension formulas of the wheel model as plain functions, so they can be checked alone.
// Slip signs: forward slip is positive when the tyre surface runs faster than the ground (traction),
// sideways slip is positive when the contact patch slides towards the tyre's sideways (right) axis.
#include "engine/math/Vector3.h"
#include "engine/physics/Lanes.h"

#include <algorithm>
#include <cmath>

namespace TyreModel {

// Denominator floors of the forward slip ratio, m/s: small while torque acts on the wheel, large when it
// rolls freely so the ratio cannot flip sign around a standstill.
inline constexpr float DrivenSlipFloor = 0.1f;
inline constexpr float FreeRollingSlipFloor = 4.0f;
// Added to |forward speed| in the sideways slip angle, m/s, so the angle stays finite at a standstill.
inline constexpr float SidewaysSlipSpeedOffset = 1.0f;

// The formulas below run for every wheel in every sub-step, hence inline; each is written once for a float
// (one car) and for Lanes::Float (four cars side by side).
// kappa = (omega*r - vx) / max(|vx|, |omega*r|, floor).
template <class T> LANES_INLINE T ForwardSlip(T surfaceSpeed, T forwardSpeed, T floor) {
    using namespace Lanes;
    return (surfaceSpeed - forwardSpeed) / Max(Max(Abs(forwardSpeed), Abs(surfaceSpeed)), floor);
}
inline float ForwardSlip(float surfaceSpeed, float forwardSpeed, bool torqueApplied) {
    return ForwardSlip(surfaceSpeed, forwardSpeed, torqueApplied ? DrivenSlipFloor : FreeRollingSlipFloor);
}
// Arc tangent to within 2e-7 rad (a few float roundings), inline: the library's call took a tenth of the
// wheel physics. The argument is brought into |t| <= tan(pi/8) about 0, pi/4 or pi/2, then a short series.
template <class T> LANES_INLINE T Atan(T x) {
    using namespace Lanes;
    T magnitude = Abs(x);
    auto beyond = magnitude > 2.414213562f, middle = magnitude > 0.414213562f;
    // Both reductions are worked out and one is kept: no branch, so four lanes can take different ones.
    T t = Select(beyond, -1.0f / Max(magnitude, T{} + 1.0f),
                 Select(middle, (magnitude - 1.0f) / (magnitude + 1.0f), magnitude));
    T offset = Select(beyond, T{} + 1.570796327f, Select(middle, T{} + 0.785398163f, T{}));
    T z = t * t;
    T y = offset +
          ((((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) *
               z * t +
           t);
    return Select(x < 0.0f, -y, y);
}
// alpha = atan(vy / (|vx| + 1 m/s)), radians.
template <class T> LANES_INLINE T SidewaysSlip(T forwardSpeed, T sidewaysSpeed) {
    return Atan(sidewaysSpeed / (Lanes::Abs(forwardSpeed) + SidewaysSlipSpeedOffset));
}
// Scales both components down together so that their combined length stays within limit.
template <class T> LANES_INLINE void FrictionCircle(T& x, T& y, T limit) {
    using namespace Lanes;
    T length = Sqrt(x * x + y * y);
    // Longer than the limit means longer than zero too, as the limit is never below zero here.
    T scale = Select(length > limit, Max(limit, T{}) / Max(length, T{} + 1e-30f), T{} + 1.0f);
    x = x * scale;
    y = y * scale;
}
inline Vector2 FrictionCircle(Vector2 force, float limit) {
    FrictionCircle(force.x, force.y, limit);
    return force;
}
// Suspension force along its axis, N: preload + spring*compression, plus damping; never pulls.
template <class T>
LANES_INLINE T SuspensionForce(T preload, T spring, T compression, T damper, T compressionSpeed) {
    using namespace Lanes;
    return Max(T{}, Max(T{}, preload + spring * compression) + damper * compressionSpeed);
}

// Shares of the body's mass per wheel (each >= 0, summing to 1) whose weighted wheel positions average to
// the centre of mass, in the body's ground plane (x sideways, y forward). Smallest-norm solution; wheels
// that would carry a negative load are let go in turn, so a centre outside the footprint loads its edge.
void SprungMassShares(const Vector2* positions, int count, Vector2 centreOfMass, float* shares);

} // namespace TyreModel
