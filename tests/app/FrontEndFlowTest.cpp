// The game walked as a player would, offscreen, through --play-script: attention screen -> main menu ->
// settings (quality to Low, sound muted) -> back -> best results -> back -> quit, once with the keyboard
// only, once with a gamepad only and once with the mouse only. Each walk leaves the options stored, ends
// through the Quit button (the script goes on, so its last screenshot is never taken), and its
// screenshots show each screen's controls where the layout puts them. A race with its HUD shows its
// clock running, stopped by the pause menu and running again after continue; a broken script stops the
// game before a window opens, naming the line. A new player gets past the nickname dialog with Return.
#include "GameProcess.h"
#include "Picture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The orange of a focused or chosen control.
bool Accent(const Rgb& c) {
    // Takes (255, 140, 30), but not white, whose green and blue are too high, nor pure red, whose
    // green is below 100.
    return c.r >= 200 && c.g >= 100 && c.g <= 180 && c.b <= 90;
}
// Light text on a dark panel.
bool Light(const Rgb& c) {
    // The darkest channel must reach 200, so a pixel cannot be both Light and Accent: the orange
    // has at most 90 in blue.
    return c.Min() >= 200;
}

// Places of the screens' layouts in a 16:9 window, fractions from its top-left corner.
constexpr Region RaceButton{"the main menu's first button, left of its caption", 0.08f, 0.30f, 0.14f, 0.36f};
// Past the end of "Low", still within "Medium" (the default level): the drop-down's caption.
constexpr Region QualityCaptionTail{"the end of a long quality name", 0.465f, 0.30f, 0.495f, 0.34f};
// The numbers are left, top, right and bottom. In a window of 1280 by 720 this box starts at
// column 512 and row 385 and is about 21 by 16 pixels, so a small move of the control in the
// layout already misses it.
constexpr Region MuteCheck{"the check mark in the mute box", 0.400f, 0.535f, 0.417f, 0.557f};
constexpr Region ResultsTitle{"the best results title", 0.40f, 0.13f, 0.60f, 0.19f};
constexpr Region RaceClock{"the race clock", 0.10f, 0.13f, 0.24f, 0.175f};
constexpr Region PauseTitle{"the pause menu's title", 0.44f, 0.24f, 0.56f, 0.31f};

// Each walk's script; SHOTS/ stands for the folder of its screenshots.
const char* const KeyboardWalk = R"(# keys only
0.3 key Return down
0.4 key Return up
2.2 screenshot SHOTS/menu.png
2.4 key Down down
2.5 key Down up
2.6 key Down down
2.7 key Down up
2.8 key Return down
2.9 key Return up
3.6 screenshot SHOTS/settings.png
3.8 key Return down
3.85 key Return up
3.9 key Up down
3.95 key Up up
4.0 key Return down
4.05 key Return up
4.1 key Down down
4.15 key Down up
4.2 key Down down
4.25 key Down up
4.4 key Return down
4.5 key Return up
4.9 screenshot SHOTS/changed.png
5.0 key Escape down
5.1 key Escape up
5.8 key Down down
5.9 key Down up
6.0 key Return down
6.1 key Return up
6.8 screenshot SHOTS/results.png
7.0 key Escape down
7.1 key Escape up
7.8 key Down down
7.9 key Down up
8.0 key Return down
8.1 key Return up
9.5 screenshot SHOTS/never.png
)";

// Home puts the caret before the first letter and the seven Deletes take the seven characters of
// "Player ", so "Player 42" becomes "42". The Return at 3.4 applies the name. This walk ends by
// the script's own quit, after its screenshot.
const char* const FirstRunWalk = R"(# a new player, keys only: the nickname dialog opens over the menu
0.3 key Return down
0.4 key Return up
2.2 key Return down
2.3 key Return up
2.4 key Home down
2.45 key Home up
2.50 key Delete down
2.55 key Delete up
2.60 key Delete down
2.65 key Delete up
2.70 key Delete down
2.75 key Delete up
2.80 key Delete down
2.85 key Delete up
2.90 key Delete down
2.95 key Delete up
3.00 key Delete down
3.05 key Delete up
3.10 key Delete down
3.15 key Delete up
3.4 key Return down
3.5 key Return up
4.3 screenshot SHOTS/menu.png
4.5 quit
)";

