// net-meet: one player process. The creator opens a room; the others find it in the lobby and join;
// everyone marks itself ready; the creator starts the match with event 0 once all are ready. Exits 0
// when this process has seen every player ready and the start event, 1 otherwise.
//   net-meet --server HOST:PORT --room NAME --nickname NAME (--create --players N | --join)
#include "engine/net/RoomClient.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Driven by the client's callbacks. The creator goes from connecting straight to creating the
// room; a joiner goes through the lobby and its room list. Both meet in OnJoinedRoom, where they
// mark themselves ready. The property updates this causes let the master raise event 0, and
// OnEvent ends the run for each player.
class Player : public IRoomCallbacks {
public:
    // Keeps a reference to the client, which must outlive this object; main declares the client
    // first for that reason.
    Player(RoomClient& client, std::string room, bool creator, int players)
        : m_Client(client), m_Room(std::move(room)), m_Creator(creator), m_Players(players) {}

    void OnConnectedToMaster() override {
        if (m_Creator) {
            RoomClient::RoomOptions options;
            options.MaxPlayers = static_cast<std::uint8_t>(m_Players);
            options.CustomRoomProperties = {{"rc", m_Client.NickName()}};
            options.CustomRoomPropertiesForLobby = {"rc"};
            m_Client.CreateRoom(m_Room, options);
        } else {
            // The room may not exist yet, so a joiner waits for it to be listed instead of joining
            // by name at once. The processes can then be started in any order.
            m_Client.JoinLobby();
        }
    }
    void OnRoomListUpdate(const std::vector<RoomListing>& rooms) override {
        // A listing can also announce a room's removal, which is no reason to join. The lobby
        // check keeps a late update from asking again once this player has moved on.
        for (const RoomListing& room : rooms)
            if (room.Name == m_Room && !room.Removed && m_Client.InLobby()) m_Client.JoinRoom(m_Room);
    }
    void OnJoinedRoom() override {
        std::printf("%s joined %s as actor %d\n", m_Client.NickName().c_str(), m_Room.c_str(),
                    m_Client.LocalActor());
        // Possible only from here on, since the actor number is given on joining.
        m_Client.SetPlayerProperties(m_Client.LocalActor(), {{"ir", true}});
    }
    void OnJoinRoomFailed(int code, const std::string& message) override {
        std::printf("join failed %d: %s\n", code, message.c_str());
        Failed = true;
    }
    void OnCreateRoomFailed(int code, const std::string& message) override {
        OnJoinRoomFailed(code, message);
    }
    void OnPlayerPropertiesUpdate(const NetworkPlayer&, const Properties&) override {
        // Runs on every property change, so the last player to become ready triggers the start.
        // Only the master sends it, and m_Started keeps later updates from sending it again.
        if (m_Client.IsMasterClient() && AllReady() && !m_Started) {
            m_Started = true;
            // All includes the sender. Without that the creator would never see its own start
            // event and never set Done.
            m_Client.RaiseEvent(0, {}, ReceiverGroup::All);
        }
    }
    void OnEvent(std::uint8_t code, const std::vector<PropertyValue>&, int sender) override {
        if (code != 0) return;
        std::string names;
        for (const auto& [actor, player] : m_Client.CurrentRoom()->Players)
            names += " " + player.NickName;
        std::printf("%s saw the start from actor %d with%s\n", m_Client.NickName().c_str(), sender,
                    names.c_str());
        // Checked against this process's own copy of the room. If that copy is not full and ready,
        // Done stays false, the loop runs on to its deadline and the exit code is 1.
        Done = AllReady();
    }
    void OnDisconnected(DisconnectCause cause) override {
        std::printf("disconnected: %s\n", std::string(DisconnectCauseName(cause)).c_str());
        Failed = true;
    }

    bool Done = false;
    bool Failed = false;

private:
    bool AllReady() const {
        const NetworkRoom* room = m_Client.CurrentRoom();
        // The head count comes first: a creator alone in the room and ready would otherwise start
        // the match with nobody else there.
        if (!room || room->PlayerCount() != m_Players) return false;
        for (const auto& [actor, player] : room->Players) {
            auto ready = player.CustomProperties.find("ir");
            // A missing property and a value of another type both count as not ready.
            if (ready == player.CustomProperties.end() || ready->second != PropertyValue(true)) return false;
        }
        return true;
    }
    RoomClient& m_Client;
    std::string m_Room;
    bool m_Creator;
    int m_Players;
    bool m_Started = false;
};

} // namespace

int main(int argc, char** argv) {
    std::string server, room, nickname;
    bool creator = false;
    int players = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        // A flag that needs a value is accepted only when an argument follows, and ++i consumes
        // it. As the last argument it falls through to the final branch and exits with 2.
        if (flag == "--server" && hasValue)
            server = argv[++i];
        else if (flag == "--room" && hasValue)
            room = argv[++i];
        else if (flag == "--nickname" && hasValue)
            nickname = argv[++i];
        else if (flag == "--players" && hasValue)
            players = std::atoi(argv[++i]);
        else if (flag == "--create")
            creator = true;
        else if (flag == "--join")
            creator = false;
        else {
            std::fprintf(stderr, "net-meet: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    const auto address = ParseServerAddress(server);
    // atoi turns text that is not a number into 0, so a mistyped player count is refused here as
    // well.
    if (!address || room.empty() || players < 2) {
        std::fprintf(stderr, "net-meet: needs --server HOST:PORT, --room and --players of at least 2\n");
        return 2;
    }
    RoomClient client;
    client.SetNickName(nickname);
    Player player(client, room, creator, players);
    // Registered before connecting, so that no callback of the connection is missed.
    client.AddCallbackTarget(&player);
    if (!client.Connect(*address)) return 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The frame loop of this little game: service once a frame, about 60 frames a second.
    while (!player.Done && !player.Failed && std::chrono::steady_clock::now() < deadline) {
        client.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    std::fflush(stdout);
    // Stay a moment so the others hear the last messages before this player leaves.
    for (int i = 0; i < 30 && player.Done; ++i) {
        // Up to 30 rounds of 10 ms, about 0.3 s, and only after success; a failed player leaves at
        // once.
        client.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Removed before Disconnect, so this deliberate end is not reported to the player as a
    // failure.
    client.RemoveCallbackTarget(&player);
    client.Disconnect();
    return player.Done ? 0 : 1;
}
