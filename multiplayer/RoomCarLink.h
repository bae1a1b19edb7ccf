#pragma once
// A networked car's view in the room client: owner, the owner's choices and the remote calls. Detaches
// its observer when it goes, so the client never calls into a destroyed car.
#include "multiplayer/CarNetworkLink.h"

class RoomClient;

class RoomCarLink : public CarNetworkLink {
public:
    RoomCarLink(RoomClient& client, int viewId);
    ~RoomCarLink() override;
    RoomCarLink(const RoomCarLink&) = delete;
    RoomCarLink& operator=(const RoomCarLink&) = delete;

    bool IsMine() const override;
    int OwnerActor() const override;
    std::string OwnerNickName() const override;
    std::optional<std::string> OwnerCarName() const override;
    std::optional<int> OwnerColorIndex() const override;
    double ServerTime() const override;
    void CallOthers(const std::string& method, float argument) override;

private:
    const struct NetworkPlayer* Owner() const;

    RoomClient& m_Client; // outlives every race scene of the session
    int m_ViewId;         // the car's view in the room
};
