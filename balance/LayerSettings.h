#pragma once
// Physics layer masks: bit n stands for physics layer n.
#include "balance/Asset.h"

#include <cstdint>

class AssetParser;

namespace GameBalance {

class LayerSettings : public Asset {
public:
    std::uint32_t RoadMask() const { return m_RoadMask; }
    std::uint32_t BrakingGroundMask() const { return m_BrakingGroundMask; }

private:
    friend class ::AssetParser;
    std::uint32_t m_RoadMask = 0;          // road surfaces; nothing in the game reads it
    std::uint32_t m_BrakingGroundMask = 0; // surfaces that slow cars down and play the ground slip sound
};

} // namespace GameBalance
