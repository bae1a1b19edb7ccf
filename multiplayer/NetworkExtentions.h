#pragma once
// Reading and writing players' custom properties. A received value is whatever another client sent:
// a key of the wrong type reads as absent, as does a missing one.
#include "engine/net/NetworkPlayer.h"

#include <optional>
#include <string>
#include <string_view>

class RoomClient;

namespace NetworkExtentions {
// All pairs in one update message.
bool SetCustomProperties(RoomClient& client, int actor, const Properties& changes);

std::optional<std::string> StringProperty(const Properties& properties, std::string_view key);
std::optional<int> IntProperty(const Properties& properties, std::string_view key);
// Absent or not a bool: false.
bool FlagProperty(const Properties& properties, std::string_view key);
} // namespace NetworkExtentions
