#pragma once
// The room screen's rules that need no screen: the ping band of a row, whether the master may start,
// and the quick-match track vote.
#include "engine/net/NetworkRoom.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GameBalance {
class MultiplayerSettings;
}

namespace RoomRules {

enum class PingBand { VeryGood, Good, Medium, Bad };
PingBand PingBandFor(int pingMs, const GameBalance::MultiplayerSettings& settings);

// Enough players and every one of them ready (a player without "ir" is not).
bool CanStart(const NetworkRoom& room, int minimumPlayers);

// The most voted of `tracks` (asset names, in list order), a tie settled by `pickIndex(count)` (0 ..
// count - 1); votes naming no track of the list count for nothing. None when there are no tracks.
std::optional<std::string> SettleTrackVote(const std::vector<std::string>& tracks, const NetworkRoom& room,
                                           const std::function<int(int)>& pickIndex);

} // namespace RoomRules
