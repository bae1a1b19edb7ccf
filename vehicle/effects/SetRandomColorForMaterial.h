#pragma once
// Gives a decoration object one colour picked at random from its list, as its renderer's "_Color"
// override, when it is created. The pick uses the object's own random stream, seeded from where it
// stands, so dressing a scene never changes the race's random numbers.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

#include <vector>

class SetRandomColorForMaterial final : public Behaviour {
public:
    std::vector<Color> Colors; // the colours to choose from; empty: the object keeps its own

protected:
    void Awake() override;
};
