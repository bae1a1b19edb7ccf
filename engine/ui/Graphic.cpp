/*
 * Works out the tint from a start time and two colours on each call, so a fade holds no per-frame
 * state.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
double Now() {
    return Engine::Current().time().preciseUnscaledTime();
}
} // namespace

RectTransform* Graphic::rectTransform() const {
    if (!m_RectTransform) m_RectTransform = GetComponent<RectTransform>();
    return m_RectTransform;
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    if (target == m_TintTo) return; // already there or on the way
    // Read before m_TintTo changes, since tint() uses it: a fade interrupted halfway then starts
    // from the colour on screen, without a jump.
    m_TintFrom = duration > 0 ? tint() : target;
    m_TintTo = target;
    m_FadeStart = Now();
    m_FadeDuration = duration;
}

Color Graphic::tint() const {
    if (m_FadeDuration <= 0) return m_TintTo;
    const float t = static_cast<float>((Now() - m_FadeStart) / m_FadeDuration);
    return Color::Lerp(m_TintFrom, m_TintTo, t);
}
