/*
 * Runs one client of an online race without a window, from the command line to the printed
 * standings. One RoomClient carries the whole run: it connects, meets the others in the room,
 * agrees on the start, and is then wrapped as the race's network. All waiting goes through
 * ServiceUntil, which keeps the client serviced, and during the race the same loop also steps the
 * engine. The track is read back from the room's properties, so the scenes can be chosen only
 * after joining. Exit code 2 marks a bad command line and 1 a failed meeting, start or load.
 */
#include "apps/skarnival/HeadlessOnlineRace.h"

#include "apps/skarnival/RaceLaunch.h"
#include "balance/B.h"
#include "balance/CarPreset.h"
#include "balance/MultiplayerSettings.h"
#include "control/DriftAIControl.h"
#include "control/UserControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/EmbeddedServer.h"
#include "engine/net/LocalService.h"
#include "engine/net/RoomClient.h"
#include "multiplayer/NetworkExtentions.h"
#include "multiplayer/RoomKeys.h"
#include "multiplayer/RoomRaceNetwork.h"
#include "multiplayer/RoomRules.h"
#include "playerdata/PlayerProfile.h"
#include "race/CarStatistic.h"
#include "race/GameController.h"
#include "race/NetworkedCar.h"
#include "race/RaceEntity.h"
#include "vehicle/CarController.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

