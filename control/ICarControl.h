#pragma once
// What drives a car: the player's input or a computer driver. A networked car publishes these.
class ICarControl {
public:
    virtual ~ICarControl() = default;
    virtual float Horizontal() const = 0; // steering, -1 (full left) .. +1 (full right)
    virtual float Vertical() const = 0;   // throttle, +1 full, -1 full brake/reverse, 0 none
    virtual bool Brake() const = 0;       // hand brake held
};
