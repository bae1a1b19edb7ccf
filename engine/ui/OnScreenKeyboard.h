#pragma once
// The keys a player without a physical keyboard types with: digits, letters (with a case key), space,
// backspace and done, over the bottom of the screen, under a line showing the text being typed (the
// field itself may be behind the keys). Keys work by touch, mouse and focus navigation (it is a focus
// scope of its own); each key types into the text field being edited.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class Button;
class InputField;
class Text;

class OnScreenKeyboard final : public Behaviour {
public:
    OnScreenKeyboard() = default;

    // Opens a keyboard typing into `field`, on the field's canvas; null when the field is on none.
    static OnScreenKeyboard* Open(InputField& field);
    void Close();
    bool upperCase() const { return m_Upper; }

protected:
    void LateUpdate() override;

private:
    void Build();
    void SetUpper(bool upper);

    Ref<InputField> m_Field;
    std::vector<Ref<Text>> m_Letters; // captions that change with the case key
    Ref<Text> m_Preview;              // the text being typed
    bool m_Upper = true;
};
