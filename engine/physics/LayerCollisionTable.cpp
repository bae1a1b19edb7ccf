/*
 * Stores each pair of layers twice, once in either layer's mask, so a read needs one bit of one
 * mask.
 */
#include "engine/physics/LayerCollisionTable.h"

void LayerCollisionTable::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    uint32_t bitA = 1u << a, bitB = 1u << b;
    auto& maskA = m_Masks[static_cast<std::size_t>(a)];
    auto& maskB = m_Masks[static_cast<std::size_t>(b)];
    if (ignore) {
        // Ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
        maskA &= ~bitB;
        maskB &= ~bitA;
    } else {
        maskA |= bitB;
        maskB |= bitA;
    }
}

bool LayerCollisionTable::Collide(int a, int b) const {
    return LayerInMask(CollisionMask(a), b);
}
