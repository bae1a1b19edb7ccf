#pragma once
// One line of text the player types (a nickname): a click or submit starts editing; typed text goes in
// at the caret (up to the character limit), Backspace, Delete, the arrows, Home and End edit, Return
// or losing the focus finishes (onEndEdit; Return and the done key also raise onSubmit), back cancels and
// puts the old text back. With touch input (a phone or --mobile), or when a gamepad's A starts the edit,
// editing opens the on-screen keyboard.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

class OnScreenKeyboard;
class Text;
class UiImage;

class InputField final : public Selectable {
public:
    static constexpr std::string_view WidgetTypeName = "InputField";
    InputField() = default;

    const std::string& text() const { return m_Text; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // Characters (not bytes) the text may hold; 0: no limit.
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool IsEditing() const { return m_Editing; }
    // Caret position, characters from the start.
    int caret() const { return m_Caret; }

    Event<const std::string&> onValueChanged; // every edit
    Event<const std::string&> onEndEdit;      // Return, the keyboard's done key or the focus going elsewhere
    Event<const std::string&> onSubmit;       // Return or the done key only: the player confirms the text

    // Starts and ends editing (end with `commit` false puts the text from before the edit back).
    void BeginEdit();
    void EndEdit(bool commit);
    // Ends the edit as Return does: commits, then raises onSubmit.
    void SubmitEdit();

    // Set-up: the text that shows the value, the one shown while empty, and the caret bar.
    void SetParts(Text* text, Text* placeholder, UiImage* caret);

    void OnPointerClick(const PointerEventData& e) override;
    void OnSubmit() override;
    void OnDeselect() override;
    bool OnCancel() override;
    void OnText(std::string_view utf8) override;
    bool OnEditKey(KeyCode key) override;
    bool WantsKeyboard() const override { return m_Editing && !m_Keyboard; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Apply(std::string text, bool notify);
    void Refresh();

    std::string m_Text;
    std::string m_Before; // the text when editing began
    int m_CharacterLimit = 0;
    int m_Caret = 0; // characters
    bool m_Editing = false;
    Ref<Text> m_TextPart;
    Ref<Text> m_Placeholder;
    Ref<UiImage> m_CaretPart;
    Ref<OnScreenKeyboard> m_Keyboard; // open while editing by touch
};
