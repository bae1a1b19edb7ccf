#pragma once
// A networked object: created on every client of the room from a template name, owned by one player,
// identified by its view id. The game attaches an observer to write or read its stream and receive its
// remote calls.
#include "engine/net/ViewStream.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct NetworkViewInfo {
    int ViewId = 0;
    int OwnerActor = 0;
    std::string TemplateName;
    std::vector<PropertyValue> Data; // what the owner created it with
    bool IsMine = false;
};

class INetworkViewObserver {
public:
    virtual ~INetworkViewObserver() = default;
    // On the owner's client, at the stream send rate: put this record's items.
    virtual void OnSerializeWrite(ViewStream& stream) = 0;
    // On every other client, once per record that arrives: `sentServerTime` is the server clock when the
    // owner wrote it.
    virtual void OnSerializeRead(ViewStream& stream, double sentServerTime) = 0;
    // A remote call on this view from its owner.
    virtual void OnRemoteCall(std::string_view method, std::span<const float> arguments, int senderActor) = 0;
};
