// Writes one well-formed packet per message kind into the folder given, as the fuzzer's seed corpus.
#include "engine/net/MessageCodec.h"

#include <fstream>
#include <string>

// Encodes a fixed list of sample messages and writes each one's bytes to a numbered file in the
// folder named by the only argument. The files are made by the same EncodeMessage that the fuzz
// target uses for its round trip. A wrong number of arguments ends the program with code 2 before
// anything is written. The folder has to exist already, since opening a file stream does not
// create directories.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // One value each of text, integer, boolean and float, so every sample that carries these
    // properties holds four kinds of value.
    const Properties properties = {{"cn", std::string("Kart")}, {"cci", 2}, {"ir", true}, {"pt", 35.5f}};
    const RoomListing room{"5b7d", 2, 4, true, true, false, properties, ""};
    const AnyMessage samples[] = {
        HelloMessage{"skarnival", "1", "Player 12"},
        PingMessage{1.25},
        SetNicknameMessage{"Nick"},
        JoinLobbyMessage{},
        CreateRoomMessage{"5b7d", 4, true, true, properties, {"rc", "tn"}},
        JoinRoomMessage{"5b7d"},
        JoinRandomRoomMessage{{{"rr", true}}, 0},
        SetRoomPropertiesMessage{properties},
        SetPlayerPropertiesMessage{2, properties},
        SetRoomFlagsMessage{true, false, false, false},
        RaiseEventMessage{0, ReceiverGroup::All, {}},
        InstantiateMessage{"SportCar", {1.0f, 0.5f, -3.0f}},
        RemoteCallMessage{3, "UpdateTotalScore", {1500}},
        StreamRecordMessage{
            3, 12.5, {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 1.0f, 4.0f, 0.0f, 1.0f, 0.2f, 1.0f, false}},
        KickMessage{3},
        WelcomeMessage{3.5, "eu"},
        PongMessage{1.25, 3.5},
        RoomListMessage{true, {room, room}},
        OperationFailedMessage{MessageType::JoinRandomRoom, 32760, "No match found"},
        JoinedRoomMessage{"5b7d", false, 2, 1, 4, true, true, properties, {"rc", "tn"}},
        PlayerEnteredMessage{1, "Host", properties, true},
        PlayerPropertiesChangedMessage{1, properties},
        EventRaisedMessage{1, 2, {}},
        ViewCreatedMessage{3, 2, "SportCar", {1.0f}},
        RemoteCallReceivedMessage{3, 2, "RPCOnFinishRace", {83.5f}},
        StreamReceivedMessage{3, 12.5, {1.0f, true}},
        PresentTicketMessage{"0a1b.c2d3"},
        RedirectMessage{MessageType::JoinRoom, "127.0.0.1", 5056, "0a1b.c2d3"},
    };
    // The position in the list becomes the file name, from seed-0 for the hello message onwards;
    // inserting a sample in the middle renumbers the ones after it.
    int index = 0;
    for (const AnyMessage& sample : samples) {
        // A new buffer for each sample keeps bytes of one message out of the next file.
        std::vector<std::uint8_t> bytes;
        std::visit([&](const auto& m) { EncodeMessage(m, bytes); }, sample);
        // Binary mode stops the platform from translating newline bytes inside a packet. The
        // stream is a temporary, so the file is flushed and closed at the end of this statement.
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(index++), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    return 0;
}
