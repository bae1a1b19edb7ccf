#pragma once
// What an on-screen control scheme offers the player's car.
class IUserControl {
public:
    virtual ~IUserControl() = default;
    virtual float GetHorizontalAxis() const = 0; // steering, -1 .. +1
    virtual float GetVerticalAxis() const = 0;   // throttle, -1, 0 or +1
    virtual bool ControlInUse() const = 0;       // the scheme is being operated right now
};