namespace {

constexpr double FrameSeconds = 0.02;  // real time per frame: one physics step
// Each wait gets this time afresh, so connecting, a guest's joining and the start may take up to
// 60 s apiece; the race loop also adds it to its own limit as a margin.
constexpr double MeetSeconds = 60;     // to connect, meet in the room and start
constexpr int DefaultMaxSeconds = 300; // of racing, then the race is ended for every car

using Clock = std::chrono::steady_clock;

// Services the client (and runs `frame`) in real time until `done` holds or `seconds` pass.
bool ServiceUntil(RoomClient& client, const std::function<bool()>& done, double seconds,
                  const std::function<void()>& frame = {}) {
    // The deadline for the next pass moves on by a fixed step instead of being counted from now,
    // so a slow pass is caught up. If one takes 50 ms, the deadlines at 20 and 40 ms have already
    // passed and the next passes run without sleeping until the one at 60 ms is ahead again.
    // Because `done` is asked after `frame`, a condition the frame brings about ends the wait in
    // the same pass.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto next = Clock::now();
    while (Clock::now() < end) {
        client.Service();
        if (frame) frame();
        if (done()) return true;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
        std::this_thread::sleep_until(next);
    }
    return false;
}

// Without a room the answer is false, so a countdown waiting on this keeps waiting; one player
// lacking the flag is enough to hold it back.
bool EveryPlayerHas(const RoomClient& client, const char* flag) {
    const NetworkRoom* room = client.CurrentRoom();
    if (!room) return false;
    for (const auto& [actor, player] : room->Players)
        if (!NetworkExtentions::FlagProperty(player.CustomProperties, flag)) return false;
    return true;
}

// Event 0 from the room's master: the match starts.
struct StartListener : IRoomCallbacks {
    explicit StartListener(RoomClient& client) : Client(client) { Client.AddCallbackTarget(this); }
    ~StartListener() override { Client.RemoveCallbackTarget(this); }
    void OnEvent(std::uint8_t code, const std::vector<PropertyValue>&, int senderActor) override {
        const NetworkRoom* room = Client.CurrentRoom();
        if (code == RoomKeys::StartEvent && room && senderActor == room->MasterClientActor) Started = true;
    }
    RoomClient& Client;
    bool Started = false;
};

// With --server the embedded server is left alone, and a malformed address gives none with `error`
// set. Otherwise `embedded` may end up hosting the service, so the caller has to keep it alive for
// the whole race.
std::optional<ServerAddress> ServerOf(const CommandLine& line, EmbeddedServer& embedded, std::string& error) {
    if (line.Has("--server")) {
        std::optional<ServerAddress> address = ParseServerAddress(line.Value("--server"));
        if (!address) error = "--server must be HOST:PORT";
        return address;
    }
    return FindOrHostLocalService(embedded, LocalServiceOptions{}, error);
}

bool MeetInRoom(RoomClient& client, const std::string& room, bool master, const std::string& track) {
    if (master) {
        RoomClient::RoomOptions options;
        options.MaxPlayers = B::MultiplayerSettings().MaxPlayersInRoom();
        options.CustomRoomProperties = {{RoomKeys::RoomTrack, track}};
        options.CustomRoomPropertiesForLobby = {RoomKeys::RoomTrack};
        return client.CreateRoom(room, options) && ServiceUntil(
                                                       client, [&] { return client.InRoom(); }, 10);
    }
    // The master may not have made the room yet: ask again until it is there.
    const auto end = Clock::now() + std::chrono::duration<double>(MeetSeconds);
    while (Clock::now() < end) {
        // A join request only begins the joining, so each attempt gets up to 1 s to arrive in the
        // room.
        if (client.JoinRoom(room) && ServiceUntil(
                                         client, [&] { return client.InRoom(); }, 1))
            return true;
        // A condition that never holds turns the wait into a 0.3 s pause in which the client is
        // still serviced.
        ServiceUntil(
            client, [] { return false; }, 0.3);
    }
    return false;
}

// Where every car was at each server time, as this client showed it: `--trace FILE` writes one line
// per car and frame ("own" or "replica", owner actor, server time, x, y, z) for the replica benchmarks.
class CarTrace {
public:
    // Nothing is recorded before the race has started, and cars whose object or controller is gone
    // are skipped.
    void Record(double serverTime) {
        if (!GameController::RaceIsStarted()) return;
        if (const GameController* controller = GameController::Instance())
            for (const Ref<NetworkedCar>& networked : controller->MultiplayerCars()) {
                const NetworkedCar* car = networked.Get();
                const CarController* body = car ? car->Car() : nullptr;
                if (!body) continue;
                m_Samples.push_back(
                    {car->IsMine(), car->OwnerActorNumber(), serverTime, body->transform()->position()});
            }
    }
    void Write(const std::string& path) const {
        std::ofstream file(path);
        // The default six digits would round a server time of 12345.678 to 12345.7, too coarse to
        // tell 0.02 s frames apart.
        file.precision(10);
        for (const Sample& s : m_Samples)
            file << (s.own ? "own " : "replica ") << s.actor << ' ' << s.time << ' ' << s.position.x << ' '
                 << s.position.y << ' ' << s.position.z << '\n';
        if (!file) Log::Error("Cannot write the trace to " + path);
    }

private:
    struct Sample {
        bool own;
        int actor;
        double time;
        Vector3 position;
    };
    std::vector<Sample> m_Samples;
};

void PrintAndWrite(std::ostream& out, const std::string& jsonPath) {
    nlohmann::json standings = nlohmann::json::array();
    // A race entity that is not a RaceEntity prints no rows and leaves the standings an empty
    // array. Rows keep the order of CarsStatistics; they are not sorted by time.
    if (const auto* race = dynamic_cast<const RaceEntity*>(GameController::RaceEntity()))
        for (const CarStatistic* statistic : race->CarsStatistics()) {
            out << statistic->PlayerName() << (statistic->IsLocalCar() ? " (this client)" : "") << ": "
                << statistic->TotalRaceTime() << " s, " << (statistic->IsFinished() ? "finished" : "running")
                << '\n';
            standings.push_back({{"name", statistic->PlayerName()},
                                 {"local", statistic->IsLocalCar()},
                                 {"total_time", statistic->TotalRaceTime()},
                                 {"best_lap", statistic->BestLapTime()},
                                 {"finished", statistic->IsFinished()}});
        }
    if (jsonPath.empty()) return;
    std::ofstream file(jsonPath);
    file << nlohmann::json{{"online", true}, {"standings", standings}}.dump(2) << '\n';
    if (!file) Log::Error("Cannot write the results to " + jsonPath);
}

} // namespace

