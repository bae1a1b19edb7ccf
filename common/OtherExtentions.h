#pragma once
// Shows or hides the object carrying a component; the shared time texts come along (TimeText.h).
#include "common/TimeText.h"

class Component;

namespace OtherExtentions {

// Does nothing for a missing component, so callers can pass optional designer references.
void SetActive(Component* component, bool value);

} // namespace OtherExtentions
