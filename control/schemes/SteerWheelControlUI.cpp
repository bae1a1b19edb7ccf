/*
 * Turns a drag around the wheel's centre into a steering value. A press stores the vector from
 * pointer to centre, and each Update while held adds the angle swept since the last one; once
 * released, the wheel moves towards the assist angle instead. Update then rotates the graphic and
 * stores the axis, so GetHorizontalAxis returns the last frame's result until the next Update.
 */
#include "control/schemes/SteerWheelControlUI.h"

#include "control/schemes/CustomButton.h"
#include "control/schemes/PedalAxis.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace {
// Counter-clockwise positive, -180..180.
float SignedAngle(const Vector2& from, const Vector2& to) {
    // Both products scale with the two lengths, so atan2 needs no normalising and the finger's
    // distance from the centre does not matter. From (-1, 0) to (0, -1) the cross is 1 and the dot
    // 0, giving +90.
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = from.x * to.x + from.y * to.y;
    return std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}
} // namespace

void SteerWheelControlUI::Awake() {
    ControlUI::Awake();
    if (CustomButton* wheel = SteerWheelButton.Get()) {
        wheel->onPointerDown.Add(this, [this](const PointerEventData& e) { OnSteerDown(e); });
        wheel->onPointerUp.Add(this, [this](const PointerEventData& e) { OnSteerUp(e); });
    }
}

void SteerWheelControlUI::OnDestroy() {
    // Resolved again, since the button may be gone before the scheme is.
    if (CustomButton* wheel = SteerWheelButton.Get()) {
        wheel->onPointerDown.Remove(this);
        wheel->onPointerUp.Remove(this);
    }
    ControlUI::OnDestroy();
}

bool SteerWheelControlUI::AccelerationPressed() const {
    return PedalAxis::Pressed(AccelerationButton);
}
bool SteerWheelControlUI::DecelerationPressed() const {
    return PedalAxis::Pressed(DecelerationButton);
}

float SteerWheelControlUI::GetVerticalAxis() const {
    return PedalAxis::Value(AccelerationPressed(), DecelerationPressed());
}

bool SteerWheelControlUI::ControlInUse() const {
    // A released wheel counts as in use until its angle is exactly 0, so this can outlast the
    // touch.
    return m_CurrentSteerAngle != 0 || AccelerationPressed() || DecelerationPressed();
}

Vector2 SteerWheelControlUI::WheelCentre() const {
    const CustomButton* wheel = SteerWheelButton.Get();
    if (!wheel) return {};
    const Vector3 centre = wheel->transform()->position();
    return {centre.x, centre.y};
}

void SteerWheelControlUI::OnSteerDown(const PointerEventData& e) {
    m_WheelIsPressed = true;
    // Starting from the press point means that grabbing the wheel does not turn it; the first Drag
    // measures from here.
    m_PrevTouchPos = WheelCentre() - e.position;
}

void SteerWheelControlUI::OnSteerUp(const PointerEventData&) {
    m_WheelIsPressed = false;
}

bool SteerWheelControlUI::SteeringPointer(Vector2& pointer) {
    if (!Input::isMobile()) {
        pointer = Input::mousePosition();
        return true;
    }
    const int count = Input::touchCount();
    // With no touch to follow, Drag returns early and the wheel keeps its angle for this frame.
    if (count == 0) return false;
    pointer = Input::GetTouch(0).position;
    for (int i = 1; i < count; ++i) {
        const Vector2 position = Input::GetTouch(i).position;
        if (position.x < pointer.x) pointer = position;
    }
    return true;
}

void SteerWheelControlUI::Drag() {
    Vector2 pointer;
    if (!SteeringPointer(pointer)) return;
    const Vector2 v = WheelCentre() - pointer;
    const float delta = SignedAngle(m_PrevTouchPos, v);
    // Moves on even when the wheel is at its lock, so turning back takes effect at once, with no
    // overshoot to unwind first.
    m_PrevTouchPos = v;
    m_CurrentSteerAngle = Mathf::Clamp(m_CurrentSteerAngle + delta, -MaxSteerWheelAngle, MaxSteerWheelAngle);
}

void SteerWheelControlUI::Update() {
    const float assist = AssistAngle() / 90.0f;
    // At 360 degrees/s and a frame of 1/60 s the wheel moves 6 degrees; from a lock of 270 back to
    // 0 takes 0.75 s.
    if (!m_WheelIsPressed)
        m_CurrentSteerAngle = Mathf::MoveTowards(m_CurrentSteerAngle, assist * MaxSteerWheelAngle,
                                                 SteerWheelToDefaultSpeed * Time::deltaTime());
    else
        Drag();
    if (CustomButton* wheel = SteerWheelButton.Get())
        wheel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, m_CurrentSteerAngle));
    // The sign flips because the wheel angle is positive counter-clockwise: with no assist, 135 of
    // 270 degrees gives -0.5. MaxSteerWheelAngle is a divisor here and must not be 0.
    m_GetHorizontalAxis = Mathf::Clamp(-m_CurrentSteerAngle / MaxSteerWheelAngle + assist, -1.0f, 1.0f);
}