int RunHeadlessOnlineRace(const CommandLine& line, std::ostream& out) {
    std::string error;
    const bool master = line.Has("--master");
    const std::string roomName = line.Value("--room");
    const std::optional<int> players = WholeNumberFlag(line, "--players", error);
    const std::optional<int> maxSeconds = WholeNumberFlag(line, "--max-seconds", error);
    if (roomName.empty()) error = "--room NAME is required";
    if (master && !line.Has("--race")) error = "--master needs --race TRACK";
    if (players && *players < 1) error = "--players must be at least 1";
    EmbeddedServer embedded;
    // A server is looked for, or hosted, only once the flags have passed their checks.
    const std::optional<ServerAddress> server =
        error.empty() ? ServerOf(line, embedded, error) : std::nullopt;
    if (!server || !error.empty()) {
        Log::Error(error);
        return 2;
    }

    RoomClient client;
    if (!client.Connect(*server) ||
        !ServiceUntil(
            client, [&] { return client.IsConnectedAndReady(); }, MeetSeconds) ||
        !MeetInRoom(client, roomName, master, line.Value("--race"))) {
        Log::Error("Could not meet in room \"" + roomName + "\"");
        return 1;
    }
    // Declared after the client, so it unregisters before the client is destroyed.
    StartListener start(client);
    // Another client's choice of track: only a track of this game is raced.
    const std::optional<std::string> track =
        NetworkExtentions::StringProperty(client.CurrentRoom()->CustomProperties, RoomKeys::RoomTrack);
    const std::optional<RaceLaunchOptions> options = RaceLaunchOptions::Read(line, error, track.value_or(""));
    int exitCode = 0;
    const std::unique_ptr<RaceLaunch> launch = options ? RaceLaunch::Resolve(*options, exitCode) : nullptr;
    if (!launch) {
        if (!error.empty()) Log::Error(error);
        Log::Error("The room's track \"" + track.value_or("") + "\" cannot be raced here");
        return exitCode != 0 ? exitCode : 2;
    }
    const std::string nickname = PlayerProfile::NickName();
    client.SetNickName(nickname.empty() ? "Player" : nickname);
    NetworkExtentions::SetCustomProperties(
        client, client.LocalActor(),
        {{RoomKeys::CarName, launch->Car().CarCaption()}, {RoomKeys::CarColor, 0}, {RoomKeys::Ready, true}});

    const int wanted = players.value_or(2);
    // The master does not start on its own decision: it sends the event to all, itself included,
    // and waits for it like the others. Until the event has come back, each pass in which the room
    // can start raises it again. Without --players the master waits for 2.
    const bool started = ServiceUntil(
        client,
        [&] {
            if (master && !start.Started && RoomRules::CanStart(*client.CurrentRoom(), wanted))
                client.RaiseEvent(RoomKeys::StartEvent, {}, ReceiverGroup::All);
            return start.Started;
        },
        MeetSeconds);
    if (!started) {
        Log::Error("The match in room \"" + roomName + "\" did not start");
        return 1;
    }
    // Loaded is lowered before the scenes load, so a value left from earlier cannot let the
    // countdown go ahead without this client.
    NetworkExtentions::SetCustomProperties(client, client.LocalActor(),
                                           {{RoomKeys::Ready, false}, {RoomKeys::Loaded, false}});

    Engine engine;
    if (!launch->Install(engine)) return 1;
    RoomRaceNetwork network(client);
    GameController::SetNetwork(&network);
    // The countdown waits for every player's scene.
    GameController::SetLoadedQuery([&client] { return EveryPlayerHas(client, RoomKeys::Loaded); });
    if (!launch->LoadScenes(true)) return 1;

    // Without --autoplay this starts out true and the seating below is skipped. With it, the loop
    // tries each frame until the player's car exists, then switches off UserControl before adding
    // the computer driver, so the two do not both steer.
    bool driverSeated = !launch->options().autoplay;
    const std::string tracePath = line.Value("--trace");
    const bool tracing = !tracePath.empty();
    CarTrace trace;
    // This limit is compared with game time, while the loop's own limit is real time and 60 s
    // longer. By default the race is ended past 300 s of game time, and the loop gives up after
    // 360 s on the clock even if frames fell behind.
    const double limit = maxSeconds.value_or(DefaultMaxSeconds);
    ServiceUntil(
        client, [] { return GameController::RaceIsEnded() || !GameController::InGameScene(); },
        limit + MeetSeconds,
        [&] {
            engine.StepFrame(static_cast<float>(FrameSeconds));
            if (!driverSeated)
                if (CarController* player = GameController::PlayerCar()) {
                    if (auto* input = player->GetComponent<UserControl>()) input->SetEnabled(false);
                    player->gameObject()->AddComponent<DriftAIControl>();
                    driverSeated = true;
                }
            // Taken after the step, so the positions are those of the frame just simulated.
            if (tracing) trace.Record(client.ServerTime());
            if (GameController* controller = GameController::Instance(); controller && Time::time() > limit) {
                Log::Warning("Time limit reached: the race is ended for every car");
                controller->EndGame();
            }
        });
    // The results are read while the race and its network are still in place. GameController then
    // has to let go of the query and the network, since both depend on locals that end with this
    // function.
    PrintAndWrite(out, line.Value("--results-json"));
    if (tracing) trace.Write(tracePath);
    GameController::SetLoadedQuery(nullptr);
    GameController::SetNetwork(nullptr);
    client.LeaveRoom();
    // Leaving also needs the client serviced; after 2 s the function returns whether or not the
    // room was left.
    ServiceUntil(
        client, [&] { return !client.InRoom(); }, 2);
    return 0;
}
