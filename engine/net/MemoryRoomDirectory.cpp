/*
 * Keeps room listings in memory by name and turns edits to them into news for the lobbies. Publish
 * and Remove only note the name as changed; TakeChanges later compares each noted name with the
 * current map, so several edits between two calls become one entry at most.
 */
#include "engine/net/MemoryRoomDirectory.h"

void MemoryRoomDirectory::Publish(const RoomListing& listing) {
    m_Rooms.insert_or_assign(listing.Name, listing);
    m_Changed.insert(listing.Name);
}

void MemoryRoomDirectory::Remove(std::string_view name) {
    auto found = m_Rooms.find(name);
    if (found == m_Rooms.end()) return;
    // The key is copied into the change set before erase destroys it.
    m_Changed.insert(found->first);
    m_Rooms.erase(found);
}

std::optional<RoomListing> MemoryRoomDirectory::Find(std::string_view name) const {
    auto found = m_Rooms.find(name);
    if (found == m_Rooms.end()) return std::nullopt;
    return found->second;
}

std::vector<RoomListing> MemoryRoomDirectory::VisibleRooms() const {
    std::vector<RoomListing> rooms;
    for (const auto& [name, room] : m_Rooms)
        if (room.IsVisible) rooms.push_back(room);
    return rooms;
}

std::vector<RoomListing> MemoryRoomDirectory::AllRooms() const {
    std::vector<RoomListing> rooms;
    for (const auto& [name, room] : m_Rooms)
        rooms.push_back(room);
    return rooms;
}

std::optional<RoomListing> MemoryRoomDirectory::FindRandom(const Properties& filter,
                                                           std::uint8_t expectedMaxPlayers,
                                                           std::mt19937& random) const {
    // Pointers into the map stay valid because nothing here modifies it; only the chosen listing
    // is copied.
    std::vector<const RoomListing*> fitting;
    for (const auto& [name, room] : m_Rooms) {
        // A room with 4 of 4 players is skipped, and so is one whose MaxPlayers is 0.
        if (!room.IsVisible || !room.IsOpen || room.PlayerCount >= room.MaxPlayers) continue;
        if (expectedMaxPlayers != 0 && room.MaxPlayers != expectedMaxPlayers) continue;
        if (MatchesFilter(room.LobbyProperties, filter)) fitting.push_back(&room);
    }
    if (fitting.empty()) return std::nullopt;
    // Both bounds are inclusive. The empty check above matters, since 0 - 1 would wrap to a huge
    // index.
    std::uniform_int_distribution<std::size_t> pick(0, fitting.size() - 1);
    return *fitting[pick(random)];
}

std::vector<RoomListing> MemoryRoomDirectory::TakeChanges() {
    std::vector<RoomListing> changes;
    for (const std::string& name : m_Changed) {
        auto found = m_Rooms.find(name);
        const bool visible = found != m_Rooms.end() && found->second.IsVisible;
        // A room published and removed between two calls was never in m_WasVisible, so neither
        // branch runs and the lobbies hear nothing.
        if (visible) {
            changes.push_back(found->second);
            m_WasVisible.insert(name);
        } else if (m_WasVisible.erase(name) > 0) {
            // Listed before, gone or hidden now: lobbies hear it once, with no players.
            RoomListing gone = found != m_Rooms.end() ? found->second : RoomListing{};
            gone.Name = name;
            gone.PlayerCount = 0;
            gone.Removed = true;
            changes.push_back(std::move(gone));
        }
    }
    m_Changed.clear();
    return changes;
}
