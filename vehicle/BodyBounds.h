#pragma once
// The box the car's body occupies, centred on its object: what the race cameras must see for the car to
// count as visible (wheel poses, smoke and collision sounds are skipped for cars nobody sees). Tested on
// the CPU against every enabled camera's frustum, so headless runs with cameras answer it too; without a
// render world nothing is ever seen.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

class BodyBounds final : public Component {
public:
    Vector3 Size; // width, height, length, m, centred on the object

    // Seen by some enabled camera whose culling mask holds this object's layer.
    bool isVisible() const;
};
