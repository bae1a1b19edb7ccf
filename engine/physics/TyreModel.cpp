#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace TyreModel {

float ForwardSlip(float surfaceSpeed, float forwardSpeed, bool torqueApplied) {
    float floor = torqueApplied ? DrivenSlipFloor : FreeRollingSlipFloor;
    float denominator = std::max({std::fabs(forwardSpeed), std::fabs(surfaceSpeed), floor});
    return (surfaceSpeed - forwardSpeed) / denominator;
}

float SidewaysSlip(float forwardSpeed, float sidewaysSpeed) {
    return std::atan(sidewaysSpeed / (std::fabs(forwardSpeed) + SidewaysSlipSpeedOffset));
}

Vector2 FrictionCircle(Vector2 force, float limit) {
    float length = force.magnitude();
    if (!(length > limit)) return force;
    return length > 0.0f ? force * (std::max(limit, 0.0f) / length) : Vector2::zero();
}

float SuspensionForce(float preload, float spring, float compression, float damper, float compressionSpeed) {
    float force = std::max(0.0f, preload + spring * compression) + damper * compressionSpeed;
    return std::max(0.0f, force);
}

void SprungMassShares(const Vector2* positions, int count, Vector2 centreOfMass, float* shares) {
    if (count <= 0) return;
    // Minimise sum(w^2) subject to sum(w) = 1 and sum(w * p) = c: w_i = l0 + l1*x_i + l2*y_i, where the
    // multipliers solve the 3x3 normal equations. Positions relative to their mean keep it well conditioned.
    Vector2 mean = Vector2::zero();
    for (int i = 0; i < count; ++i) mean += positions[i];
    mean = mean / static_cast<float>(count);
    float sxx = 0, sxy = 0, syy = 0;
    for (int i = 0; i < count; ++i) {
        Vector2 d = positions[i] - mean;
        sxx += d.x * d.x;
        sxy += d.x * d.y;
        syy += d.y * d.y;
    }
    Vector2 c = centreOfMass - mean;
    // With centred positions the constant row decouples: l0 = 1/n, and [sxx sxy; sxy syy] l = c.
    float det = sxx * syy - sxy * sxy;
    float l1 = 0, l2 = 0;
    if (std::fabs(det) > 1e-9f * std::max(1.0f, sxx * syy)) {
        l1 = (syy * c.x - sxy * c.y) / det;
        l2 = (sxx * c.y - sxy * c.x) / det;
    } else if (sxx + syy > 1e-9f) {
        // Wheels on one line: only the component of the centre along that line can be matched.
        float trace2 = (sxx + syy) * (sxx + syy);
        l1 = (sxx * c.x + sxy * c.y) / trace2;
        l2 = (sxy * c.x + syy * c.y) / trace2;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        Vector2 d = positions[i] - mean;
        shares[i] = std::max(0.0f, 1.0f / static_cast<float>(count) + l1 * d.x + l2 * d.y);
        sum += shares[i];
    }
    for (int i = 0; i < count; ++i) shares[i] = sum > 0 ? shares[i] / sum : 1.0f / static_cast<float>(count);
}

} // namespace TyreModel
