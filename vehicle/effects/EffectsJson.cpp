/*
 * Locates, parses and reads the effects data. FileOf gives the path, Load turns that file into a
 * JSON value or none, and the remaining functions pick single values out of what was parsed.
 */
#include "vehicle/effects/EffectsJson.h"

#include "balance/B.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace EffectsJson {

std::filesystem::path FileOf(const char* name) {
    return B::AssetsFolder() / "effects" / name;
}

std::optional<nlohmann::json> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Effects data not found: " + file.string());
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Effects data " + file.string() + " is damaged: " + e.what());
        return std::nullopt;
    }
}

// The result refers into `json` or to a static empty object, so `json` must outlive it. A value
// under the key that is not an object counts as missing.
const nlohmann::json& Section(const nlohmann::json& json, const char* key) {
    static const nlohmann::json none = nlohmann::json::object();
    const auto found = json.find(key);
    return found != json.end() && found->is_object() ? *found : none;
}

std::int32_t ReadMask(const nlohmann::json& json, const char* key, std::int32_t fallback) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array()) return fallback;
    std::uint32_t mask = 0;
    // [9, 4] gives 512 + 16 = 528. The & 31 keeps the shift inside 32 bits, so 35 lands on bit 3.
    // Entries that are not integers are skipped, and an empty list gives 0, not the fallback.
    for (const nlohmann::json& layer : *found)
        if (layer.is_number_integer()) mask |= 1u << (layer.get<int>() & 31);
    return static_cast<std::int32_t>(mask);
}

// An array of any length but three is refused whole, never filled up from the fallback.
Vector3 ReadVector3(const nlohmann::json& json, const char* key, const Vector3& fallback) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_array() || found->size() != 3) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

} // namespace EffectsJson
