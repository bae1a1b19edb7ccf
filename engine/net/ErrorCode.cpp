/*
 * Maps each error code to a fixed English text. The returned views point at string literals, so
 * they stay valid for the whole run and callers need not copy them.
 */
#include "engine/net/ErrorCode.h"

std::string_view ErrorCodeMessage(ErrorCode code) {
    switch (code) {
    case ErrorCode::Ok:
        return "Ok";
    case ErrorCode::RoomFull:
        return "Room is full";
    case ErrorCode::RoomClosed:
        return "Room is closed";
    case ErrorCode::RoomNotFound:
        return "Room does not exist";
    case ErrorCode::RoomExists:
        return "A room with that name already exists";
    case ErrorCode::TooManyRooms:
        return "The server has no room for another room, try later";
    case ErrorCode::InvalidName:
        return "Invalid name";
    case ErrorCode::NotAllowed:
        return "Not allowed";
    case ErrorCode::LimitExceeded:
        return "Too many or too large properties";
    case ErrorCode::NotInRoom:
        return "Not in a room";
    case ErrorCode::InvalidOperation:
        return "Operation not possible now";
    case ErrorCode::TicketRefused:
        return "Ticket refused";
    case ErrorCode::DirectoryUnreachable:
        return "Room directory unreachable, try later";
    case ErrorCode::RateLimited:
        return "Too many requests, try again in a moment";
    case ErrorCode::NoMatchFound:
        return "No match found";
    }
    // Catches a number cast to ErrorCode that matches no enumerator. The switch has no default
    // label, so compilers can warn when a new code is added to the enumeration without a text
    // here.
    return "Unknown error";
}
