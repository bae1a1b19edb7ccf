#pragma once
// The room service operations the race controller needs in a networked session. The multiplayer layer
// implements this and hands it to GameController; a single-device race never calls it.
#include "engine/math/Quaternion.h"

#include <string>
#include <vector>

class RaceNetwork {
public:
    virtual ~RaceNetwork() = default;
    // Sets the local player's "il" = true and "ir" = false in one update.
    virtual void MarkLocalPlayerLoaded() = 0;
    // Actor numbers of the room's players, and the local player's.
    virtual std::vector<int> RoomActorNumbers() const = 0;
    virtual int LocalActorNumber() const = 0;
    // Creates a networked copy of the car template named `carName` on every device.
    virtual void InstantiateCar(const std::string& carName, const Vector3& position,
                                const Quaternion& rotation) = 0;
    // Raises event code 1 (this player finished), reliably, to every player including the sender.
    virtual void SendFinishEvent() = 0;
    // Leaves the room with the become-inactive option.
    virtual void LeaveRoom() = 0;
};
