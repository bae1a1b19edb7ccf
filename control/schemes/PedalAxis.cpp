/*
 * Resolves the reference once, so the null test and the press query use the same pointer.
 */
#include "control/schemes/PedalAxis.h"

#include "control/schemes/CustomButton.h"

bool PedalAxis::Pressed(const Ref<CustomButton>& button) {
    const CustomButton* found = button.Get();
    return found && found->ButtonIsPressed();
}