// Keeps the times of the keyboard walk, with A for Return, B for Escape and the pad's arrows, so
// one test can judge both. Two steps down from the first button reach the settings. There A opens
// the quality list, up goes from Medium to Low, and two steps down reach the mute box. Back in the
// menu the focus is still on the button last used, so one step down reaches the best results, and
// one more, after those, Quit.
const char* const GamepadWalk = R"(# a gamepad only
0.3 pad A down
0.4 pad A up
2.2 screenshot SHOTS/menu.png
2.4 pad DPadDown down
2.5 pad DPadDown up
2.6 pad DPadDown down
2.7 pad DPadDown up
2.8 pad A down
2.9 pad A up
3.6 screenshot SHOTS/settings.png
3.8 pad A down
3.85 pad A up
3.9 pad DPadUp down
3.95 pad DPadUp up
4.0 pad A down
4.05 pad A up
4.1 pad DPadDown down
4.15 pad DPadDown up
4.2 pad DPadDown down
4.25 pad DPadDown up
4.4 pad A down
4.5 pad A up
4.9 screenshot SHOTS/changed.png
5.0 pad B down
5.1 pad B up
5.8 pad DPadDown down
5.9 pad DPadDown up
6.0 pad A down
6.1 pad A up
6.8 screenshot SHOTS/results.png
7.0 pad B down
7.1 pad B up
7.8 pad DPadDown down
7.9 pad DPadDown up
8.0 pad A down
8.1 pad A up
9.5 screenshot SHOTS/never.png
)";

// Settings at 0.2135 0.5296, the quality drop-down at 0.59 0.3194 and its Low at 0.59 0.4125, the mute row at
// 0.576 0.5454, back at 0.0833 0.0759, best results at 0.2135 0.6296, quit at 0.2135 0.7296.
const char* const MouseWalk = R"(# the mouse only
0.3 mouse 0.5 0.5 down
0.4 mouse 0.5 0.5 up
2.2 screenshot SHOTS/menu.png
2.6 mouse 0.2135 0.5296 down
2.7 mouse 0.2135 0.5296 up
3.6 screenshot SHOTS/settings.png
3.8 mouse 0.59 0.3194 down
3.85 mouse 0.59 0.3194 up
4.0 mouse 0.59 0.4125 down
4.05 mouse 0.59 0.4125 up
4.2 mouse 0.576 0.5454 down
4.3 mouse 0.576 0.5454 up
4.4 mouse 0.9 0.9 move
4.9 screenshot SHOTS/changed.png
5.0 mouse 0.0833 0.0759 down
5.1 mouse 0.0833 0.0759 up
6.0 mouse 0.2135 0.6296 down
6.1 mouse 0.2135 0.6296 up
6.8 screenshot SHOTS/results.png
7.0 mouse 0.0833 0.0759 down
7.1 mouse 0.0833 0.0759 up
8.0 mouse 0.2135 0.7296 down
8.1 mouse 0.2135 0.7296 up
9.5 screenshot SHOTS/never.png
)";

// The screenshots work in pairs: 5.0 and 7.0 with the race running, 8.0 and 9.0 between the pause
// at 7.2 and the continue at 9.2, and 10.5 after it. Moving a key press across one of these times
// changes what the pair proves.
const char* const RaceWalk = R"(# a race, paused and continued
5.0 screenshot SHOTS/race1.png
7.0 screenshot SHOTS/race2.png
7.2 key Escape down
7.3 key Escape up
8.0 screenshot SHOTS/paused1.png
9.0 screenshot SHOTS/paused2.png
9.2 key Return down
9.3 key Return up
10.5 screenshot SHOTS/race3.png
10.6 quit
)";

