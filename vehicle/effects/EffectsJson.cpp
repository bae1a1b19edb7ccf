/*
 * Joins a bare file name to the effects data folder.
 */
#include "vehicle/effects/EffectsJson.h"

#include "balance/B.h"

namespace EffectsJson {

std::filesystem::path FileOf(const char* name) {
    return B::AssetsFolder() / "effects" / name;
}

} // namespace EffectsJson
