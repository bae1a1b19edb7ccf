// libFuzzer target for the room service's message decoder (built by scripts/fuzz-wire.sh, never by the
// normal build). Whatever the bytes, decoding must not crash, read out of bounds or allocate without
// bound; and a packet that decodes must encode back to exactly the same bytes.
#include "engine/net/MessageCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> packet(data, size);
    auto message = DecodeAnyMessage(packet);
    if (!message) return 0;
    std::vector<std::uint8_t> again;
    const bool encoded = std::visit([&](const auto& m) { return EncodeMessage(m, again); }, *message);
    const std::size_t measured = std::visit([](const auto& m) { return MeasureMessage(m); }, *message);
    if (!encoded || measured != size || again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
