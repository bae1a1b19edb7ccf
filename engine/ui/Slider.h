#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider (left to right)
// or by the left and right moves while focused (a tenth of the range, or 1 for whole numbers). Its fill
// rect stretches from the left edge to the value and its handle sits on the value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

class Slider : public Selectable {
public:
    Slider() = default;

    float minValue() const { return m_MinValue; }
    float maxValue() const { return m_MaxValue; }
    // The value is clamped into the new range (and the change notified).
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);
    float value() const { return m_Value; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float> onValueChanged;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnBeginDrag(const PointerEventData&) override { return true; }
    void OnMove(MoveDirection direction) override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(const Vector2& screenPoint);
    void UpdateVisuals();

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Ref<RectTransform> m_FillRect;   // anchored from the left edge to the value
    Ref<RectTransform> m_HandleRect; // anchored at the value
};
