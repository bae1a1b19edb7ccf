#pragma once
// Why a connection to the room service ended. The server sends the cause with the disconnect wherever
// it can; the names are the keys of the game's texts for lost connections.
#include <cstdint>
#include <string_view>

enum class DisconnectCause : std::uint32_t {
    None = 0,
    DisconnectByClientLogic = 1, // the client asked for it: nothing to show
    ServerTimeout = 2,           // the client heard nothing from the server
    ClientTimeout = 3,           // the server dropped this client as silent and says so on hearing it again
    MaxCcuReached = 4,           // the server has as many clients as it may serve
    Kicked = 5,                  // the room's master client closed this connection
    ProtocolMismatch = 6,        // client and server speak different versions or applications
    DisconnectByServerLogic = 7, // the server stopped, or dropped a client that kept sending bad messages
};

std::string_view DisconnectCauseName(DisconnectCause cause);
// Causes that arrive from the server as the transport's disconnect data; anything else reads as None.
DisconnectCause DisconnectCauseFromWire(std::uint32_t value);
