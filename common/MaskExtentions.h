#pragma once
// Layer masks: bit (layer mod 32) of a 32-bit mask.
#include <cstdint>

namespace MaskExtentions {

inline bool LayerInMask(std::int32_t mask, int layer) {
    int bit = ((layer % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(mask) >> bit & 1u) != 0;
}

} // namespace MaskExtentions
