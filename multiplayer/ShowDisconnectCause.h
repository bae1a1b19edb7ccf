#pragma once
// Tells the player why the connection to the room service went, then runs `onClose`. A disconnect the
// client asked for shows nothing.
#include "engine/net/DisconnectCause.h"

#include <functional>

void ShowDisconnectCause(DisconnectCause cause, std::function<void()> onClose);
