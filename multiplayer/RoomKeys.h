#pragma once
// Names of the room and player properties and event codes every client of a room agrees on.
namespace RoomKeys {
// Room properties.
inline constexpr const char* RoomCreator = "rc"; // string: nickname of the master
inline constexpr const char* RoomTrack = "tn";   // string: track asset name
inline constexpr const char* QuickMatch = "rr";  // bool: a quick-match room
// Player properties.
inline constexpr const char* CarName = "cn";   // string: caption of the chosen car
inline constexpr const char* CarColor = "cci"; // int: index in that car's colours
inline constexpr const char* Ready = "ir";     // bool
inline constexpr const char* Loaded = "il";    // bool: the race scene runs on that client
inline constexpr const char* TrackVote = "tn"; // string: quick-match vote, empty for none
inline constexpr const char* Ping = "pt";      // int: ms
// Raised events.
inline constexpr int StartEvent = 0;
} // namespace RoomKeys
