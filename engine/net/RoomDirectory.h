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

    // Takes the name for a new room of this process; false when a room of that name exists anywhere.
    virtual bool Claim(std::string_view name) { return !Find(name); }

    // A region of several processes shares the directory; one process alone answers the defaults below
    // and never reserves seats (its own rooms are the whole region).
    virtual bool Shared() const { return false; }
    // Whether the shared directory can be reached now.
    virtual bool Reachable() const { return true; }
    enum class Seat { Reserved, Full, Closed, Missing, Unreachable };
    struct SeatReservation {
        Seat Result = Seat::Missing;
        std::string Host;       // the hosting process, when reserved
        double ExpiresAtMs = 0; // Unix ms the reservation lapses
    };
    // Holds one seat of the room for `seconds`, atomically with every other process's reservations and
    // the room's players, so no two processes can fill the same last seat.
    virtual SeatReservation ReserveSeat(std::string_view, std::string_view, double) { return {}; }
    // The seat is taken by its player (or given up).
    virtual void ReleaseSeat(std::string_view, std::string_view) {}
    // The live process with the fewest players (`self` with `selfLoad` on a tie or alone).
    virtual std::string LeastLoadedHost(const std::string& self, std::size_t) { return self; }
    // The process that got a redirected client counts it until its own figure arrives.
    virtual void AddExpectedLoad(const std::string&) {}
    // Heartbeat, subscription and reconnection; called from the server's loop.
    virtual void Tick(std::size_t) {}
};