// What a run leaves behind. Both paths lie inside the caller's TemporaryFolder, so they are for
// use while that folder is in scope.
struct Played {
    GameRun game;
    fs::path shots;
    fs::path data;
};

// Runs the game on `script` with `flags`, in a folder of its own.
Played Play(const TemporaryFolder& folder, const char* script, std::vector<std::string> flags) {
    Played played;
    played.shots = folder.path() / "shots";
    played.data = folder.path() / "data";
    // Only the screenshot folder is made here; a test that wants files in the data folder creates
    // it before calling Play.
    fs::create_directories(played.shots);
    std::string text = script;
    // Each search starts again from the top, so the loop ends only if the path put in does not
    // itself contain "SHOTS"; the folder's name is in lower case for that. "SHOTS/menu.png"
    // becomes the full path of menu.png in that folder.
    for (std::size_t at = text.find("SHOTS"); at != std::string::npos; at = text.find("SHOTS"))
        text.replace(at, 5, played.shots.string());
    const fs::path file = folder.path() / "script.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the game starts.
    std::ofstream(file) << text;
    flags.insert(flags.end(), {"--play-script", file.string(), "--data-dir", played.data.string()});
    // The longest script ends at 10.6 seconds; the limit is far above that because offscreen
    // drawing can be slow.
    played.game =
        RunGame(flags, folder.path() / "game.log",
                {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"},
                std::chrono::seconds(240));
    return played;
}

nlohmann::json Preferences(const fs::path& data) {
    std::ifstream file(data / "Preferences.json");
    // The false turns parse exceptions off: a missing or broken file gives a discarded value here
    // instead of throwing.
    return nlohmann::json::parse(file, nullptr, false);
}

// Counts the pixels of a region that differ at all between two pictures. The bounds come from the
// size of the first picture and are used for both, so the two must be equally large. Fractions are
// cut to whole pixels, and the right and bottom ones are left out: the race clock at a width of
// 1280 covers columns 128 to 306.
long DifferingPixels(const Picture& a, const Picture& b, const Region& region) {
    long differing = 0;
    const int x0 = static_cast<int>(region.left * a.width), x1 = static_cast<int>(region.right * a.width);
    const int y0 = static_cast<int>(region.top * a.height), y1 = static_cast<int>(region.bottom * a.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            // The comparisons bind before the conditional, so a pixel adds 1 however many of its
            // channels differ.
            differing += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
        }
    return differing;
}

// One way of driving the menus. The name goes into the folder's name and the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct WalkCase {
    const char* name;
    const char* script;
};

class MenuWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(MenuWalk, ThroughSettingsAndResultsToQuitWithTheOptionsStored) {
    TemporaryFolder folder(std::string("walk-") + GetParam().name);
    // A returning player: a new one first meets the nickname dialog (tests/ui/NicknameTest).
    fs::create_directories(folder.path() / "data");
    // Has to be there before the game starts. Without a stored name the nickname dialog would open
    // over the menu and take the first key presses of the walk.
    std::ofstream(folder.path() / "data" / "Preferences.json") << R"({"nn":"Walker"})";
    const Played played = Play(folder, GetParam().script, {});
    ASSERT_EQ(played.game.exitCode, 0) << played.game.log;
    const nlohmann::json preferences = Preferences(played.data);
    // The fallback of -1 makes an option that was not stored fail, instead of passing as 0, which
    // is the wanted level Low.
    EXPECT_EQ(preferences.value("Quality", -1), 0) << preferences.dump();
    EXPECT_EQ(preferences.value("Mute", -1), 1) << preferences.dump();
    // Quit is pressed at about 8 seconds and this screenshot is due at 9.5. With the exit code of
    // 0, its absence shows that the button ended the game and not the end of the script.
    EXPECT_FALSE(fs::exists(played.shots / "never.png")) << "the Quit button ended the game";

