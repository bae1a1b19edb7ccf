#pragma once
// Where the effects data files live (assets/effects).
#include <filesystem>

namespace EffectsJson {
// assets/effects/<name> of the balance data's folder.
std::filesystem::path FileOf(const char* name);
} // namespace EffectsJson
