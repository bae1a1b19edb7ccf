// Headless game processes race each other through a real skarnival-server: they meet in a room, the
// master starts when all are ready, and each one's results show every car, its own marked.
#include "tests/app/GameProcess.h"
#include "tests/engine/net/ServerProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

class OnlineRace : public ::testing::TestWithParam<int> {};

TEST_P(OnlineRace, GamesMeetInARoomStartTogetherAndSeeEachOthersCars) {
    const int players = GetParam();
    ServerProcess server;
    ASSERT_TRUE(server.Running());
    TemporaryFolder folder("online-race");
    const std::string address = "127.0.0.1:" + std::to_string(server.Address().Port);
    // A short race: the countdown, then a few seconds of driving before the time limit ends it.
    const auto arguments = [&](const std::string& who, bool master) {
        std::vector<std::string> words{"--headless",
                                       "--online",
                                       "--server",
                                       address,
                                       "--room",
                                       "app-test",
                                       "--autoplay",
                                       "--laps",
                                       "1",
                                       "--max-seconds",
                                       "6",
                                       "--data-dir",
                                       (folder.path() / who).string(),
                                       "--results-json",
                                       (folder.path() / (who + ".json")).string()};
        if (master)
            words.insert(words.end(),
                         {"--master", "--players", std::to_string(players), "--race", "Downtown"});
        return words;
    };
    std::vector<GameRun> runs(static_cast<std::size_t>(players));
    std::vector<std::thread> games;
    for (int i = 0; i < players; ++i)
        games.emplace_back([&, i] {
            const std::string who = "player" + std::to_string(i);
            runs[static_cast<std::size_t>(i)] =
                RunGame(arguments(who, i == 0), folder.path() / (who + ".log"));
        });
    for (std::thread& game : games)
        game.join();

    std::set<std::string> firstSeen;
    for (int i = 0; i < players; ++i) {
        const std::string who = "player" + std::to_string(i);
        ASSERT_EQ(runs[static_cast<std::size_t>(i)].exitCode, 0) << runs[static_cast<std::size_t>(i)].log;
        std::ifstream file(folder.path() / (who + ".json"));
        const nlohmann::json results = nlohmann::json::parse(file);
        const auto& standings = results.at("standings");
        ASSERT_EQ(standings.size(), static_cast<std::size_t>(players)) << who;
        int local = 0;
        std::set<std::string> seen;
        for (const auto& row : standings) {
            const bool own = row.at("local").get<bool>();
            local += own ? 1 : 0;
            seen.insert(row.at("name").get<std::string>());
            // The time limit ends each client's race on its own: only the own car has a time here.
            if (own) {
                EXPECT_GT(row.at("total_time").get<float>(), 0) << who;
            }
        }
        EXPECT_EQ(local, 1) << who;
        if (i == 0) firstSeen = seen;
        EXPECT_EQ(seen, firstSeen) << who; // every client sees the same players
    }
    EXPECT_EQ(firstSeen.size(), static_cast<std::size_t>(players));
}

INSTANTIATE_TEST_SUITE_P(Players, OnlineRace, ::testing::Values(2, 4));
