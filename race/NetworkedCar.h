#pragma once
// What the race needs to know of a car's networked-car component (the multiplayer layer implements it):
// whether this device controls the car, the owner's nickname, and the car itself.
#include "engine/core/Behaviour.h"

#include <string>

class CarController;

class NetworkedCar : public Behaviour {
public:
    // This device controls the car.
    virtual bool IsMine() const = 0;
    // The owning player's network nickname.
    virtual std::string NickName() const = 0;
    // The owning player's actor number in the room.
    virtual int OwnerActorNumber() const = 0;
    virtual CarController* Car() const = 0;
};
