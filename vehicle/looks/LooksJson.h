#pragma once
// Small readers for the looks data files (assets/looks): a whole file, and vectors, sizes and colours
// written as arrays. A missing key keeps the fallback.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <vector>

namespace LooksJson {
// The parsed file, or none with the error logged (missing file, broken JSON).
std::optional<nlohmann::json> Load(const std::filesystem::path& file);
Vector3 ReadVector3(const nlohmann::json& json, const char* key, const Vector3& fallback);
Vector2 ReadVector2(const nlohmann::json& json, const char* key, const Vector2& fallback);
Color ReadColor(const nlohmann::json& json, const char* key, const Color& fallback);
float ReadFloat(const nlohmann::json& json, const char* key, float fallback);
int ReadInt(const nlohmann::json& json, const char* key, int fallback);
bool ReadBool(const nlohmann::json& json, const char* key, bool fallback);
// A list of [r, g, b] or [r, g, b, a] colours; entries that are not colours are skipped.
std::vector<Color> ReadColors(const nlohmann::json& json, const char* key);
// assets/looks of the balance data's folder.
std::filesystem::path Folder();
} // namespace LooksJson
