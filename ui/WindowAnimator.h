#pragma once
// What a window's show and hide sequences drive: an animator on the window object that takes the
// triggers "Show" and "Hide". A window without one opens and closes with its sound and delays only.
#include "engine/core/Behaviour.h"

#include <string_view>

class WindowAnimator : public Behaviour {
public:
    virtual void SetTrigger(std::string_view trigger) = 0;

protected:
    WindowAnimator() = default;
};
