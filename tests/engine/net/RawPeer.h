#pragma once
// A client that speaks the wire format by hand, so tests can send what the real client never would:
// records for other players' views, forged bytes, floods.
#include "engine/net/Enet.h"
#include "engine/net/MessageCodec.h"

#include <optional>
#include <span>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

class RawPeer {
public:
    explicit RawPeer(const ServerAddress& address);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // Connects and says hello; true once welcomed.
    bool Welcome(const std::string& nickname = "Raw");
    template <class M> void Send(const M& message, std::uint8_t channel = Wire::ReliableChannel) {
        std::vector<std::uint8_t> bytes;
        if (EncodeMessage(message, bytes)) SendBytes(bytes, channel);
    }
    void SendBytes(std::span<const std::uint8_t> bytes, std::uint8_t channel = Wire::ReliableChannel);
    void Pump(double seconds);
    // Pumps until a message of type M arrives (true) or `seconds` pass.
    template <class M> bool WaitFor(double seconds = 5) {
        for (double waited = 0; waited < seconds; waited += 0.01) {
            if (Count<M>() > 0) return true;
            Pump(0.01);
        }
        return Count<M>() > 0;
    }
    template <class M> std::size_t Count() const {
        std::size_t count = 0;
        for (const AnyMessage& message : Received)
            count += std::holds_alternative<M>(message) ? 1 : 0;
        return count;
    }
    template <class M> const M* Last() const {
        for (auto it = Received.rbegin(); it != Received.rend(); ++it)
            if (const M* message = std::get_if<M>(&*it)) return message;
        return nullptr;
    }

    std::vector<AnyMessage> Received;
    std::optional<std::uint32_t> DisconnectData; // set once the server closed the connection
    bool Connected = false;

private:
    _ENetHost* m_Host = nullptr;
    _ENetPeer* m_Peer = nullptr;
};
