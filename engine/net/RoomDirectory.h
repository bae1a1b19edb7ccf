#pragma once
// Where the rooms of a region are listed: what lobbies show and matchmaking searches. One process keeps
// it in memory; several processes of a region can share one behind the same interface.
#include "engine/net/Messages.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class IRoomDirectory {
public:
    virtual ~IRoomDirectory() = default;

    // Adds or replaces the listing of a room.
    virtual void Publish(const RoomListing& listing) = 0;
    virtual void Remove(std::string_view name) = 0;
    virtual std::optional<RoomListing> Find(std::string_view name) const = 0;
    virtual std::size_t Count() const = 0;
    // Visible rooms, for a lobby that just joined.
    virtual std::vector<RoomListing> VisibleRooms() const = 0;
    // A random visible, open, not full room whose properties match `filter` (and whose size is
    // `expectedMaxPlayers` unless that is 0).
    virtual std::optional<RoomListing> FindRandom(const Properties& filter, std::uint8_t expectedMaxPlayers,
                                                  std::mt19937& random) const = 0;
    // What lobbies must hear since the last call: changed rooms, and removed or hidden ones as Removed.
    virtual std::vector<RoomListing> TakeChanges() = 0;
};
