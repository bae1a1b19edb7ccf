#pragma once
// The game's button: the engine button plus press-and-hold events for the touch schemes, optional click,
// down and up sounds, and an optional focus one frame after it is enabled. On a phone it takes no part
// in keyboard and gamepad focus navigation.
#include "control/schemes/IUiSoundPlayer.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

#include <memory>

class AudioClip;

class CustomButton : public Button {
public:
    CustomButton() = default;

    bool SelectedOnStart = false;            // take the focus one frame after being enabled
    bool EnableSounds = false;               // play the clips below
    std::shared_ptr<AudioClip> OnClickSound; // may be empty
    std::shared_ptr<AudioClip> OnDownSound;  // may be empty
    std::shared_ptr<AudioClip> OnUpSound;    // may be empty

    Event<const PointerEventData&> onPointerDown; // a pointer went down on the button
    Event<const PointerEventData&> onPointerUp;   // a pointer that went down on it went up

    // Active, interactable and a pointer is held down on it.
    bool ButtonIsPressed() const { return IsPressed(); }

    // The UI sound player the sounds go to; none plays nothing. It must outlive its installation.
    static void SetSoundPlayer(IUiSoundPlayer* player) { s_SoundPlayer = player; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine SelectNextFrame();
    void Play(const std::shared_ptr<AudioClip>& clip) const;

    static inline IUiSoundPlayer* s_SoundPlayer = nullptr;
};
