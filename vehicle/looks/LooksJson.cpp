/*
 * Derives the looks folder from B::AssetsFolder, so both move together.
 */
#include "vehicle/looks/LooksJson.h"

#include "balance/B.h"

namespace LooksJson {

std::filesystem::path Folder() {
    return B::AssetsFolder() / "looks";
}

} // namespace LooksJson
