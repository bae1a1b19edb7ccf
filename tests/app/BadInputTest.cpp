// The game binary given wrong flags, odd options and player files that are not plain files, as a player or
// a script would: every case ends at once with the reason and the right exit code, or runs as asked, and
// nothing the player had is lost.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Takes the bytes as they are. A file that cannot be opened gives an empty string, which the JSON
// checks below then refuse to parse.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A short headless race on the data folder `data`, with `extra` flags after the usual ones.
std::vector<std::string> Headless(const fs::path& data, std::vector<std::string> extra) {
    // One lap and a limit of one second keep the cases that are meant to run short.
    std::vector<std::string> arguments{"--headless",    "--race", "Downtown",   "--laps",     "1",
                                       "--max-seconds", "1",      "--data-dir", data.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

// One run of the game and what it must end with. The setup is a function because the paths exist
// only once the test has made its folder; it may also put files into the data folder, and the test
// takes its snapshot after that.
struct Case {
    const char* name;
    // Prepares the data folder and returns the command line.
    std::function<std::vector<std::string>(const fs::path& folder, const fs::path& data)> setUp;
    int exitCode;
    const char* message; // in the log
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"an empty --data-dir is refused",
         [](const fs::path&, const fs::path&) {
             // Written out instead of using Headless, which would add a valid --data-dir of its
             // own.
             return std::vector<std::string>{"--headless", "--race", "Downtown", "--data-dir", ""};
         },
         2, "--data-dir needs a value, not an empty one"},
        {"an empty --data-dir= is refused",
         [](const fs::path&, const fs::path&) {
             // The same empty value inside a single argument, so both ways of writing a flag are
             // tried.
             return std::vector<std::string>{"--headless", "--race", "Downtown", "--data-dir="};
         },
         2, "--data-dir needs a value, not an empty one"},
        {"a switch given a value is refused",
         [](const fs::path&, const fs::path& data) { return Headless(data, {"--autoplay=yes"}); }, 2,
         "--autoplay takes no value"},
        {"--flag=value works for every flag",
         [](const fs::path&, const fs::path& data) {
             // Headless passes values as separate arguments, so this line is spelled by hand.
             // "Place" in the log shows that the race got as far as its results; refused runs are
             // checked for not having it.
             return std::vector<std::string>{
                 "--headless",      "--race=Downtown", "--laps=1",   "--bots=1",
                 "--max-seconds=1", "--seed=4",        "--autoplay", "--data-dir=" + data.string()};
         },
         0, "Place"},
        {"more opponents than the grid holds name the track's maximum",
         [](const fs::path&, const fs::path& data) {
             // Downtown has 10 slots and the player takes one, so 9 fit and 10 is the smallest
             // number to be refused.
             return Headless(data, {"--bots", "10"});
         },
         2,
         "--bots 10 is more than the grid of Downtown holds: at most 9 computer drivers (10 slots, one for "
         "the player)"},
        {"a quality level that does not exist is refused before a window opens",
         [](const fs::path&, const fs::path& data) {
             // A valid stored level, so a refused run that saved or reset the preferences would
             // show up in the snapshot.
             std::ofstream(data / "Preferences.json") << R"({"Quality":2})";
             return std::vector<std::string>{"--race", "Downtown",   "--quality",
                                             "9",      "--data-dir", data.string()};
         },
         2, "--quality must be one of 0 (Low), 1 (Medium), 2 (High), not 9"},
        {"results into a missing folder fail before the race, with the reason",
         [](const fs::path& folder, const fs::path& data) {
             // The folder "missing" is not created, so the file cannot be opened for writing. The
             // expected text ends in the system's own wording for that error.
             return Headless(data, {"--results-json", (folder / "missing" / "r.json").string()});
         },
         2, "missing/r.json: No such file or directory"},
        {"results onto a folder fail before the race, with the reason",
         [](const fs::path& folder, const fs::path& data) {
             fs::create_directories(folder / "results");
             return Headless(data, {"--results-json", (folder / "results").string()});
         },
         2, "results: Is a directory"},
        {"a FIFO for the preferences neither hangs nor is replaced",
         [](const fs::path&, const fs::path& data) {
             ::mkfifo((data / "Preferences.json").c_str(), 0600);
             // Nobody writes to this FIFO, so simply opening it for reading would block and the
             // case would run into the time limit of the test.
             return Headless(data, {});
         },
         0, "Preferences.json is not a regular file; it is left alone"},
        {"a symlink to a device for the preferences neither fills memory nor is replaced",
         [](const fs::path&, const fs::path& data) {
             // Reading /dev/zero has no end, so a loader that read the file whole would grow until
             // memory ran out.
             fs::create_symlink("/dev/zero", data / "Preferences.json");
             return Headless(data, {});
         },
         0, "Preferences.json is not a regular file; it is left alone"},
    };
    return cases;
}

// The data folder's entries with their content, to see that a refused run changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& data) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // is_regular_file follows links, so links are ruled out separately. Anything that is not a
        // plain file is recorded by a marker and not opened, since reading the FIFO would hang the
        // test itself.
        entries[name] =
            entry.is_regular_file() && !entry.is_symlink() ? ReadFile(entry.path()) : "(not a file)";
    }
    return entries;
}

} // namespace

