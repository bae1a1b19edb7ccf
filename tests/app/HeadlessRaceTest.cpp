// The headless runner end to end, as a script uses it: a seeded one-lap race against three computer
// drivers runs to its end, every car gets a result, the same seed gives the same race, byte for byte, and
// the end of the race pays and stores records in the player's files as the end screen does.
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
// player's profile (and name), the second finds it, and the race must not notice the difference; what
// the end pays and stores builds on the first run's.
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
    const std::string firstText = RaceResults(folder, "first");
    const std::string secondText = RaceResults(folder, "second");
    ASSERT_FALSE(firstText.empty());
    const nlohmann::json first = nlohmann::json::parse(firstText);
    const nlohmann::json second = nlohmann::json::parse(secondText);
    EXPECT_EQ(first["standings"], second["standings"]) << "the same seed gave another race";
    EXPECT_EQ(first["simulated_seconds"], second["simulated_seconds"]);

    // Both races pay the same; the first race's times are the records, the second's equal them and are
    // no records; the balance holds both payments.
    const int paid = first["money_paid"].get<int>();
    EXPECT_GT(paid, 0);
    EXPECT_EQ(paid % 100, 0);
    EXPECT_EQ(second["money_paid"], paid);
    EXPECT_EQ(first["new_records"], nlohmann::json::array({"race_time", "best_lap"}));
    EXPECT_EQ(second["new_records"], nlohmann::json::array());
    EXPECT_EQ(first["track_completed"], second["track_completed"]);
    const nlohmann::json record = nlohmann::json::parse(ReadFile(folder.path() / "profile" / "GameData"));
    EXPECT_EQ(record["coins"], 2 * paid);

    const nlohmann::json& results = first;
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
