#pragma once
// How keyboard and gamepad focus leaves a selectable: not at all, along one axis or both (to the
// nearest selectable in that direction), or to the neighbours named here.
#include "engine/core/Ref.h"

class Selectable;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
enum class MoveDirection { Left, Up, Right, Down };

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;    // Explicit only
    Ref<Selectable> selectOnDown;  // Explicit only
    Ref<Selectable> selectOnLeft;  // Explicit only
    Ref<Selectable> selectOnRight; // Explicit only
};
