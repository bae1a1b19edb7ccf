// The whole single-player loop as a player plays it, offscreen through --play-script, on a new data folder:
// attention screen -> main menu -> the first track -> the car window (a paint swatch, stored) -> a one-lap
// race against one computer driver with the computer at the player's wheel -> the end screen with the
// places and the money -> the video doubles the money -> back in the main menu with twice the reward.
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Regions of a 16:9 window, fractions from its top-left corner.
constexpr Region EndPanel{"the end screen's panel", 0.12f, 0.12f, 0.88f, 0.88f};
constexpr Region MoneyPill{"the end screen's money", 0.60f, 0.59f, 0.86f, 0.67f};

// Game time is frames of 1/60 s, so the race ends at the same moment however busy the machine is: the
// lap takes about 65 s after a countdown, the end screen is up well before 84 s.
const char* const Script = R"(# keys to the car window, the mouse for the paint and the race button
0.3 key Return down
0.4 key Return up
2.4 key Return down
2.5 key Return up
3.6 key Return down
3.7 key Return up
5.0 mouse 0.148 0.643 down
5.1 mouse 0.148 0.643 up
5.6 mouse 0.229 0.853 move
5.7 mouse 0.229 0.853 down
5.8 mouse 0.229 0.853 up
84.0 screenshot SHOTS/end.png
84.2 key Return down
84.3 key Return up
86.0 screenshot SHOTS/doubled.png
86.2 mouse 0.76 0.807 move
86.3 mouse 0.76 0.807 down
86.4 mouse 0.76 0.807 up
90.0 screenshot SHOTS/menu.png
90.2 quit
)";

// The dollars after `label` in the game's log; -1 when it is not there.
long long LoggedMoney(const std::string& log, const std::string& label) {
    const std::size_t at = log.find(label);
    if (at == std::string::npos) return -1;
    long long money = -1;
    std::istringstream(log.substr(at + label.size())) >> money;
    return money;
}

TEST(SinglePlayerLoop, RaceFromTheMenusPaysAndTheVideoDoublesTheMoney) {
    TemporaryFolder folder("single-player-loop");
    const fs::path shots = folder.path() / "shots", data = folder.path() / "data";
    fs::create_directories(shots);
    std::string text = Script;
    for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS"))
        text.replace(at, 5, shots.string());
    const fs::path file = folder.path() / "script.txt";
    std::ofstream(file) << text;
    // Nothing but a nickname, so the nickname dialog stays shut.
    fs::create_directories(data);
    std::ofstream(data / "Preferences.json") << R"({"nn":"Walker"})";
    const GameRun game =
        RunGame({"--play-script", file.string(), "--data-dir", data.string(), "--autoplay", "--laps", "1",
                 "--bots", "1", "--ads", "finish", "--quality", "0"},
                folder.path() / "game.log",
                {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"},
                std::chrono::seconds(280));
    ASSERT_EQ(game.exitCode, 0) << game.log;

    const long long reward = LoggedMoney(game.log, "Race reward paid: $");
    ASSERT_GT(reward, 0) << game.log;
    EXPECT_EQ(LoggedMoney(game.log, "Race reward doubled: $"), reward) << game.log;
    EXPECT_EQ(game.log.find("Race reward paid: $", game.log.find("Race reward paid: $") + 1),
              std::string::npos)
        << "paid twice: " << game.log;

    // Stored: the balance is twice the reward, the paint is saved, one lap raced on the first track.
    std::ifstream record(data / "GameData");
    const nlohmann::json saved = nlohmann::json::parse(record, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << "GameData is no JSON";
    EXPECT_EQ(saved.value("coins", -1LL), 2 * reward) << saved.dump();
    std::ifstream preferencesFile(data / "Preferences.json");
    const nlohmann::json preferences = nlohmann::json::parse(preferencesFile, nullptr, false);
    int painted1 = 0, raced = 0;
    for (const auto& [key, value] : preferences.items()) {
        if (key.rfind("cci_", 0) == 0 && value == 1) ++painted1;
        if (key.rfind("RaceTime_", 0) == 0) ++raced;
    }
    EXPECT_EQ(painted1, 1) << preferences.dump();
    EXPECT_EQ(raced, 1) << preferences.dump();

    const Picture end = Picture::Load(shots / "end.png"), doubled = Picture::Load(shots / "doubled.png");
    const Picture menu = Picture::Load(shots / "menu.png");
    ASSERT_TRUE(end && doubled && menu);
    // The money on the end screen changed with the video; the main menu button left the end screen.
    EXPECT_GT(Differing(end, doubled, MoneyPill), 500);
    EXPECT_GT(Differing(doubled, menu, EndPanel), 100000);
}

} // namespace
