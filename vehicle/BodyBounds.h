#pragma once
// The box the car's body occupies, standing for its body renderer: visibility of the car is asked of it.
// Until a renderer with cameras exists nothing is ever seen, so it reports not visible.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class BodyBounds final : public Component {
public:
    Vector3 Size; // width, height, length, m, centred on the object

    // Seen by some camera this frame.
    bool isVisible() const { return false; }
};
