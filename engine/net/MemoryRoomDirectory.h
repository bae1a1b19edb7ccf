#pragma once
// The room directory of a single server process.
#include "engine/net/RoomDirectory.h"

#include <map>
#include <set>

class MemoryRoomDirectory final : public IRoomDirectory {
public:
    void Publish(const RoomListing& listing) override;
    void Remove(std::string_view name) override;
    std::optional<RoomListing> Find(std::string_view name) const override;
    std::size_t Count() const override { return m_Rooms.size(); }
    std::vector<RoomListing> VisibleRooms() const override;
    std::optional<RoomListing> FindRandom(const Properties& filter, std::uint8_t expectedMaxPlayers,
                                          std::mt19937& random) const override;
    std::vector<RoomListing> TakeChanges() override;
    std::vector<RoomListing> AllRooms() const; // hidden ones too

private:
    std::map<std::string, RoomListing, std::less<>> m_Rooms;
    std::set<std::string, std::less<>> m_Changed;    // rooms the lobbies have not heard about yet
    std::set<std::string, std::less<>> m_WasVisible; // rooms the lobbies currently list
};
