/*
 * Subscribes to quality changes and switches its object on or off by the renderer's current shadow
 * state.
 */
#include "playerdata/HideObjectIfShadowsEnabled.h"

#include "engine/core/GameObject.h"
#include "playerdata/GameOptions.h"

void HideObjectIfShadowsEnabled::Awake() {
    GameOptions::OnQualityChanged.Add(this, [this] { Apply(); });
    // The event reports later changes, so the starting state is applied here.
    Apply();
}

void HideObjectIfShadowsEnabled::OnDestroy() {
    // The stored callback holds this object and must go before it does.
    GameOptions::OnQualityChanged.Remove(this);
}

void HideObjectIfShadowsEnabled::Apply() {
    gameObject()->SetActive(!GameOptions::Quality().ShadowsEnabled());
}
