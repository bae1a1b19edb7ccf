#pragma once
// The colour of a player's nickname label: actor 1 takes the first colour, and the list repeats.
#include "engine/math/Color.h"

#include <optional>
#include <vector>

inline std::optional<Color> NickNameColorFor(int actorNumber, const std::vector<Color>& colors) {
    if (colors.empty()) return std::nullopt;
    const int count = static_cast<int>(colors.size());
    const int index = ((actorNumber - 1) % count + count) % count;
    return colors[static_cast<std::size_t>(index)];
}
