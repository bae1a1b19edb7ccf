/*
 * Hands property changes to the room client and reads typed values from property maps, with one
 * shared lookup doing the type check for the readers.
 */
#include "multiplayer/NetworkExtentions.h"

#include "engine/net/RoomClient.h"

namespace NetworkExtentions {

bool SetCustomProperties(RoomClient& client, int actor, const Properties& changes) {
    return client.SetPlayerProperties(actor, changes);
}

namespace {
// The pointer leads into the map and is good only while that entry lives; the readers below copy
// the value out.
template <class T> const T* Find(const Properties& properties, std::string_view key) {
    const auto found = properties.find(key);
    return found == properties.end() ? nullptr : std::get_if<T>(&found->second);
}
} // namespace

std::optional<std::string> StringProperty(const Properties& properties, std::string_view key) {
    const std::string* value = Find<std::string>(properties, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<int> IntProperty(const Properties& properties, std::string_view key) {
    const std::int32_t* value = Find<std::int32_t>(properties, key);
    return value ? std::optional<int>(*value) : std::nullopt;
}

// The type must match exactly: an integer 1 reads as false.
bool FlagProperty(const Properties& properties, std::string_view key) {
    const bool* value = Find<bool>(properties, key);
    return value && *value;
}

} // namespace NetworkExtentions
