/*
 * Looks up a room's members and views by number with linear scans, and builds the summary of the
 * room that is listed for others.
 */
#include "engine/net/ServerRoom.h"

#include "engine/net/ServerSession.h"

ServerSession* ServerRoom::FindActor(int actor) const {
    for (ServerSession* member : Members)
        if (member->Actor == actor) return member;
    return nullptr;
}

// The result points into Views, so adding or removing a view can invalidate it.
const ServerView* ServerRoom::FindView(int viewId) const {
    for (const ServerView& view : Views)
        if (view.ViewId == viewId) return &view;
    return nullptr;
}

RoomListing ServerRoom::Listing(const std::string& host) const {
    RoomListing listing;
    listing.Name = Name;
    listing.PlayerCount = static_cast<std::uint8_t>(Members.size());
    listing.MaxPlayers = MaxPlayers;
    listing.IsOpen = IsOpen;
    listing.IsVisible = IsVisible;
    listing.Host = host;
    for (const std::string& key : LobbyKeys) {
        auto found = CustomProperties.find(key);
        // A lobby key with no property set is left out of the listing.
        if (found != CustomProperties.end()) listing.LobbyProperties.insert(*found);
    }
    return listing;
}
