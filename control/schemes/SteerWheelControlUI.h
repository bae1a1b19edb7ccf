#pragma once
// The steering-wheel scheme: the player grabs the wheel and turns it (up to MaxSteerWheelAngle each
// way); let go, it springs back at SteerWheelToDefaultSpeed to where the car's slide assist wants it.
// The finger that turns it is the leftmost on the screen, so the pedal thumb on the right never steers.
#include "control/IUserControl.h"
#include "control/schemes/ControlUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class CustomButton;
struct PointerEventData;

class SteerWheelControlUI : public ControlUI, public IUserControl {
public:
    SteerWheelControlUI() = default;

    Ref<CustomButton> AccelerationButton; // throttle pedal
    Ref<CustomButton> DecelerationButton; // brake/reverse pedal
    Ref<CustomButton> SteerWheelButton;   // the wheel graphic; its press and release drive the dragging
    float DeadZone = 10;                  // kept with the designer's data; no step reads it
    float MaxSteerWheelAngle = 270;       // wheel lock each way, degrees
    float SteerWheelToDefaultSpeed = 360; // return speed of a released wheel, degrees/s

    float CurrentSteerAngle() const { return m_CurrentSteerAngle; } // degrees, counter-clockwise positive
    bool WheelIsPressed() const { return m_WheelIsPressed; }
    const Vector2& PrevTouchPos() const { return m_PrevTouchPos; }
    bool AccelerationPressed() const;
    bool DecelerationPressed() const;

    void OnSteerDown(const PointerEventData& e);
    void OnSteerUp(const PointerEventData& e);

    float GetHorizontalAxis() const override { return m_GetHorizontalAxis; }
    float GetVerticalAxis() const override;
    bool ControlInUse() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Vector2 WheelCentre() const;
    // The finger turning the wheel (the leftmost touch on a phone, else the mouse); none without one.
    static bool SteeringPointer(Vector2& pointer);
    void Drag();

    float m_CurrentSteerAngle = 0; // degrees, counter-clockwise positive
    bool m_WheelIsPressed = false; // a pointer holds the wheel
    Vector2 m_PrevTouchPos;        // last vector from the pointer to the wheel centre, screen pixels
    float m_GetHorizontalAxis = 0; // output steering, -1..1
};
