/*
 * Checks configured limits against the wire format and returns the first problem found, or an
 * empty string when they fit.
 */
#include "engine/net/ServerLimits.h"

#include "engine/net/WireLimits.h"

std::string ServerLimits::Validate() const {
    // A room's whole state goes out in single packets (the join reply, a change set): keep it inside one.
    const std::size_t entry = MaxKeyBytes + MaxValueBytes + 8;
    if (MaxNicknameBytes == 0 || MaxNicknameBytes > Wire::MaxStringBytes) return "nickname length";
    if (MaxRoomNameBytes == 0 || MaxRoomNameBytes > 255) return "room name length (1 to 255)";
    if (MaxKeyBytes == 0 || MaxValueBytes > Wire::MaxStringBytes) return "key or value size";
    if (MaxPlayerProperties > Wire::MaxProperties || MaxRoomProperties > Wire::MaxProperties)
        return "property count (at most 64)";
    // With the defaults an entry is 16 + 64 + 8 = 88 bytes, so a room needs 16 * 88 * 2 + 64 + 64
    // = 2944 and a player 16 * 88 + 32 + 64 = 1504.
    if (MaxRoomProperties * entry * 2 + MaxRoomNameBytes + 64 > Wire::MaxPacketBytes ||
        MaxPlayerProperties * entry + MaxNicknameBytes + 64 > Wire::MaxPacketBytes)
        return "property count times size does not fit one packet";
    if (MaxPlayersPerRoom == 0 || MaxPlayersPerRoom > 255) return "players per room (1 to 255)";
    if (MaxClients == 0 || MaxClients > 4095 - 64) return "client count (1 to 4031)";
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(OperationsPerSecond > 0) || !(StreamRecordsPerSecond > 0)) return "message rates";
    if (!(ClientTimeoutSeconds > 0) || !(LobbyUpdateSeconds > 0) || !(BadMessageWindowSeconds > 0))
        return "timings";
    return {};
}