    const Picture menu = Picture::Load(played.shots / "menu.png");
    const Picture settings = Picture::Load(played.shots / "settings.png");
    const Picture changed = Picture::Load(played.shots / "changed.png");
    const Picture results = Picture::Load(played.shots / "results.png");
    // Stops here if a picture is absent, since the shares below would mean nothing without it.
    ASSERT_TRUE(menu && settings && changed && results) << played.game.log;
    // The region lies beside the caption, so it should be almost wholly the button's own colour;
    // the missing tenth leaves room for edges.
    EXPECT_GE(menu.Share(RaceButton, Accent), 0.9f) << "the first button has the focus";
    // Tells the two levels apart without reading text: "Medium" still has letters in this strip,
    // while "Low" has ended before it.
    EXPECT_GT(settings.Share(QualityCaptionTail, Light), 0.05f) << "the drop-down does not read Medium";
    EXPECT_LT(changed.Share(QualityCaptionTail, Light), 0.01f) << "the drop-down does not read Low";
    EXPECT_GE(changed.Share(MuteCheck, Accent), 0.1f) << "the mute box shows its check";
    // The same box before the walk touched it, which shows that the check was set by the walk and
    // was not there from the start.
    EXPECT_LT(settings.Share(MuteCheck, Accent), 0.02f);
    EXPECT_GE(results.Share(ResultsTitle, Light), 0.08f) << "the title is written there";
    // The first button had the focus colour in the menu picture, so its absence here shows that
    // the menu is no longer drawn.
    EXPECT_LT(results.Share(RaceButton, Accent), 0.1f) << "the main menu is hidden behind the results";
}

INSTANTIATE_TEST_SUITE_P(Walks, MenuWalk,
                         ::testing::Values(WalkCase{"Keyboard", KeyboardWalk},
                                           WalkCase{"Gamepad", GamepadWalk}, WalkCase{"Mouse", MouseWalk}),
                         [](const ::testing::TestParamInfo<WalkCase>& walk) {
                             return std::string(walk.param.name);
                         });

TEST(FirstRun, ReturnInTheNicknameFieldAppliesTheNameAndLeavesTheMenuToTheKeyboard) {
    TemporaryFolder folder("walk-first-run");
    const Played played = Play(folder, FirstRunWalk, {});
    ASSERT_EQ(played.game.exitCode, 0) << played.game.log;
    // The edit took "Player " off the generated "Player N": Cancel would have kept it whole.
    const std::string name = Preferences(played.data).value("nn", "");
    // The empty name is ruled out separately, because a search for a character other than a digit
    // finds none in it either and would let it pass.
    EXPECT_TRUE(!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) << name;
    const Picture menu = Picture::Load(played.shots / "menu.png");
    ASSERT_TRUE(menu) << played.game.log;
    EXPECT_GE(menu.Share(RaceButton, Accent), 0.9f) << "the dialog is gone and the menu has the focus";
}

