#pragma once
// Base of every screen on a window stack: raises OnEnableAction and OnDisableAction as its object comes
// and goes, and may carry a custom back action that the stack runs instead of going back.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <functional>

class Window : public Behaviour {
public:
    Event<> OnEnableAction;
    Event<> OnDisableAction;
    // When set, the back action calls this instead of popping the stack.
    std::function<void()> CustomBackAction;

    virtual void Open() = 0;
    virtual void Close() = 0;

protected:
    Window() = default;
    void OnEnable() override;
    void OnDisable() override;
};