TEST(BadInput, EveryCaseGivesItsReasonAndExitAndLosesNothing) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no case sees the files of the one before.
        TemporaryFolder folder("bad-input");
        const fs::path data = folder.path() / "data";
        fs::create_directories(data);
        const std::vector<std::string> arguments = c.setUp(folder.path(), data);
        // Taken after the setup, which may have written preferences, and before the run, so a
        // difference is the game's doing.
        const auto before = Snapshot(data);
        // The user's own data folder lies here, so a run that fell back to it would show.
        const fs::path home = folder.path() / "home";
        const GameRun game = RunGame(arguments, folder.path() / "game.log",
                                     {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                                      "SDL_VIDEODRIVER=offscreen"},
                                     std::chrono::seconds(60));
        EXPECT_EQ(game.exitCode, c.exitCode) << game.log;
        EXPECT_NE(game.log.find(c.message), std::string::npos) << game.log;
        // The test only names this folder in the environment and does not create it, so its mere
        // existence means the game wrote there.
        EXPECT_FALSE(fs::exists(home)) << "the user's data folder was used";
        // Runs that are accepted may save preferences, so the comparison of the whole folder is
        // for refused ones.
        if (c.exitCode != 0) {
            EXPECT_EQ(Snapshot(data), before) << "a refused run changed the player's files";
            EXPECT_EQ(game.log.find("Place"), std::string::npos) << "the race ran: " << game.log;
        }
        for (const auto& [name, content] : before)
            if (content == "(not a file)") {
                // Holds for accepted runs too, which is where the FIFO and the link matter. Had
                // the entry been deleted, the lookup would give an empty string and fail as well.
                EXPECT_EQ(Snapshot(data)[name], content) << name << " was replaced";
            }
    }
}

TEST(BadInput, OpponentsBeyondTheNamePoolGetNumberedNamesAndAStrayOptionKeepsThemOn) {
    TemporaryFolder folder("bot-names");
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    // Written by something other than the game: only 0 turns the opponents off.
    std::ofstream(data / "Preferences.json") << R"({"EnableAI":2})";
    const fs::path results = folder.path() / "results.json";
    // Nine opponents fill the grid of ten slots and are more than the supply of names.
    const GameRun game = RunGame(Headless(data, {"--bots", "9", "--results-json", results.string()}),
                                 folder.path() / "game.log");
    ASSERT_EQ(game.exitCode, 0) << game.log;
    const nlohmann::json standings = nlohmann::json::parse(ReadFile(results))["standings"];
    ASSERT_EQ(standings.size(), 10u) << "the player and nine computer drivers";
    std::set<std::string> names;
    int numbered = 0;
    for (const nlohmann::json& car : standings) {
        const std::string name = car["name"];
        EXPECT_TRUE(names.insert(name).second) << "two drivers named " << name;
        // One driver of the nine should need a second use of a name, marked by the 2 at its end;
        // the set above shows that the number makes it unique.
        if (name.ends_with("(b) 2")) ++numbered;
    }
    EXPECT_EQ(numbered, 1) << standings.dump();
    // The odd value must come through the run as it was, neither turned into 1 nor reset.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "Preferences.json"))["EnableAI"], 2);
}

TEST(BadInput, AQualityLevelGivenOnTheCommandLineIsSavedWhateverWasStored) {
    // Both stored levels differ from the 1 on the command line, one below and one above, so a
    // saved 1 can only have come from the flag.
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        TemporaryFolder folder("quality");
        const fs::path data = folder.path() / "data";
        fs::create_directories(data);
        std::ofstream(data / "Preferences.json") << R"({"Quality":)" << stored << "}";
        // This run needs a real window, unlike the headless ones, and ends after a single frame.
        // The sanitizer options silence mismatch and leak reports and have no effect in a build
        // without it.
        const GameRun game =
            RunGame({"--race", "Downtown", "--frames", "1", "--quality", "1", "--data-dir", data.string()},
                    folder.path() / "game.log",
                    {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0"});
        // Looked for before the exit code is asserted, since a machine without OpenGL would fail
        // there. The skip leaves the whole test, including the second stored level.
        for (const char* noGl :
             {"context could not be made", "Video could not start", "Window could not open"})
            if (game.log.find(noGl) != std::string::npos)
                GTEST_SKIP() << "No offscreen OpenGL here:\n" << game.log;
        ASSERT_EQ(game.exitCode, 0) << game.log;
        EXPECT_EQ(nlohmann::json::parse(ReadFile(data / "Preferences.json"))["Quality"], 1);
    }
}

TEST(BadInput, HelpStatesHowManyOpponentsTheGridsHold) {
    TemporaryFolder folder("help");
    const GameRun game = RunGame({"--help"}, folder.path() / "help.log");
    EXPECT_EQ(game.exitCode, 0);
    // The same sum as in the refused case above: 10 slots less the player's one.
    EXPECT_NE(game.log.find("at most the track's grid slots less the player's: 9 on every track"),
              std::string::npos)
        << game.log;
}
