/*
 * Connects the settings widgets to GameOptions: Start shows the stored values and adds listeners,
 * and each listener writes its option and then plays the click. The click belongs to the
 * listeners, so calling the public setters from code stays silent. UpdateButtons reads quality and
 * control scheme back from the options, which makes the options, not the widgets, the source of
 * what is shown.
 */
#include "ui/SettingsUI.h"

#include "common/ActionExtentions.h"
#include "control/ControlType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "playerdata/GameOptions.h"
#include "ui/ChangeNickName.h"
#include "ui/SoundControllerInUI.h"
#include "ui/WindowsController.h"

void SettingsUI::Start() {
    if (Dropdown* quality = QualityDropdown.Get())
        quality->onValueChanged.Add(this, [this](int level) {
            SetQuality(level);
            Click();
        });

    const std::pair<Ref<Button>*, ControlType> controls[] = {
        {&ArrowsControlButton, ControlType::Arrows},
        {&SteerWheelControlButton, ControlType::SteerWheel},
        {&AccelerometrControlButton, ControlType::Accelerometr}};
    for (const auto& [button, type] : controls)
        if (Button* b = button->Get()) {
            // Copied to a plain int for the listener, which runs long after the local table it
            // came from is gone.
            const int control = static_cast<int>(type);
            b->onClick.Add(this, [this, control, b] {
                // The order matters: SetControl disables the pressed button, which drops the
                // focus, and only then can KeepFocusBeside find that nothing is selected.
                SetControl(control);
                KeepFocusBeside(*b);
                Click();
            });
        }
    UpdateButtons();

    if (Toggle* mute = MuteSoundToogle.Get()) {
        // Set without notifying, as showing a stored value is not a change by the player.
        mute->SetIsOnWithoutNotify(GameOptions::SoundIsMute());
        mute->onValueChanged.Add(this, [this](bool value) {
            OnChangeMute(value);
            Click();
        });
    }
    if (Toggle* ai = EnableAiToogle.Get()) {
        ai->SetIsOnWithoutNotify(GameOptions::EnableAI());
        ai->onValueChanged.Add(this, [this](bool value) {
            OnChangeAI(value);
            Click();
        });
    }
    if (Button* nickname = ChangeNickNameButton.Get()) {
        // Without a dialog at this point the button is hidden, and a dialog that appears later
        // does not bring it back. The listener looks the dialog up again on each press, as it may
        // have gone since.
        if (ChangeNickName::Instance())
            nickname->onClick.Add(this, [] {
                if (ChangeNickName* dialog = ChangeNickName::Instance()) dialog->Show();
            });
        else
            nickname->gameObject()->SetActive(false);
    }
}

void SettingsUI::SetQuality(int level) {
    GameOptions::SetCurrentQuality(level);
    UpdateButtons();
}

void SettingsUI::OnArrowsControl() {
    SetControl(static_cast<int>(ControlType::Arrows));
}
void SettingsUI::OnSteerWheelControl() {
    SetControl(static_cast<int>(ControlType::SteerWheel));
}
void SettingsUI::OnAccelerometrControl() {
    SetControl(static_cast<int>(ControlType::Accelerometr));
}

void SettingsUI::SetControl(int control) {
    GameOptions::SetCurrentControl(control);
    // Raised after the option is stored, so a listener that reads GameOptions already sees the new
    // scheme.
    ActionExtentions::SafeInvoke(OnControlChanged, control);
    UpdateButtons();
}

void SettingsUI::OnChangeMute(bool value) {
    GameOptions::SetSoundIsMute(value);
}

void SettingsUI::OnChangeAI(bool value) {
    GameOptions::SetEnableAI(value);
}

// With SteerWheel stored, the arrows and accelerometer buttons can be pressed and the steering
// wheel one cannot. The quality is set without notifying, since SetQuality calls this and a
// notification would start it again.
void SettingsUI::UpdateButtons() {
    const int control = GameOptions::CurrentControl();
    if (Button* b = ArrowsControlButton.Get())
        b->SetInteractable(control != static_cast<int>(ControlType::Arrows));
    if (Button* b = SteerWheelControlButton.Get())
        b->SetInteractable(control != static_cast<int>(ControlType::SteerWheel));
    if (Button* b = AccelerometrControlButton.Get())
        b->SetInteractable(control != static_cast<int>(ControlType::Accelerometr));
    if (Dropdown* quality = QualityDropdown.Get())
        quality->SetValueWithoutNotify(GameOptions::CurrentQuality());
}

void SettingsUI::Click() {
    SoundControllerInUI::PlayAudioClip(ClickClip);
}

void SettingsUI::KeepFocusBeside(Button& chosen) {
    // The chosen option can no longer be pressed and has lost the focus: its neighbour takes it.
    EventSystem* events = EventSystem::current();
    // Focus that has already gone elsewhere is left alone.
    if (!events || events->selected()) return;
    Selectable* next = chosen.FindSelectable(MoveDirection::Right);
    // Covers a chosen button with nothing to its right, such as the last in a row.
    if (!next) next = chosen.FindSelectable(MoveDirection::Left);
    if (next) events->SetSelected(next);
}
