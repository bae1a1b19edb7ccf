#pragma once
// What the server knows of one connected client.
#include "engine/net/PropertyValue.h"
#include "engine/net/TokenBucket.h"

#include <cstddef>
#include <string>

struct _ENetPeer;
class ServerRoom;

struct ServerSession {
    _ENetPeer* Peer = nullptr;
    bool Welcomed = false; // said a valid hello
    bool TimedOut = false; // dropped as silent; told so when heard from again
    bool Closing = false;  // a disconnect is on its way: anything more it sends is ignored
    std::string Nickname;
    bool InLobby = false;
    ServerRoom* Room = nullptr;
    int Actor = 0; // in Room
    Properties PlayerProperties;
    std::string CreatePass; // the room a create ticket lets this client make here
    TokenBucket Operations;
    TokenBucket Streams;
    std::size_t BadMessages = 0; // dropped messages in the current window
    double BadWindowStart = 0;   // s, server clock
    double ConnectedAt = 0;
    double LastHeard = 0;
};
