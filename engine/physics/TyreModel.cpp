#include "engine/physics/TyreModel.h"

#include <algorithm>
#include <cmath>

namespace TyreModel {

namespace {

// Smallest-norm weights over the wheels marked active (others get 0): w_i = 1/n + l . (p_i - mean), with
// l from the 2x2 normal equations of the centred positions. May come out negative.
void SmallestNormShares(const Vector2* positions, const bool* active, int count, Vector2 centre,
                        float* shares) {
    int n = 0;
    Vector2 mean = Vector2::zero();
    for (int i = 0; i < count; ++i)
        if (active[i]) {
            mean += positions[i];
            ++n;
        }
    mean = mean / static_cast<float>(n);
    float sxx = 0, sxy = 0, syy = 0;
    for (int i = 0; i < count; ++i) {
        if (!active[i]) continue;
        Vector2 d = positions[i] - mean;
        sxx += d.x * d.x;
        sxy += d.x * d.y;
        syy += d.y * d.y;
    }
    Vector2 c = centre - mean;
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
    for (int i = 0; i < count; ++i) {
        Vector2 d = positions[i] - mean;
        shares[i] = active[i] ? 1.0f / static_cast<float>(n) + l1 * d.x + l2 * d.y : 0.0f;
    }
}

} // namespace

void SprungMassShares(const Vector2* positions, int count, Vector2 centreOfMass, float* shares) {
    if (count <= 0) return;
    constexpr int MaxWheels = 64;
    count = std::min(count, MaxWheels);
    bool active[MaxWheels];
    std::fill(active, active + count, true);
    // A wheel that would carry a negative load is let go and the rest share again (each round drops one).
    for (int round = 0; round < count; ++round) {
        SmallestNormShares(positions, active, count, centreOfMass, shares);
        int worst = -1;
        for (int i = 0; i < count; ++i)
            if (active[i] && shares[i] < 0.0f && (worst < 0 || shares[i] < shares[worst])) worst = i;
        if (worst < 0) break;
        active[worst] = false;
    }
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        shares[i] = std::max(0.0f, shares[i]);
        sum += shares[i];
    }
    for (int i = 0; i < count; ++i)
        shares[i] = sum > 0 ? shares[i] / sum : 1.0f / static_cast<float>(count);
}

} // namespace TyreModel
