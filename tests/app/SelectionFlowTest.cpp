// The single-player path through the selection windows, offscreen through --play-script: attention
// screen -> main menu -> the track window on the first track (browsing on and back) -> the car window ->
// a paint swatch clicked (the colour is stored for the car and the showroom car repainted) -> the race
// button loads the race. The end of a race, its money and the video are the end screens' own tests.
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Regions of a 16:9 window, fractions from its top-left corner.
constexpr Region TrackName{"the track window's track name", 0.33f, 0.58f, 0.67f, 0.66f};
constexpr Region CarPanel{"the car window's panel", 0.06f, 0.12f, 0.40f, 0.90f};
constexpr Region Showroom{"the car in the showroom", 0.55f, 0.50f, 0.78f, 0.75f};

const char* const Script = R"(# keys to the car window, the mouse for the paint and the race button
0.3 key Return down
0.4 key Return up
2.4 key Return down
2.5 key Return up
3.6 screenshot SHOTS/track.png
3.8 key Right down
3.9 key Right up
4.6 screenshot SHOTS/track2.png
4.8 key Left down
4.9 key Left up
5.6 key Return down
5.7 key Return up
7.0 screenshot SHOTS/car.png
7.2 mouse 0.148 0.643 down
7.3 mouse 0.148 0.643 up
8.0 screenshot SHOTS/painted.png
8.2 mouse 0.229 0.853 move
8.3 mouse 0.229 0.853 down
8.4 mouse 0.229 0.853 up
14.0 screenshot SHOTS/race.png
14.2 quit
)";

TEST(SelectionWalk, TrackWindowCarWindowPaintAndRace) {
    TemporaryFolder folder("selection-walk");
    const fs::path shots = folder.path() / "shots", data = folder.path() / "data";
    fs::create_directories(shots);
    std::string text = Script;
    for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS"))
        text.replace(at, 5, shots.string());
    const fs::path file = folder.path() / "script.txt";
    std::ofstream(file) << text;
    // A returning player: a new one first meets the nickname dialog.
    fs::create_directories(data);
    std::ofstream(data / "Preferences.json") << R"({"nn":"Walker"})";
    const GameRun game =
        RunGame({"--play-script", file.string(), "--data-dir", data.string()}, folder.path() / "game.log",
                {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"},
                std::chrono::seconds(240));
    ASSERT_EQ(game.exitCode, 0) << game.log;

    const Picture track = Picture::Load(shots / "track.png"), track2 = Picture::Load(shots / "track2.png");
    const Picture car = Picture::Load(shots / "car.png"), painted = Picture::Load(shots / "painted.png");
    const Picture race = Picture::Load(shots / "race.png");
    ASSERT_TRUE(track && track2 && car && painted && race);
    // Another track, another name under the card.
    EXPECT_GT(Differing(track, track2, TrackName), 500);
    // The swatch repainted the showroom car, and the colour is stored for the car: index 1 of its list.
    EXPECT_GT(Differing(car, painted, Showroom), 200);
    std::ifstream preferences(data / "Preferences.json");
    const nlohmann::json stored = nlohmann::json::parse(preferences, nullptr, false);
    int painted1 = 0;
    for (const auto& [key, value] : stored.items())
        if (key.rfind("cci_", 0) == 0 && value == 1) ++painted1;
    EXPECT_EQ(painted1, 1) << stored.dump();
    // The race button left the menu for the race: the car window's panel is gone.
    EXPECT_GT(Differing(painted, race, CarPanel), 20000);
}

} // namespace
