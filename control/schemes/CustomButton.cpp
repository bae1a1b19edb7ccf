/*
 * Adds events, sounds and delayed focus around the engine button's own handling. The pointer
 * handlers call the Button version first and play their sound last, with the press and release
 * events raised in between. Awake switches navigation off on phones, and OnEnable reads that mode,
 * so SelectedOnStart has no effect there.
 */
#include "control/schemes/CustomButton.h"

#include "common/ActionExtentions.h"
#include "engine/input/Input.h"

void CustomButton::Awake() {
    // Phones have no focus to move: a touch button must never hold it.
    if (Input::isMobile()) {
        Navigation navigation = this->navigation();
        navigation.mode = NavigationMode::None;
        SetNavigation(navigation);
    }
    Button::Awake();
}

void CustomButton::OnEnable() {
    if (SelectedOnStart && navigation().mode != NavigationMode::None) StartCoroutine(SelectNextFrame());
    Button::OnEnable();
}

Routine CustomButton::SelectNextFrame() {
    co_await WaitForNextFrame{};
    Select();
}

void CustomButton::OnPointerDown(const PointerEventData& e) {
    Button::OnPointerDown(e);
    ActionExtentions::SafeInvoke(onPointerDown, e);
    Play(OnDownSound);
}

void CustomButton::OnPointerUp(const PointerEventData& e) {
    Button::OnPointerUp(e);
    ActionExtentions::SafeInvoke(onPointerUp, e);
    Play(OnUpSound);
}

void CustomButton::OnPointerClick(const PointerEventData& e) {
    Button::OnPointerClick(e);
    Play(OnClickSound);
}

// Silent unless sounds are enabled, the clip is set and a player is installed; the player is
// shared by all buttons.
void CustomButton::Play(const std::shared_ptr<AudioClip>& clip) const {
    if (EnableSounds && clip && s_SoundPlayer) s_SoundPlayer->PlayAudioClip(clip);
}
