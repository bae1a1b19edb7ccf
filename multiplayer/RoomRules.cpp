/*
 * Decides from a room's current data and keeps no state between calls. Ready flags and track votes
 * come from the players' custom properties, and the choice between tied tracks comes from the
 * caller's function, so these rules contain no chance of their own.
 */
#include "multiplayer/RoomRules.h"

#include "balance/MultiplayerSettings.h"
#include "multiplayer/NetworkExtentions.h"
#include "multiplayer/RoomKeys.h"

#include <algorithm>

namespace RoomRules {

// The limits are inclusive and tried from best to worst, so they must ascend: with 50, 100 and
// 200, a ping of 100 is Good and 201 is Bad.
PingBand PingBandFor(int pingMs, const GameBalance::MultiplayerSettings& settings) {
    if (pingMs <= settings.VeryGoodPing()) return PingBand::VeryGood;
    if (pingMs <= settings.GoodPing()) return PingBand::Good;
    if (pingMs <= settings.MediumPing()) return PingBand::Medium;
    return PingBand::Bad;
}

bool CanStart(const NetworkRoom& room, int minimumPlayers) {
    if (room.PlayerCount() < minimumPlayers) return false;
    // all_of is true for an empty room, so only the minimum count above can refuse one.
    return std::all_of(room.Players.begin(), room.Players.end(), [](const auto& entry) {
        return NetworkExtentions::FlagProperty(entry.second.CustomProperties, RoomKeys::Ready);
    });
}

std::optional<std::string> SettleTrackVote(const std::vector<std::string>& tracks, const NetworkRoom& room,
                                           const std::function<int(int)>& pickIndex) {
    // Past this line `votes` has at least one entry, which dereferencing max_element below
    // requires.
    if (tracks.empty()) return std::nullopt;
    std::vector<int> votes(tracks.size(), 0);
    for (const auto& [actor, player] : room.Players) {
        const std::optional<std::string> vote =
            NetworkExtentions::StringProperty(player.CustomProperties, RoomKeys::TrackVote);
        if (!vote || vote->empty()) continue;
        const auto found = std::find(tracks.begin(), tracks.end(), *vote);
        if (found != tracks.end()) ++votes[static_cast<std::size_t>(found - tracks.begin())];
    }
    // Votes of 2, 0, 2 give a most of 2 and leave the first and third track as leaders. Without a
    // valid vote most is 0 and all tracks tie.
    const int most = *std::max_element(votes.begin(), votes.end());
    std::vector<std::string> leaders;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (votes[i] >= most) leaders.push_back(tracks[i]);
    // Keeps a bad pick inside the list: with two leaders, 2 becomes 1 and -1 becomes 0.
    const int picked =
        std::clamp(pickIndex(static_cast<int>(leaders.size())), 0, static_cast<int>(leaders.size()) - 1);
    return leaders[static_cast<std::size_t>(picked)];
}

} // namespace RoomRules
