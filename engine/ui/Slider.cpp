/*
 * Holds a value in a range and mirrors it in the anchors of a fill and a handle. Pointer positions
 * and moves are turned into a value and pass through Set, which constrains it, refreshes the
 * visuals and then notifies. Changes of range or rounding send the current value through the same
 * path.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace {
// Share of the range one keyboard or gamepad step moves.
constexpr float KeyStep = 0.1f;
} // namespace

void Slider::SetRange(float minValue, float maxValue) {
    m_MinValue = minValue;
    m_MaxValue = maxValue;
    // The visuals need refreshing even if the value survives: 5 sits halfway in 0 to 10 but a
    // quarter along 0 to 20.
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, normalized));
}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // Ordering the bounds first keeps the clamp valid when the minimum is set above the maximum.
    value = Mathf::Clamp(value, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    return m_WholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrain(value);
    const bool changed = constrained != m_Value;
    m_Value = constrained;
    UpdateVisuals();
    // Raised last, so listeners read the new value and may set another. Setting an equal value
    // stays silent.
    if (changed && notify) onValueChanged.Invoke(m_Value);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call comes first, so focus and the pressed state are settled before any value
    // listener runs.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnMove(MoveDirection direction) {
    const bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    const NavigationMode mode = navigation().mode;
    if (!horizontal || !IsInteractable() ||
        (mode != NavigationMode::Automatic && mode != NavigationMode::Horizontal)) {
        // Vertical moves, and horizontal ones under other navigation modes, pass the focus on as
        // for any control.
        Selectable::OnMove(direction);
        return;
    }
    const float step = m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * KeyStep;
    // At either end the value is clamped and the move is still used up, so focus stays on the
    // slider.
    SetValue(m_Value + (direction == MoveDirection::Right ? step : -step));
}

// Along the rect the fill runs in (a track inset from the slider's ends), so the value under the pointer
// is the one the fill and the handle show there.
void Slider::FollowPointer(const Vector2& screenPoint) {
    const RectTransform* area = rectTransform();
    if (const RectTransform* fill = m_FillRect.Get())
        if (const Transform* parent = fill->transform()->parent())
            if (const auto* track = parent->gameObject()->GetComponent<RectTransform>()) area = track;
    if (!area || area->rect().width <= 0) return;
    const Vector3 local = area->transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    // On a track 200 wide with a central pivot, xMin is -100, so a local x of 50 gives 150 / 200 =
    // 0.75. Positions past the ends are clamped in Constrain.
    SetNormalizedValue((local.x - area->rect().xMin()) / area->rect().width);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    // Only anchors change here, so the new extents appear with the next layout. At 0.25 the fill
    // spans the first quarter of its parent.
    if (RectTransform* fill = m_FillRect.Get()) fill->SetAnchors({0, 0}, {t, 1});
    if (RectTransform* handle = m_HandleRect.Get()) handle->SetAnchors({t, 0.5f}, {t, 0.5f});
}
