/*
 * Starts ENet once per process, even with several threads calling, and splits address text into
 * host and port.
 */
#include "engine/net/Enet.h"

#include <enet/enet.h>

#include <charconv>
#include <cstdlib>
#include <mutex>

void EnsureEnetInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Cleanup is registered only after a successful start. A failed start is not tried again.
        if (enet_initialize() == 0) std::atexit(enet_deinitialize);
    });
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text, std::uint16_t defaultPort) {
    ServerAddress address;
    address.Port = defaultPort;
    // The last colon splits the text: "host:7000" gives port 7000, while "host:", "host:70x" and
    // ":7000" give no address.
    const auto colon = text.rfind(':');
    std::string_view host = text;
    if (colon != std::string_view::npos) {
        host = text.substr(0, colon);
        std::string_view port = text.substr(colon + 1);
        unsigned value = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535)
            return std::nullopt;
        address.Port = static_cast<std::uint16_t>(value);
    }
    if (host.empty()) return std::nullopt;
    address.Host = std::string(host);
    return address;
}
