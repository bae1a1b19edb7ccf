// The message descriptions: what is written reads back the same, measures the same, and anything cut,
// forged or out of bounds fails to decode.
#include "engine/net/MessageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The variant is unpacked with visit because the encoder works on the concrete message. A failed
// encode is reported but does not stop the test.
std::vector<std::uint8_t> Bytes(const AnyMessage& message) {
    std::vector<std::uint8_t> bytes;
    std::visit([&](const auto& m) { EXPECT_TRUE(EncodeMessage(m, bytes)); }, message);
    return bytes;
}

// The two loops below cover a message type only if it has a sample here, so a new type needs its
// own entry. The values mix strings, negative ints, bools and floats, and include empty lists and
// a message without fields.
std::vector<AnyMessage> Samples() {
    const Properties properties = {{"cn", std::string("Kart")}, {"cci", -3}, {"ir", true}, {"pt", 12.75f}};
    RoomListing room{"room", 3, 4, true, false, true, properties, ""};
    return {
        HelloMessage{"skarnival", "1", "Nick"},
        CreateRoomMessage{"3f2a", 4, true, true, properties, {"rc", "tn"}},
        JoinRandomRoomMessage{{{"rr", true}}, 0},
        SetPlayerPropertiesMessage{7, properties},
        SetRoomFlagsMessage{true, false, true, true},
        RaiseEventMessage{1, ReceiverGroup::MasterClient, {1.5f, std::string("x"), false, 9}},
        RemoteCallMessage{12, "UpdateTotalScore", {1250.5f}},
        StreamRecordMessage{12, 1234.5678, {1.0f, 2.0f, 3.0f, true}},
        WelcomeMessage{99.25, "eu"},
        RoomListMessage{true, {room, room}},
        OperationFailedMessage{MessageType::JoinRandomRoom, 32760, "No match found"},
        JoinedRoomMessage{"room", true, 1, 1, 4, true, true, properties, {"rc"}},
        PlayerEnteredMessage{2, "B", properties, true},
        StreamReceivedMessage{12, 1234.5, {0.5f}},
        EventRaisedMessage{0, 3, {}},
        ViewCreatedMessage{5, 2, "SportCar", {1.0f}},
        JoinLobbyMessage{},
        PresentTicketMessage{"0a1b.c2d3"},
        RedirectMessage{MessageType::JoinRandomRoom, "10.0.0.7", 5056, "0a1b.c2d3"},
    };
}

} // namespace

// Messages are compared through their bytes: the decoded one is encoded again and must give the
// same packet, so no message needs its own equality.
TEST(WireFormatTest, EveryMessageReadsBackAsWrittenAndMeasuresItsSize) {
    for (const AnyMessage& sample : Samples()) {
        const std::vector<std::uint8_t> bytes = Bytes(sample);
        SCOPED_TRACE(static_cast<int>(bytes[0]));
        std::visit([&](const auto& m) { EXPECT_EQ(MeasureMessage(m), bytes.size()); }, sample);
        auto decoded = DecodeAnyMessage(bytes);
        // An assertion, since the lines below dereference the result.
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->index(), sample.index());
        EXPECT_EQ(Bytes(*decoded), bytes);
    }
}

// The decoder has to use up a packet exactly. Each proper prefix is tried, from the empty one to
// one byte short, and then the whole packet with one zero byte too many.
TEST(WireFormatTest, EveryCutShortPacketFails) {
    for (const AnyMessage& sample : Samples()) {
        const std::vector<std::uint8_t> bytes = Bytes(sample);
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            if (length == 1 && bytes.size() == 1) continue;
            EXPECT_FALSE(DecodeAnyMessage({bytes.data(), length}))
                << "type " << int(bytes[0]) << " cut to " << length;
        }
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(DecodeAnyMessage(longer)) << "a trailing byte";
    }
}

TEST(WireFormatTest, OutOfBoundsFieldsFail) {
    const auto type = [](MessageType t) { return static_cast<std::uint8_t>(t); };
    // Counts and lengths are two bytes, low byte first. Each entry here takes 8: key length 1, the
    // key, value type 1 for an int, and four bytes of value, so the packet is 3 + 2 * 8 = 19
    // bytes.
    std::vector<std::uint8_t> duplicate = {type(MessageType::SetRoomProperties), 2, 0};
    for (int i = 0; i < 2; ++i) // "a" = int 1, twice
        duplicate.insert(duplicate.end(), {1, 0, 'a', 1, 1, 0, 0, 0});
    // Both entries are well formed and their keys differ, so only their order is at fault.
    std::vector<std::uint8_t> unordered = {type(MessageType::SetRoomProperties), 2, 0};
    unordered.insert(unordered.end(), {1, 0, 'b', 1, 1, 0, 0, 0});
    unordered.insert(unordered.end(), {1, 0, 'a', 1, 1, 0, 0, 0});
    // Low byte first, 0x01 0x04 is 0x0401 = 1025. All 1025 characters follow, so the packet is not
    // refused merely for being cut short.
    std::vector<std::uint8_t> longString = {type(MessageType::JoinRoom), 0x01, 0x04}; // 1025 bytes
    longString.resize(3 + 1025, 'x');
    // Each packet is written out by hand, since the encoder is not a source of malformed ones. The
    // count 0x40 0x00 promises 64 entries with three bytes behind it, and 0x41 0x00 is 65. Four
    // bytes of 0xff are -1 as an int, and six zeros before 0xf0 0x7f make a double's positive
    // infinity.
    const struct {
        const char* what;
        std::vector<std::uint8_t> packet;
    } cases[] = {
        {"unknown type", {250}},
        {"empty", {}},
        {"a repeated key", duplicate},
        {"keys out of order (a set has one encoding)", unordered},
        {"a string over the wire bound", longString},
        {"a count larger than what follows", {type(MessageType::SetRoomProperties), 0x40, 0x00, 1, 2, 3}},
        {"a count over the bound", {type(MessageType::SetRoomProperties), 0x41, 0x00}},
        {"an unknown value type", {type(MessageType::SetRoomProperties), 1, 0, 1, 0, 'a', 9}},
        {"a bool of 2", {type(MessageType::SetRoomFlags), 2, 0, 0, 0}},
        {"an actor of 0", {type(MessageType::Kick), 0, 0, 0, 0}},
        {"a negative view id", {type(MessageType::ViewDestroyed), 0xff, 0xff, 0xff, 0xff}},
        {"receiver group 3", {type(MessageType::RaiseEvent), 0, 3, 0, 0}},
        {"an infinite time", {type(MessageType::Ping), 0, 0, 0, 0, 0, 0, 0xf0, 0x7f}},
    };
    for (const auto& test : cases)
        EXPECT_FALSE(DecodeAnyMessage(test.packet)) << test.what;
}

// The encoder has to refuse by returning false, both for a property value and for a call argument.
TEST(WireFormatTest, NonFiniteNumbersAreNeverWritten) {
    std::vector<std::uint8_t> bytes;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(EncodeMessage(SetRoomPropertiesMessage{{{"f", bad}}}, bytes));
        EXPECT_FALSE(EncodeMessage(RemoteCallMessage{1, "m", {bad}}, bytes));
    }
}
