#pragma once
// The modal message dialog, made from the template named by ResourcesSettings.m_MessageBox: a message,
// an apply button (shown only with an apply action) and a cancel button that has the keyboard and gamepad
// focus. Either button runs its action, then the dialog goes. Escape or the gamepad's back button cancel.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

class Button;
class Selectable;
class Text;

class MessageBox final : public Behaviour {
public:
    using Action = std::function<void()>;

    // Widgets, set by the template.
    Ref<Text> MessageText;
    Ref<Button> ApplyButton;
    Ref<Button> CancelButton;
    Ref<Text> ApplyButtonText;
    Ref<Text> CancelButtonText;

    Action ApplyAction;
    Action CancelAction;

    // A dialog with the message and a single "OK" button.
    static MessageBox* Show(const std::string& message);
    static MessageBox* Show(const std::string& message, Action applyAction, Action cancelAction,
                            const std::string& applyButtonText, const std::string& cancelButtonText);
    // The last dialog made, while it exists.
    static MessageBox* ActiveMessageBox() { return s_Active.Get(); }
    static bool HasActiveMessageBox() { return static_cast<bool>(s_Active) && !s_Active->destroyRequested(); }

    void Init(const std::string& message, Action applyAction, Action cancelAction,
              const std::string& applyButtonText, const std::string& cancelButtonText);
    void OnApply();
    void OnCancel();

protected:
    void Awake() override;
    void Update() override;

private:
    void Close(const Action& action);

    bool m_Closed = false;         // an action ran; the dialog is on its way out
    Ref<Selectable> m_FocusBefore; // the focus to give back when the dialog goes
    float m_CancelX = 0;           // the cancel button's place beside the apply button
    inline static Ref<MessageBox> s_Active;
};
