/*
 * Converts a disconnect cause to its name and a number sent by the server to a cause. Both fall
 * back to None for values they do not accept.
 */
#include "engine/net/DisconnectCause.h"

std::string_view DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None:
        return "None";
    case DisconnectCause::DisconnectByClientLogic:
        return "DisconnectByClientLogic";
    case DisconnectCause::ServerTimeout:
        return "ServerTimeout";
    case DisconnectCause::ClientTimeout:
        return "ClientTimeout";
    case DisconnectCause::MaxCcuReached:
        return "MaxCcuReached";
    case DisconnectCause::Kicked:
        return "Kicked";
    case DisconnectCause::ProtocolMismatch:
        return "ProtocolMismatch";
    case DisconnectCause::DisconnectByServerLogic:
        return "DisconnectByServerLogic";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // about a cause missing above.
    return "None";
}

// Accepts 2 to 7 and relies on those values having no gaps: 5 gives Kicked, while 1 and 8 give
// None.
DisconnectCause DisconnectCauseFromWire(std::uint32_t value) {
    if (value >= static_cast<std::uint32_t>(DisconnectCause::ServerTimeout) &&
        value <= static_cast<std::uint32_t>(DisconnectCause::DisconnectByServerLogic))
        return static_cast<DisconnectCause>(value);
    return DisconnectCause::None;
}
