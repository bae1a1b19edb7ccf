/*
 * Creates a dialog from its template, fills it and closes it once. Show instantiates the template,
 * makes the box the active one and calls Init; Awake must have run by then, since Init uses the
 * button position it saves. Both buttons and the back key end in Close, which hands the focus
 * back, runs the chosen action and destroys the object. A box's action may open another box, and
 * the order of steps in Close is built around that.
 */
#include "ui/MessageBox.h"

#include "balance/B.h"
#include "balance/ResourcesSettings.h"
#include "common/OtherExtentions.h"
#include "common/UIExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/WindowsController.h"

MessageBox* MessageBox::Show(const std::string& message) {
    // With no apply action the apply button is hidden, so the "Apply" text is never seen.
    return Show(message, nullptr, nullptr, "Apply", "OK");
}

MessageBox* MessageBox::Show(const std::string& message, Action applyAction, Action cancelAction,
                             const std::string& applyButtonText, const std::string& cancelButtonText) {
    const std::string& name = B::ResourcesSettings().MessageBox();
    const Template* templ = Template::Find(name);
    GameObject* made = templ ? templ->Instantiate(Vector3::zero(), Quaternion::identity()) : nullptr;
    MessageBox* box = made ? made->GetComponent<MessageBox>() : nullptr;
    if (!box) {
        // The message goes into the log too, so its text is not lost when no dialog can show it.
        Log::Error("No message box template named \"" + name + "\": " + message);
        return nullptr;
    }
    s_Active = box;
    box->Init(message, std::move(applyAction), std::move(cancelAction), applyButtonText, cancelButtonText);
    return box;
}

void MessageBox::Awake() {
    // Read before Init can move the button to the middle; it is the place the button returns to
    // when both are shown.
    if (CancelButton) m_CancelX = CancelButton->rectTransform()->anchoredPosition().x;
    if (ApplyButton) ApplyButton->onClick.Add(this, [this] { OnApply(); });
    if (CancelButton) CancelButton->onClick.Add(this, [this] { OnCancel(); });
}

void MessageBox::Init(const std::string& message, Action applyAction, Action cancelAction,
                      const std::string& applyButtonText, const std::string& cancelButtonText) {
    if (MessageText) MessageText->SetText(message);
    if (ApplyButtonText) ApplyButtonText->SetText(applyButtonText);
    if (CancelButtonText) CancelButtonText->SetText(cancelButtonText);
    // Stored before the layout below, which tests ApplyAction to decide whether the apply button
    // shows and where the cancel button stands.
    ApplyAction = std::move(applyAction);
    CancelAction = std::move(cancelAction);
    OtherExtentions::SetActive(ApplyButton.Get(), static_cast<bool>(ApplyAction));
    // Alone, the cancel button stands in the middle.
    if (CancelButton)
        TransformExtensions::SetAnchoredX(*CancelButton->rectTransform(), ApplyAction ? m_CancelX : 0);
    if (EventSystem* events = EventSystem::current()) {
        // Remembered before the focus moves to the cancel button; afterwards the old selection
        // could no longer be read.
        m_FocusBefore = events->selected();
        if (CancelButton) events->SetSelected(CancelButton.Get());
    }
}

void MessageBox::Update() {
    // The window stack leaves the back key to an open dialog; it cancels the dialog.
    if (Input::GetKeyDown(KeyCode::Escape) ||
        Input::GetJoystickButtonDown(WindowsController::BackGamepadButton))
        OnCancel();
}

void MessageBox::OnApply() {
    Close(ApplyAction);
}

void MessageBox::OnCancel() {
    Close(CancelAction);
}

void MessageBox::Close(const Action& action) {
    // A second click or key press can arrive before the object is gone; the flag keeps an action
    // from running twice.
    if (m_Closed) return;
    m_Closed = true;
    // The action may show the next dialog, which then becomes the active one.
    if (EventSystem* events = EventSystem::current())
        if (events->selected() == CancelButton.Get() || events->selected() == ApplyButton.Get())
            events->SetSelected(m_FocusBefore.Get());
    // Runs after the focus is back and before the box is destroyed. If a menu button opened box A
    // and A's action opens box B, B then remembers the menu button and not a button of the
    // vanishing A. The action is a reference to this box's own member, so the box has to outlast
    // the call.
    if (action) action();
    Destroy(gameObject());
}
