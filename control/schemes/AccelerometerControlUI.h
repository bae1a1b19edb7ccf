#pragma once
// The tilt scheme: tilting the phone sideways steers (a dead zone around level, full lock DeadZone +
// MaxAngle degrees over), smoothed, with the car's slide assist added; two pedal buttons for throttle and
// brake. Without an accelerometer it shows its notice and leaves the steering to the desktop axes.
#include "control/IUserControl.h"
#include "control/schemes/ControlUI.h"
#include "engine/core/Ref.h"

class CustomButton;
class GameObject;

class AccelerometerControlUI : public ControlUI, public IUserControl {
public:
    AccelerometerControlUI() = default;

    Ref<CustomButton> AccelerationButton;          // throttle pedal
    Ref<CustomButton> DecelerationButton;          // brake/reverse pedal
    Ref<GameObject> AccelerometerNotSupportObject; // notice shown when the device has no accelerometer
    float DeadZone = 5;                            // tilt that steers nothing, degrees each way
    float MaxAngle = 45;                           // tilt beyond the dead zone that gives full lock, degrees
    float AccelerometerLerpSpeed = 500;            // smoothing rate, per second

    bool AccelerationPressed() const;
    bool DecelerationPressed() const;

    // The steering for a sideways tilt, -90..90 degrees, before the assist: 0 inside the dead zone.
    float TiltSteer(float tiltDegrees) const;

    float GetHorizontalAxis() const override { return m_GetHorizontalAxis; }
    float GetVerticalAxis() const override;
    bool ControlInUse() const override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_GetHorizontalAxis = 0; // output steering, -1..1
};
