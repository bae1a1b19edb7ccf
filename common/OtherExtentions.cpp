/*
 * Switches a component's whole object on or off, ignoring a null component.
 */
#include "common/OtherExtentions.h"

#include "engine/core/GameObject.h"

namespace OtherExtentions {

void SetActive(Component* component, bool value) {
    if (component != nullptr) component->gameObject()->SetActive(value);
}

} // namespace OtherExtentions
