#pragma once
// A player of the current room as this client knows it.
#include "engine/net/PropertyValue.h"

#include <string>

struct NetworkPlayer {
    int ActorNumber = 0; // 1 for the room's creator, counting up per arrival, never reused in a room
    std::string NickName;
    Properties CustomProperties;
    bool IsLocal = false;
    bool IsMasterClient = false;
};
