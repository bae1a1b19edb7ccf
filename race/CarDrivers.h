#pragma once
// What drives the race's cars: the driving-control folder above the race supplies the player's input
// and the computer driver, so the race controller can seat drivers without depending on their code.
class CarController;

class CarDrivers {
public:
    virtual ~CarDrivers() = default;
    // Whether the player's input is on this car (how a hand-built scene marks the player's car).
    virtual bool HasPlayerInput(const CarController& car) const = 0;
    // Puts the player's input on the car unless it is there; a car a computer drives keeps driving
    // itself while the camera and HUD follow it.
    virtual void AddPlayerInput(CarController& car) = 0;
    // Puts a computer driver on the car and takes any player's input off it.
    virtual void AddComputerDriver(CarController& car) = 0;
};
