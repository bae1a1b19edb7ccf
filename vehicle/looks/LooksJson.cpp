/*
 * Loads looks files and reads typed values from them. Load guarantees its callers a JSON object or
 * none. The single-value readers look up a key, check the type and return the fallback when either
 * fails, so a bad value costs one setting and not the whole file. Unlike Load, they log nothing.
 */
#include "vehicle/looks/LooksJson.h"

#include "balance/B.h"
#include "engine/core/Log.h"

#include <fstream>

namespace LooksJson {

std::optional<nlohmann::json> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Looks file not found: " + file.string());
        return std::nullopt;
    }
    // Exceptions are switched off here, so broken text comes back as a discarded value, which the
    // next check catches together with valid JSON that is a list or a bare number.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Looks file is not a JSON object: " + file.string());
        return std::nullopt;
    }
    return json;
}

namespace {
// Falls back for one component at a time, both past the array's end and on an entry that is not a
// number.
float At(const nlohmann::json& array, std::size_t i, float fallback) {
    return i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}
} // namespace

Vector3 ReadVector3(const nlohmann::json& json, const char* key, const Vector3& fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return fallback;
    // With fallback (1, 1, 1), [2, 3] reads as (2, 3, 1); entries after the third are ignored.
    return {At(*it, 0, fallback.x), At(*it, 1, fallback.y), At(*it, 2, fallback.z)};
}

Vector2 ReadVector2(const nlohmann::json& json, const char* key, const Vector2& fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return fallback;
    return {At(*it, 0, fallback.x), At(*it, 1, fallback.y)};
}

namespace {
// [r, g, b] or [r, g, b, a] of numbers, else none.
std::optional<Color> ColourOf(const nlohmann::json& value) {
    // Colours are all or nothing, unlike vectors: one bad entry rejects the colour, so file and
    // fallback channels never mix.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    for (const nlohmann::json& c : value)
        if (!c.is_number()) return std::nullopt;
    return Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() > 3 ? value[3].get<float>() : 1.0f};
}
} // namespace

Color ReadColor(const nlohmann::json& json, const char* key, const Color& fallback) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    return ColourOf(*it).value_or(fallback);
}

float ReadFloat(const nlohmann::json& json, const char* key, float fallback) {
    auto it = json.find(key);
    // Whole numbers are accepted too, so 1 reads as 1.0.
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

int ReadInt(const nlohmann::json& json, const char* key, int fallback) {
    auto it = json.find(key);
    // A number written with a fraction is refused, not rounded: 5.0 gives the fallback.
    return it != json.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool ReadBool(const nlohmann::json& json, const char* key, bool fallback) {
    auto it = json.find(key);
    // Only true and false count; 0 and 1 give the fallback.
    return it != json.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<Color> ReadColors(const nlohmann::json& json, const char* key) {
    std::vector<Color> colours;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return colours;
    // Skipping shifts later colours forward, so an index in the result may differ from the one in
    // the file.
    for (const nlohmann::json& entry : *it)
        if (std::optional<Color> c = ColourOf(entry)) colours.push_back(*c);
    return colours;
}

std::filesystem::path Folder() {
    return B::AssetsFolder() / "looks";
}

} // namespace LooksJson
