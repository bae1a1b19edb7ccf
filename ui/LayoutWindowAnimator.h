#pragma once
// Hands a window's "Show" and "Hide" to the animator its layout file gives the window's root.
#include "engine/core/Ref.h"
#include "engine/ui/UiAnimator.h"
#include "ui/WindowAnimator.h"

class LayoutWindowAnimator final : public WindowAnimator {
public:
    Ref<UiAnimator> Animator;

    void SetTrigger(std::string_view trigger) override {
        if (UiAnimator* animator = Animator.Get()) animator->SetTrigger(std::string(trigger));
    }
};
