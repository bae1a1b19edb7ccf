// The shop paths of the single-player game, offscreen through --play-script on real data folders: a track
// bought with money (refused while the balance is short, bought once it is enough), a track opened by
// winning another one, and a restart from the end screen that runs the race again.
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Regions of a 16:9 window, fractions from its top-left corner.
constexpr Region TrackCard{"the track window's card", 0.30f, 0.15f, 0.70f, 0.58f};
constexpr Region TrackName{"the track window's track name", 0.33f, 0.58f, 0.67f, 0.66f};
constexpr Region CarPanel{"the car window's panel", 0.06f, 0.12f, 0.40f, 0.90f};
constexpr Region TrackWindow{"the track window's card and button", 0.30f, 0.15f, 0.70f, 0.85f};
constexpr Region Window{"the whole window", 0.0f, 0.0f, 1.0f, 1.0f};

// Track window order: Downtown, DownTownDrift, ParkingLot (bought with money), NascarTrack (opened by
// winning Downtown).
constexpr int ParkingLot = 6, Downtown = 0, NascarTrack = 2; // positions in the stored list

// Plays `script` (SHOTS stands for the pictures' folder) on the data folder `data`.
GameRun Play(const TemporaryFolder& folder, const std::string& run, const char* script, const fs::path& data,
             std::vector<std::string> options = {}) {
    const fs::path shots = folder.path() / run;
    fs::create_directories(shots);
    std::string text = script;
    for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS"))
        text.replace(at, 5, shots.string());
    const fs::path file = folder.path() / (run + ".txt");
    std::ofstream(file) << text;
    std::vector<std::string> arguments{"--play-script", file.string(), "--data-dir", data.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunGame(arguments, folder.path() / (run + ".log"),
                   {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"},
                   std::chrono::seconds(280));
}

// A returning player's folder: a new one first meets the nickname dialog.
fs::path ReturningPlayer(const TemporaryFolder& folder) {
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "Preferences.json") << R"({"nn":"Walker"})";
    return data;
}

nlohmann::json Stored(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

Picture Shot(const TemporaryFolder& folder, const std::string& run, const std::string& name) {
    return Picture::Load(folder.path() / run / (name + ".png"));
}

// To the third track, the button pressed, and pressed again: a bought track opens the car window.
const char* const BuyScript = R"(0.3 key Return down
0.4 key Return up
2.4 key Return down
2.5 key Return up
3.0 key Right down
3.1 key Right up
3.6 key Right down
3.7 key Right up
4.4 screenshot SHOTS/shop.png
4.6 key Return down
4.7 key Return up
5.6 screenshot SHOTS/pressed.png
5.8 key Return down
5.9 key Return up
7.2 screenshot SHOTS/again.png
7.4 quit
)";

TEST(ShopWalk, AMoneyLockedTrackIsRefusedWhileShortAndBoughtOnceTheBalanceIsEnough) {
    TemporaryFolder folder("shop-walk-money");
    const fs::path data = ReturningPlayer(folder);
    const GameRun poor = Play(folder, "poor", BuyScript, data);
    ASSERT_EQ(poor.exitCode, 0) << poor.log;
    nlohmann::json saved = Stored(data / "GameData");
    ASSERT_TRUE(saved.is_object()) << "GameData is no JSON";
    EXPECT_EQ(saved.value("coins", -1), 0) << saved.dump();
    EXPECT_FALSE(saved["maps"][ParkingLot].value("unlocked", true)) << saved.dump();

    saved["coins"] = 2000;
    std::ofstream(data / "GameData") << saved.dump();
    const GameRun rich = Play(folder, "rich", BuyScript, data);
    ASSERT_EQ(rich.exitCode, 0) << rich.log;
    saved = Stored(data / "GameData");
    EXPECT_EQ(saved.value("coins", -1), 500) << saved.dump();
    EXPECT_TRUE(saved["maps"][ParkingLot].value("unlocked", false)) << saved.dump();

    const Picture poorShop = Shot(folder, "poor", "shop"), poorPressed = Shot(folder, "poor", "pressed");
    const Picture poorAgain = Shot(folder, "poor", "again");
    const Picture richShop = Shot(folder, "rich", "shop"), richPressed = Shot(folder, "rich", "pressed");
    const Picture richAgain = Shot(folder, "rich", "again");
    ASSERT_TRUE(poorShop && poorPressed && poorAgain && richShop && richPressed && richAgain);
    // Short of money the card keeps its veil and price and the window stays. Bought, the veil goes while
    // the window stays on the track (one press buys, it does not select too); the next press leads on.
    EXPECT_LT(Differing(poorShop, poorPressed, TrackCard), 2000);
    EXPECT_LT(Differing(poorPressed, poorAgain, CarPanel), 20000);
    EXPECT_GT(Differing(richShop, richPressed, TrackCard), 5000);
    EXPECT_LT(Differing(poorPressed, richPressed, TrackName), 2000);
    EXPECT_GT(Differing(richPressed, richAgain, CarPanel), 20000);
}

// To the fourth track (locked by the first) and a press on it, back to the first and race it; at the end
// RESTART. Game time is frames of 1/60 s: the lone lap ends near 80 s, the end screen is up by 90 s.
const char* const WinScript = R"(0.3 key Return down
0.4 key Return up
2.4 key Return down
2.5 key Return up
3.0 key Right down
3.1 key Right up
3.4 key Right down
3.5 key Right up
3.8 key Right down
3.9 key Right up
4.6 screenshot SHOTS/locked.png
4.8 key Return down
4.9 key Return up
6.2 screenshot SHOTS/stays.png
6.4 key Left down
6.5 key Left up
6.8 key Left down
6.9 key Left up
7.2 key Left down
7.3 key Left up
8.0 key Return down
8.1 key Return up
9.6 mouse 0.229 0.853 move
9.7 mouse 0.229 0.853 down
9.8 mouse 0.229 0.853 up
15.6 screenshot SHOTS/start.png
90.0 screenshot SHOTS/end.png
90.2 mouse 0.24 0.807 move
90.3 mouse 0.24 0.807 down
90.4 mouse 0.24 0.807 up
96.2 screenshot SHOTS/again.png
96.4 quit
)";

