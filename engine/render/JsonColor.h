#pragma once
// Colours in designer JSON are arrays [r, g, b] or [r, g, b, a] with components 0..1.
#include "engine/math/Color.h"

#include <nlohmann/json_fwd.hpp>

// The colour under `key`, or `fallback` when it is missing or not such an array.
Color ReadJsonColor(const nlohmann::json& json, const char* key, const Color& fallback);
