/*
 * Edits one line of UTF-8 text, with the caret counted in characters and turned into byte offsets
 * only where the string is cut. Setters, typed text and the deleting keys hand a whole new string
 * to Apply, which limits it, clamps the caret, updates the widgets and raises the change event.
 * BeginEdit takes selection and capture and remembers the old text; EndEdit gives the capture back
 * and keeps or restores the text. LateUpdate places the caret from the text's layout.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/OnScreenKeyboard.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double BlinkPeriod = 1.0; // caret on for half of it, s of real time

// Drops control characters (a pasted tab or newline has no place in one line).
std::string Printable(std::string_view utf8) {
    // Bytes of multi-byte UTF-8 characters are 0x80 or above and must pass; compared as signed
    // chars they would be negative and get dropped.
    std::string out;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}
} // namespace

void InputField::SetParts(Text* text, Text* placeholder, UiImage* caret) {
    m_TextPart = text;
    m_Placeholder = placeholder;
    m_CaretPart = caret;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = std::max(0, limit);
    // Cuts the present text to the new limit without raising onValueChanged.
    Apply(m_Text, false);
}

void InputField::SetText(std::string_view text) {
    Apply(Printable(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Apply(Printable(text), false);
}

void InputField::Apply(std::string text, bool notify) {
    if (m_CharacterLimit > 0 && Utf8::Length(text) > m_CharacterLimit)
        text.resize(Utf8::Offset(text, m_CharacterLimit));
    const bool changed = text != m_Text;
    m_Text = std::move(text);
    // A shorter text may leave the caret past its end. Callers that move the caret do so before
    // Apply, so it is checked against the new text here.
    m_Caret = std::clamp(m_Caret, 0, Utf8::Length(m_Text));
    Refresh();
    // Raised last, so a handler that reads the field finds the new text, caret and widgets in
    // place.
    if (changed && notify) onValueChanged.Invoke(m_Text);
}

void InputField::Refresh() {
    if (Text* shown = m_TextPart.Get(); shown && shown->text() != m_Text) shown->SetText(m_Text);
    if (Text* placeholder = m_Placeholder.Get()) {
        const bool show = m_Text.empty() && !m_Editing;
        if (placeholder->enabled() != show) placeholder->SetEnabled(show);
    }
}

void InputField::BeginEdit() {
    if (m_Editing || !IsInteractable()) return;
    m_Editing = true;
    // Kept for EndEdit(false), which puts it back.
    m_Before = m_Text;
    m_Caret = Utf8::Length(m_Text);
    EventSystem* events = EventSystem::current();
    if (events) {
        events->SetSelected(this);
        events->SetCapture(this);
    }
    // Without a keyboard at hand: a phone, or a gamepad's A that started the edit.
    InputSystem* input = InputSystem::Current();
    if (input && (input->isMobile() || input->GetJoystickButtonDown(static_cast<int>(GamepadButton::A)))) {
        // m_Keyboard must be set before the focus moves to the keys: OnDeselect ends the edit when
        // it finds no keyboard open.
        m_Keyboard = OnScreenKeyboard::Open(*this);
        // Its keys take the focus, so a gamepad types too (the field keeps editing meanwhile).
        if (OnScreenKeyboard* keyboard = m_Keyboard.Get(); keyboard && events)
            events->SetSelected(keyboard->GetComponent<FocusScope>()->firstFocus());
    }
    Refresh();
}

void InputField::EndEdit(bool commit) {
    if (!m_Editing) return;
    // Cleared before anything below can call back into the field, so a nested EndEdit returns at
    // once and the edit ends only once.
    m_Editing = false;
    if (OnScreenKeyboard* keyboard = m_Keyboard.Get()) keyboard->Close();
    m_Keyboard.Reset();
    // A capture that has passed to something else is left alone, and so is the selection then.
    if (EventSystem* events = EventSystem::current(); events && events->capture() == this) {
        events->SetCapture(nullptr);
        if (isActiveAndEnabled() && IsInteractable()) events->SetSelected(this);
    }
    // A cancelled edit raises onValueChanged if the text differs from the old one, but not
    // onEndEdit.
    if (!commit) Apply(m_Before, true);
    Refresh();
    if (commit) onEndEdit.Invoke(m_Text);
}

void InputField::SubmitEdit() {
    if (!m_Editing) return;
    EndEdit(true);
    onSubmit.Invoke(m_Text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    BeginEdit();
}

void InputField::OnSubmit() {
    if (m_Editing)
        SubmitEdit();
    else
        BeginEdit();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // The on-screen keyboard's keys take the focus while it is open; anything else ends the edit.
    if (m_Editing && !m_Keyboard) EndEdit(true);
}

bool InputField::OnCancel() {
    if (!m_Editing) return false;
    EndEdit(false);
    return true;
}

void InputField::OnDisable() {
    // A field disabled in mid-edit keeps what was typed; EndEdit does nothing when no edit is
    // open.
    EndEdit(true);
    Selectable::OnDisable();
}

void InputField::OnText(std::string_view utf8) {
    if (!m_Editing) return;
    std::string typed = Printable(utf8);
    if (typed.empty()) return;
    if (m_CharacterLimit > 0) {
        // Typed text is cut to the space left, so the characters after the caret are not pushed
        // out: with a limit of 12 and 10 characters held, a paste of 5 puts in its first 2.
        const int room = m_CharacterLimit - Utf8::Length(m_Text);
        if (room <= 0) return;
        if (Utf8::Length(typed) > room) typed.resize(Utf8::Offset(typed, room));
    }
    std::string text = m_Text;
    text.insert(Utf8::Offset(text, m_Caret), typed);
    m_Caret += Utf8::Length(typed);
    Apply(std::move(text), true);
}

bool InputField::OnEditKey(KeyCode key) {
    if (!m_Editing) return false;
    const int length = Utf8::Length(m_Text);
    switch (key) {
    case KeyCode::Backspace:
        if (m_Caret > 0) {
            std::string text = m_Text;
            // Erases one whole character, whatever its bytes: in "aé" with the caret at 2, the
            // offsets are 1 and 3, so both bytes of the é go.
            const std::size_t from = Utf8::Offset(text, m_Caret - 1);
            text.erase(from, Utf8::Offset(text, m_Caret) - from);
            --m_Caret;
            Apply(std::move(text), true);
        }
        // The key counts as handled even at the start of the text, where there is nothing to
        // erase.
        return true;
    case KeyCode::Delete:
        if (m_Caret < length) {
            std::string text = m_Text;
            // Takes the character after the caret, so the caret keeps its place.
            const std::size_t from = Utf8::Offset(text, m_Caret);
            text.erase(from, Utf8::Offset(text, m_Caret + 1) - from);
            Apply(std::move(text), true);
        }
        return true;
    case KeyCode::LeftArrow:
        m_Caret = std::max(0, m_Caret - 1);
        return true;
    case KeyCode::RightArrow:
        m_Caret = std::min(length, m_Caret + 1);
        return true;
    case KeyCode::Home:
        m_Caret = 0;
        return true;
    case KeyCode::End:
        m_Caret = length;
        return true;
    case KeyCode::Return:
        SubmitEdit();
        return true;
    default:
        return false;
    }
}

// The caret follows the text's layout and blinks; a text wider than the field slides left so the caret
// stays in view.
void InputField::LateUpdate() {
    UiImage* caret = m_CaretPart.Get();
    Text* shown = m_TextPart.Get();
    if (!caret || !shown) return;
    const bool on =
        m_Editing && std::fmod(Engine::Current().time().preciseUnscaledTime(), BlinkPeriod) < BlinkPeriod / 2;
    if (caret->enabled() != on) caret->SetEnabled(on);
    // Undoes the slide left over from editing, so an idle field shows its text from the start.
    if (!m_Editing) {
        if (shown->rectTransform()->anchoredPosition().x != 0)
            shown->rectTransform()->SetAnchoredPosition({0, 0});
        return;
    }
    const TextLayout& laid = shown->layout();
    const auto& glyphs = laid.glyphs();
    // The caret stands at the left of the glyph it precedes, or after the last glyph's advance at
    // the end of the text; an empty text leaves it at 0. Indexing by m_Caret counts on one glyph
    // per character.
    float x = 0;
    if (m_Caret < static_cast<int>(glyphs.size()))
        x = glyphs[static_cast<std::size_t>(m_Caret)].x;
    else if (!glyphs.empty())
        x = glyphs.back().x + glyphs.back().advance;
    const float width = shown->rectTransform()->rect().width;
    // Keeps the caret at least 6 units inside the right edge: at width 200, a caret at 250 gives a
    // slide of -56 and shows at 194, while one at 100 gives 0.
    const float slide = std::min(0.0f, width - 6 - x);
    if (shown->rectTransform()->anchoredPosition().x != slide)
        shown->rectTransform()->SetAnchoredPosition({slide, 0});
    const Vector2 at{x + slide, 0};
    if (!(caret->rectTransform()->anchoredPosition() == at)) caret->rectTransform()->SetAnchoredPosition(at);
}