// Back in the game: to the fourth track and a press on it.
const char* const OpenedScript = R"(0.3 key Return down
0.4 key Return up
2.4 key Return down
2.5 key Return up
3.0 key Right down
3.1 key Right up
3.4 key Right down
3.5 key Right up
3.8 key Right down
3.9 key Right up
4.6 screenshot SHOTS/opened.png
4.8 key Return down
4.9 key Return up
6.2 screenshot SHOTS/car.png
6.4 quit
)";

// Winning is certain: the player races alone, with the computer at the wheel. The same race then restarts
// from the end screen, and the track it opened is raceable in the next session.
TEST(ShopWalk, WinningATrackOpensTheTrackItLocksAndRestartRunsTheRaceAgain) {
    TemporaryFolder folder("shop-walk-win");
    const fs::path data = ReturningPlayer(folder);
    const GameRun race =
        Play(folder, "race", WinScript, data,
             {"--autoplay", "--laps", "1", "--bots", "0", "--ads", "none", "--quality", "0"});
    ASSERT_EQ(race.exitCode, 0) << race.log;
    const nlohmann::json saved = Stored(data / "GameData");
    ASSERT_TRUE(saved.is_object()) << "GameData is no JSON";
    EXPECT_TRUE(saved["maps"][Downtown].value("completed", false)) << saved.dump();
    EXPECT_FALSE(saved["maps"][NascarTrack].value("completed", true)) << saved.dump();
    // The restart pays nothing of its own: the first race paid once.
    const std::string paid = "Race reward paid: $";
    ASSERT_NE(race.log.find(paid), std::string::npos) << race.log;
    EXPECT_EQ(race.log.find(paid, race.log.find(paid) + 1), std::string::npos) << race.log;

    const GameRun next = Play(folder, "next", OpenedScript, data);
    ASSERT_EQ(next.exitCode, 0) << next.log;

    const Picture locked = Shot(folder, "race", "locked"), stays = Shot(folder, "race", "stays");
    const Picture start = Shot(folder, "race", "start"), end = Shot(folder, "race", "end");
    const Picture again = Shot(folder, "race", "again");
    const Picture opened = Shot(folder, "next", "opened"), car = Shot(folder, "next", "car");
    ASSERT_TRUE(locked && stays && start && end && again && opened && car);
    // Locked, a press leaves the track window; opened, the card and button change and a press leads on.
    EXPECT_LT(Differing(locked, stays, CarPanel), 20000);
    EXPECT_GT(Differing(locked, opened, TrackWindow), 5000);
    EXPECT_GT(Differing(opened, car, CarPanel), 20000);
    // The restart left the end screen for the same race from its start: the frame at the same moment
    // after the start matches the first run's nearly pixel for pixel (a fixed step drives both).
    const long frame = static_cast<long>(again.width) * again.height;
    EXPECT_GT(Differing(end, again, Window), frame / 2);
    EXPECT_LT(Differing(start, again, Window), frame / 50);
}

} // namespace
