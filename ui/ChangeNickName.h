#pragma once
// The nickname dialog, a window of the main menu's stack: the input field starts with the profile's
// nickname; apply stores what was typed (an empty name is ignored by the profile), cancel keeps the old
// one; Return in the field applies as well. A new player (no nickname stored yet) sees it once, when the main
// menu first opens.
#include "common/Singleton.h"
#include "engine/core/Ref.h"

class Button;
class InputField;
class Window;

class ChangeNickName final : public Singleton<ChangeNickName> {
public:
    Ref<Window> Holder; // the dialog's window
    Ref<Button> ApplyButton;
    Ref<Button> CancelButton;
    Ref<::InputField> InputField;

    void Show();
    void OnApplyNickname();
    void OnCancel();

protected:
    void AwakeSingleton() override;
    void Start() override;

private:
    bool m_ShowAtStart = false; // no nickname was stored when the dialog woke
};
