// Two headless game processes race each other through a real skarnival-server: they meet in a room, the
// master starts when both are ready, and each one's results show both cars, its own marked.
#include "tests/app/GameProcess.h"
#include "tests/engine/net/ServerProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <thread>

TEST(OnlineRace, TwoHeadlessGamesMeetInARoomStartTogetherAndSeeEachOthersCar) {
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
        if (master) words.insert(words.end(), {"--master", "--players", "2", "--race", "Downtown"});
        return words;
    };
    GameRun master, guest;
    std::thread first([&] { master = RunGame(arguments("master", true), folder.path() / "master.log"); });
    std::thread second([&] { guest = RunGame(arguments("guest", false), folder.path() / "guest.log"); });
    first.join();
    second.join();
    ASSERT_EQ(master.exitCode, 0) << master.log;
    ASSERT_EQ(guest.exitCode, 0) << guest.log;

    std::set<std::string> namesSeen[2];
    int index = 0;
    for (const char* who : {"master", "guest"}) {
        std::ifstream file(folder.path() / (std::string(who) + ".json"));
        const nlohmann::json results = nlohmann::json::parse(file);
        const auto& standings = results.at("standings");
        ASSERT_EQ(standings.size(), 2u) << who;
        int local = 0;
        for (const auto& row : standings) {
            const bool own = row.at("local").get<bool>();
            local += own ? 1 : 0;
            namesSeen[index].insert(row.at("name").get<std::string>());
            // The time limit ends each client's race on its own: only the own car has a time here.
            if (own) {
                EXPECT_GT(row.at("total_time").get<float>(), 0) << who;
            }
        }
        EXPECT_EQ(local, 1) << who;
        ++index;
    }
    EXPECT_EQ(namesSeen[0].size(), 2u);
    EXPECT_EQ(namesSeen[0], namesSeen[1]);
}
