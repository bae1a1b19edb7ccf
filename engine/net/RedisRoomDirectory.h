#pragma once
// The room directory a region's processes share in Redis. Each room has one record (its listing, host,
// player count, size and flags) that its host keeps current; every change is also published, and each
// process keeps a copy of the whole directory fed by that subscription, so lobbies and matchmaking read
// memory and no one polls Redis per client. A liveness key per process expires when the process stops
// renewing it; whoever notices removes the dead process's rooms. When Redis cannot be reached the
// process keeps its own rooms, refuses what needs the region, and reconnects once a second.
#include "engine/net/MemoryRoomDirectory.h"
#include "engine/net/RedisConnection.h"

#include <chrono>
#include <functional>
#include <map>

struct RedisDirectorySettings {
    RedisEndpoint Endpoint;
    std::string Region;                          // regions may share one Redis: every key carries the region
    std::string Self;                            // this process's public address, its name in the directory
    double LivenessSeconds = 3;                  // a process silent this long is dead
    std::function<void(const std::string&)> Log; // the engine log when empty
};

class RedisRoomDirectory final : public IRoomDirectory {
public:
    explicit RedisRoomDirectory(RedisDirectorySettings settings);

    // Connects now; false (and keeps trying from Tick) when Redis is not there yet.
    bool Connect();

    void Publish(const RoomListing& listing) override;
    void Remove(std::string_view name) override;
    std::optional<RoomListing> Find(std::string_view name) const override { return m_Cache.Find(name); }
    std::size_t Count() const override { return m_Cache.Count(); }
    std::vector<RoomListing> VisibleRooms() const override { return m_Cache.VisibleRooms(); }
    std::optional<RoomListing> FindRandom(const Properties& filter, std::uint8_t expectedMaxPlayers,
                                          std::mt19937& random) const override {
        return m_Cache.FindRandom(filter, expectedMaxPlayers, random);
    }
    std::vector<RoomListing> TakeChanges() override { return m_Cache.TakeChanges(); }
    bool Claim(std::string_view name) override;

    bool Shared() const override { return true; }
    bool Reachable() const override { return m_Commands.IsOpen() && m_Subscription.IsOpen(); }
    SeatReservation ReserveSeat(std::string_view room, std::string_view seat, double seconds) override;
    void ReleaseSeat(std::string_view room, std::string_view seat) override;
    std::string LeastLoadedHost(const std::string& self, std::size_t selfLoad) override;
    void AddExpectedLoad(const std::string& host) override;
    void Tick(std::size_t load) override;

    std::uint64_t OperationsSent() const { return m_Commands.CommandsSent(); }

private:
    std::string Key(std::string_view kind, std::string_view name) const;
    double Now() const;
    void Say(const std::string& line) const;
    void LoseConnection();
    void Heartbeat(std::size_t load);
    void Sweep();     // who is alive, and the dead hosts' rooms out
    void Reload();    // the whole directory, after (re)connecting
    void Republish(); // our own rooms, after Redis came back (perhaps empty)
    void ReadChanges();
    void ForgetRoomsNotOf(const std::map<std::string, long long>& liveHosts);

    RedisDirectorySettings m_Settings;
    RedisConnection m_Commands;
    RedisConnection m_Subscription;
    MemoryRoomDirectory m_Cache;
    std::map<std::string, long long> m_Loads; // live processes and their players
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    double m_NextRetry = 0;
    double m_NextBeat = 0;
    double m_NextRead = 0;
    bool m_WasReachable = false;
    bool m_ToldUnreachable = false;
    std::string m_ReserveSha; // the seat script's digest in this Redis
};

// A listing with its host as the directory stores and publishes it, and back; none for anything that is
// not one (what comes from Redis is checked like any network input).
std::string EncodeStoredListing(const RoomListing& listing);
std::optional<RoomListing> DecodeStoredListing(std::string_view bytes);
