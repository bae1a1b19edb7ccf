#pragma once
// Which of the 32 physics layers collide with which. Symmetric; every pair collides until told otherwise.
#include <array>
#include <cstddef>
#include <cstdint>

class LayerCollisionTable {
public:
    static constexpr int LayerCount = 32;
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;

    LayerCollisionTable() { m_Masks.fill(AllLayers); }

    // Layers outside 0..31 are ignored (set) or never collide (read).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !Collide(a, b); }
    bool Collide(int a, int b) const;
    // Bit n set: layer n collides with `layer`.
    uint32_t CollisionMask(int layer) const {
        return Valid(layer) ? m_Masks[static_cast<std::size_t>(layer)] : 0u;
    }

    static bool LayerInMask(uint32_t mask, int layer) { return Valid(layer) && ((mask >> layer) & 1u) != 0; }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < LayerCount; }
    std::array<uint32_t, LayerCount> m_Masks; // per layer, the layers it collides with
};