TEST(RaceWalk, TheHudClockRunsStopsWhilePausedAndRunsAgainAfterContinue) {
    TemporaryFolder folder("walk-race");
    // Autoplay drives the car, so the script needs keys just for the pause menu, and the seed is
    // fixed for each run.
    const Played played =
        Play(folder, RaceWalk,
             {"--race", "NascarTrack", "--laps", "1", "--bots", "2", "--autoplay", "--seed", "1"});
    ASSERT_EQ(played.game.exitCode, 0) << played.game.log;
    const Picture race1 = Picture::Load(played.shots / "race1.png");
    const Picture race2 = Picture::Load(played.shots / "race2.png");
    const Picture paused1 = Picture::Load(played.shots / "paused1.png");
    const Picture paused2 = Picture::Load(played.shots / "paused2.png");
    const Picture race3 = Picture::Load(played.shots / "race3.png");
    ASSERT_TRUE(race1 && race2 && paused1 && paused2 && race3) << played.game.log;
    EXPECT_GT(DifferingPixels(race1, race2, RaceClock), 20) << "the clock runs";
    // Not a single pixel may change in the second between these two pictures, while the running
    // pairs must differ in more than 20.
    EXPECT_EQ(DifferingPixels(paused1, paused2, RaceClock), 0) << "the clock stands while paused";
    EXPECT_GT(DifferingPixels(paused2, race3, RaceClock), 20) << "the clock runs again";
    EXPECT_GE(paused1.Share(PauseTitle, Light), 0.08f) << "the pause menu is up";
    // The counterpart from before the pause: without it, bright scenery behind the title's place
    // could pass for the menu.
    EXPECT_LT(race2.Share(PauseTitle, Light), 0.02f);
}

TEST(PlayScript, ABrokenScriptStopsTheGameBeforeAWindowOpensNamingTheLine) {
    const struct {
        const char* name;
        const char* script;
        const char* message;
    } cases[] = {
        {"unknown action", "0.5 key Return down\n# fine so far\n1.0 jump high\n",
         "script.txt:3: unknown action \"jump\""},
        {"time going back", "2 key Return down\n1 key Return up\n", "script.txt:2: time 1 goes back"},
        {"unknown key", "0 key Hyper down\n", "script.txt:1: unknown key \"Hyper\""},
        {"mouse off the window", "0 mouse 1.5 0.5 down\n",
         "script.txt:1: mouse X and Y must be numbers from 0 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder("bad-script");
        const fs::path file = folder.path() / "script.txt";
        std::ofstream(file) << c.script;
        const GameRun game =
            RunGame({"--play-script", file.string(), "--data-dir", (folder.path() / "data").string()},
                    folder.path() / "game.log", {"SDL_VIDEODRIVER=offscreen"});
        // A bad script ends with 2, as a bad flag does, whereas the broken layout in the test
        // below ends with 1.
        EXPECT_EQ(game.exitCode, 2) << game.log;
        EXPECT_NE(game.log.find(c.message), std::string::npos) << game.log;
        EXPECT_EQ(game.log.find("Graphics:"), std::string::npos) << "no window was opened:\n" << game.log;
    }
}

TEST(Layouts, ALayoutWithoutAWidgetTheGameNeedsStopsItWithOneLineNamingFileAndWidget) {
    TemporaryFolder folder("broken-layout");
    const fs::path assets = folder.path() / "assets";
    // The whole assets folder is copied, so the one renamed widget is the sole difference from the
    // shipped data.
    fs::copy(SKARNIVAL_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
    const fs::path dialog = assets / "ui" / "MessageBox.json";
    std::string text;
    {
        // The inner block closes the reader before the same file is opened for writing below.
        std::ifstream in(dialog);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The 14 is the length of "CancelButton" with its two quotes. If the shipped layout no longer
    // had that name, find would give npos and replace would throw, so the test cannot pass on an
    // unchanged file.
    text.replace(text.find("\"CancelButton\""), 14, "\"CloseButton\"");
    std::ofstream(dialog) << text;
    const GameRun game =
        RunGame({"--assets", assets.string(), "--data-dir", (folder.path() / "data").string()},
                folder.path() / "game.log", {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(game.exitCode, 1) << game.log;
    const std::size_t line = game.log.find("MessageBox.json");
    ASSERT_NE(line, std::string::npos) << game.log;
    // Cuts out the rest of the line from the file's name on, so the check below proves that file
    // and widget stand in the same message. If no newline follows, the length is still large
    // enough to take everything to the end.
    const std::string message = game.log.substr(line, game.log.find('\n', line) - line);
    EXPECT_NE(message.find("CancelButton"), std::string::npos) << message;
}

} // namespace
