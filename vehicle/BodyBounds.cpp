/*
 * Decides visibility by moving the local box into world space and stopping at the first camera
 * that accepts both layer and box.
 */
#include "vehicle/BodyBounds.h"

#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

bool BodyBounds::isVisible() const {
    const RenderWorld* world = RenderWorld::Current();
    if (!world || world->cameras().empty()) return false;
    const Bounds box =
        Bounds::FromCenterSize(Vector3::zero(), Size).Transformed(transform()->localToWorldMatrix());
    // Layer 3 gives the mask 8; layers must lie in 0..31.
    const std::uint32_t layerBit = 1u << static_cast<unsigned>(gameObject()->layer());
    for (const Camera* camera : world->cameras())
        if ((camera->cullingMask() & layerBit) && camera->frustum().Intersects(box)) return true;
    return false;
}
