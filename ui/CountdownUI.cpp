/*
 * Counts game time since its creation to choose the number, but takes the start from the race
 * controller's flag, not from its own clock. Once the flag is seen, the go text runs for GoSeconds
 * and the object is destroyed.
 */
#include "ui/CountdownUI.h"

#include "common/UIExtentions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "race/GameController.h"

#include <algorithm>
#include <cmath>

void CountdownUI::Awake() {
    if (const GameController* controller = GameController::Instance())
        CountdownTime = controller->CountdownTime;
}

std::string CountdownUI::TextAt(float elapsed, bool started) const {
    if (started) return GoText;
    // Rounding up shows 3 at 0.4 s of a 3 s countdown; the floor of 1 holds if the start comes
    // late.
    const int left = static_cast<int>(std::ceil(CountdownTime - elapsed));
    return std::to_string(std::max(left, 1));
}

void CountdownUI::Update() {
    m_Elapsed += Time::deltaTime();
    const bool started = GameController::RaceIsStarted();
    if (started && m_StartedAt < 0) m_StartedAt = m_Elapsed;
    if (started && m_Elapsed - m_StartedAt >= GoSeconds) {
        Destroy(gameObject());
        return;
    }
    Text* text = CountText.Get();
    if (!text) return;
    std::string shown = TextAt(m_Elapsed, started);
    if (shown != m_Shown) {
        m_Shown = std::move(shown);
        text->SetText(m_Shown);
    }
    // Each number flashes in and fades through its second; the go text stays bright.
    const float since = std::fmod(std::max(m_Elapsed, 0.0f) + 1 - std::fmod(CountdownTime, 1.0f), 1.0f);
    // The phase wraps when the number changes, even for a fractional countdown: 3.5 s begins at
    // phase 0.5 and wraps at 0.5 s, as 4 becomes 3.
    UIExtentions::SetAlpha(text, started ? 1.0f : 1 + (FadeTo - 1) * since);
}
