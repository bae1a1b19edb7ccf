#pragma once
// Small readers for the effects data files (assets/effects): a whole file, layer masks written as lists
// of layers, and vectors written as [x, y, z]. A missing key keeps the fallback.
#include "engine/math/Vector3.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace EffectsJson {
// assets/effects/<name> of the balance data's folder.
std::filesystem::path FileOf(const char* name);
// The parsed file, or none with the error logged (missing file, broken JSON).
std::optional<nlohmann::json> Load(const std::filesystem::path& file);
// The object under `key`, or an empty object.
const nlohmann::json& Section(const nlohmann::json& json, const char* key);
// A mask from a list of layer numbers ([9, 4] sets bits 9 and 4).
std::int32_t ReadMask(const nlohmann::json& json, const char* key, std::int32_t fallback);
Vector3 ReadVector3(const nlohmann::json& json, const char* key, const Vector3& fallback);
} // namespace EffectsJson
