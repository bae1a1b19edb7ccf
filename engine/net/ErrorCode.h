#pragma once
// Codes the server answers a refused operation with (create, join, join random, and every operation a
// client may not perform). 32760 is the one the game's quick match relies on.
#include <cstdint>
#include <string_view>

enum class ErrorCode : std::int16_t {
    Ok = 0,
    RoomFull = 32701,             // "Room is full"
    RoomClosed = 32702,           // "Room is closed"
    RoomNotFound = 32703,         // "Room does not exist"
    RoomExists = 32704,           // "A room with that name exists"
    TooManyRooms = 32705,         // the server's room limit is reached
    InvalidName = 32706,          // empty or too long name
    NotAllowed = 32707,           // the sender may not do this (not the master, not the owner, ...)
    LimitExceeded = 32708,        // too many properties or too large a value
    NotInRoom = 32709,            // a room operation outside a room
    InvalidOperation = 32710,     // not possible in the current state (already in a room, not connected)
    TicketRefused = 32711,        // a redirect's ticket is forged, expired, used or for another process
    DirectoryUnreachable = 32712, // the region's shared room directory cannot be reached now
    RateLimited = 32713,          // the client sent requests faster than the server takes them
    NoMatchFound = 32760,         // join random: no room fits the filter
};

// The default message text for a code, as the client shows it when the server sends none.
std::string_view ErrorCodeMessage(ErrorCode code);
