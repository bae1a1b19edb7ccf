/*
 * Reads a colour array from JSON; [1, 0.5, 0] gets alpha 1, and entries past the fourth are
 * ignored.
 */
#include "engine/render/JsonColor.h"

#include <nlohmann/json.hpp>

Color ReadJsonColor(const nlohmann::json& json, const char* key, const Color& fallback) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() < 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
            it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}
