// The headless runner end to end, as a script uses it: a seeded one-lap race against three computer
// drivers runs to its end, every car gets a result, and the same seed gives the same race, byte for byte.
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The results file of one seeded race. Both runs share one profile folder: the first creates the
// player's profile (and name), the second finds it, and the race must not notice the difference.
std::string RaceResults(const TemporaryFolder& folder, const std::string& run) {
    const std::filesystem::path results = folder.path() / (run + ".json");
    const GameRun game =
        RunGame({"--headless", "--race", "Downtown", "--autoplay", "--bots", "3", "--laps", "1", "--seed",
                 "3", "--data-dir", (folder.path() / "profile").string(), "--results-json", results.string()},
                folder.path() / (run + ".log"));
    EXPECT_EQ(game.exitCode, 0) << game.log;
    return ReadFile(results);
}

TEST(HeadlessRace, ASeededRaceEndsForEveryCarAndRunsTheSameTwice) {
    TemporaryFolder folder("headless-race");
    const std::string first = RaceResults(folder, "first");
    const std::string second = RaceResults(folder, "second");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "the same seed gave another race";

    const nlohmann::json results = nlohmann::json::parse(first);
    EXPECT_EQ(results["track"], "Downtown");
    EXPECT_EQ(results["seed"], 3);
    const nlohmann::json& standings = results["standings"];
    ASSERT_EQ(standings.size(), 4u) << "the player and three computer drivers";
    for (const nlohmann::json& car : standings) {
        EXPECT_TRUE(car["finished"].get<bool>() || car["force_finished"].get<bool>()) << car.dump();
        if (car["finished"].get<bool>()) {
            EXPECT_EQ(car["laps"].size(), 1u) << car.dump();
            EXPECT_GT(car["total_time"].get<float>(), 0.0f) << car.dump();
        }
    }
}

} // namespace
