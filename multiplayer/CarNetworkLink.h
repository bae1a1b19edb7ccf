#pragma once
// What a networked car needs of its network view and the room: who owns it, the owner's choices, the
// service clock, and remote calls to the other players. The room client implements it; tests stand in.
#include <optional>
#include <string>

class CarNetworkLink {
public:
    virtual ~CarNetworkLink() = default;
    virtual bool IsMine() const = 0;
    virtual int OwnerActor() const = 0;
    // Empty when the view has no owner in the room.
    virtual std::string OwnerNickName() const = 0;
    // The owner's "cn" and "cci" player properties, when set and of the right type.
    virtual std::optional<std::string> OwnerCarName() const = 0;
    virtual std::optional<int> OwnerColorIndex() const = 0;
    // Seconds on the service's synchronised clock.
    virtual double ServerTime() const = 0;
    // Reliable, not buffered, to every player but this one.
    virtual void CallOthers(const std::string& method, float argument) = 0;
};
