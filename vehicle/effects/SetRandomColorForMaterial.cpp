/*
 * Colours an object as it wakes, with a pick that depends on its position and its list.
 */
#include "vehicle/effects/SetRandomColorForMaterial.h"

#include "common/ArrayExtensions.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

#include <bit>
#include <cstdint>

namespace {
// Hashes the exact bits of x, y and z in turn, so order counts; the unsigned product wraps.
int SeedFrom(const Vector3& position) {
    // Different places give different picks; the same scene always looks the same.
    std::uint32_t h = 2166136261u;
    for (float c : {position.x, position.y, position.z})
        h = (h ^ std::bit_cast<std::uint32_t>(c)) * 16777619u;
    return static_cast<int>(h);
}
} // namespace

void SetRandomColorForMaterial::Awake() {
    if (Colors.empty()) return;
    // The object must already be in place here, since its position is the seed.
    Random random(SeedFrom(transform()->position()));
    const Color picked = ArrayExtensions::RandomChoice(Colors, random);
    if (auto* renderer = GetComponent<Renderer>()) renderer->SetColor("_Color", picked);
}
