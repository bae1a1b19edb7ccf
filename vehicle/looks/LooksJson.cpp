#include "vehicle/looks/LooksJson.h"

#include "balance/B.h"
#include "engine/core/Log.h"
#include "engine/render/JsonColor.h"

#include <fstream>

namespace LooksJson {

std::optional<nlohmann::json> Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Looks file not found: " + file.string());
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Looks file is not a JSON object: " + file.string());
        return std::nullopt;
    }
    return json;
}

namespace {
float At(const nlohmann::json& array, std::size_t i, float fallback) {
    return i < array.size() && array[i].is_number() ? array[i].get<float>() : fallback;
}
} // namespace

Vector3 ReadVector3(const nlohmann::json& json, const char* key, const Vector3& fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return fallback;
    return {At(*it, 0, fallback.x), At(*it, 1, fallback.y), At(*it, 2, fallback.z)};
}

Vector2 ReadVector2(const nlohmann::json& json, const char* key, const Vector2& fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return fallback;
    return {At(*it, 0, fallback.x), At(*it, 1, fallback.y)};
}

Color ReadColor(const nlohmann::json& json, const char* key, const Color& fallback) {
    return ReadJsonColor(json, key, fallback);
}

float ReadFloat(const nlohmann::json& json, const char* key, float fallback) {
    auto it = json.find(key);
    return it != json.end() && it->is_number() ? it->get<float>() : fallback;
}

std::filesystem::path Folder() {
    return B::AssetsFolder() / "looks";
}

} // namespace LooksJson
