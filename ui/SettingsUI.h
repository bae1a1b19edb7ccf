#pragma once
// The settings window: graphics quality (a drop-down of the engine's levels, by their names), the three
// control schemes (the chosen one shown pressed), sound mute, computer drivers and the nickname.
// Every change is stored in the options at once and plays the click.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/WindowWithShowHideAnimators.h"

#include <memory>

class AudioClip;
class Button;
class Dropdown;
class Text;
class Toggle;

class SettingsUI final : public WindowWithShowHideAnimators {
public:
    std::shared_ptr<AudioClip> ClickClip;
    Ref<Dropdown> QualityDropdown; // its options are the quality levels, in level order
    Ref<Button> ArrowsControlButton;
    Ref<Button> SteerWheelControlButton;
    Ref<Button> AccelerometrControlButton;
    Ref<Toggle> MuteSoundToogle;
    Ref<Toggle> EnableAiToogle;       // may be absent
    Ref<Button> ChangeNickNameButton; // may be absent; opens the nickname dialog where the scene has one

    // Raised with the new scheme when a control button is pressed.
    static inline Event<int> OnControlChanged;

    void SetQuality(int level);
    void OnArrowsControl();
    void OnSteerWheelControl();
    void OnAccelerometrControl();
    void OnChangeMute(bool value);
    void OnChangeAI(bool value);
    void UpdateButtons();

protected:
    void Start() override;

private:
    void SetControl(int control);
    void Click();
    void KeepFocusBeside(Button& chosen);
};
