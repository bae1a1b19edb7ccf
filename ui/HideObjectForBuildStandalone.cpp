/*
 * Deactivates its own object on waking unless Input reports a mobile device.
 */
#include "ui/HideObjectForBuildStandalone.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void HideObjectForBuildStandalone::Awake() {
    if (!Input::isMobile()) gameObject()->SetActive(false);
}
