#pragma once
// The transport library, set up once per process, and the address form the service uses ("host:port").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

void EnsureEnetInitialized();

struct ServerAddress {
    std::string Host = "127.0.0.1";
    std::uint16_t Port = 5055;
    std::string ToString() const { return Host + ":" + std::to_string(Port); }
};

// "host:port" or "host" (the default port); none for an empty host or a port outside 1..65535.
std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::uint16_t defaultPort = 5055);

inline constexpr std::uint16_t DefaultServerPort = 5055;
