/*
 * Answers a car's questions about its owner by asking the room client anew on each call, so a
 * change of owner or of the owner's choices needs no update here. The lookup runs from the view to
 * its actor number, from there to the player in the current room, and on to that player's custom
 * properties. Without a room or a player the name is empty and the car choices have no value.
 */
#include "multiplayer/RoomCarLink.h"

#include "engine/net/RoomClient.h"
#include "multiplayer/NetworkExtentions.h"
#include "multiplayer/RoomKeys.h"

RoomCarLink::RoomCarLink(RoomClient& client, int viewId) : m_Client(client), m_ViewId(viewId) {}

RoomCarLink::~RoomCarLink() {
    m_Client.DetachView(m_ViewId);
}

bool RoomCarLink::IsMine() const {
    const NetworkViewInfo* view = m_Client.View(m_ViewId);
    return view && view->IsMine;
}

int RoomCarLink::OwnerActor() const {
    const NetworkViewInfo* view = m_Client.View(m_ViewId);
    // 0 means the client has no such view; Owner() passes that 0 on to the room's player lookup.
    return view ? view->OwnerActor : 0;
}

const NetworkPlayer* RoomCarLink::Owner() const {
    const NetworkRoom* room = m_Client.CurrentRoom();
    return room ? room->Player(OwnerActor()) : nullptr;
}

std::string RoomCarLink::OwnerNickName() const {
    const NetworkPlayer* owner = Owner();
    return owner ? owner->NickName : std::string();
}

std::optional<std::string> RoomCarLink::OwnerCarName() const {
    const NetworkPlayer* owner = Owner();
    return owner ? NetworkExtentions::StringProperty(owner->CustomProperties, RoomKeys::CarName)
                 : std::nullopt;
}

std::optional<int> RoomCarLink::OwnerColorIndex() const {
    const NetworkPlayer* owner = Owner();
    return owner ? NetworkExtentions::IntProperty(owner->CustomProperties, RoomKeys::CarColor) : std::nullopt;
}

double RoomCarLink::ServerTime() const {
    return m_Client.ServerTime();
}

void RoomCarLink::CallOthers(const std::string& method, float argument) {
    m_Client.RemoteCall(m_ViewId, method, {argument});
}
