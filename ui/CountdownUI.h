#pragma once
// The start countdown on screen: the whole seconds left (3, 2, 1), each flashing in and fading, then
// the go text for a moment after the start; then it removes itself. Made by the race controller when
// its countdown begins. (It fades rather than grows: a text drawn larger needs a larger glyph atlas.)
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

class Text;

class CountdownUI final : public Behaviour {
public:
    Ref<Text> CountText;
    std::string GoText = "GO!";
    float GoSeconds = 1;     // how long the go text stays after the start, s
    float FadeTo = 0.7f;     // a number's alpha at the end of its second
    float CountdownTime = 3; // s from appearing to the start; the race controller's value at creation

    // The text shown `elapsed` seconds after the countdown began.
    std::string TextAt(float elapsed, bool started) const;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_Elapsed = 0;    // game time since the countdown began, s
    float m_StartedAt = -1; // m_Elapsed when the race started, -1 before
    std::string m_Shown;    // the text on screen
};
