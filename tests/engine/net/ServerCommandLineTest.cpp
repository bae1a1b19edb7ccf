// skarnival-server's command line: help, and flags it refuses before it opens a socket.
#include "ServerProcess.h"

#include <gtest/gtest.h>

TEST(ServerCommandLineTest, HelpListsTheLimitsAndBadFlagsAreRefused) {
    std::string output;
    ASSERT_EQ(RunProgram({SKARNIVAL_SERVER, "--help"}, 30, &output), 0);
    for (const char* flag : {"--port", "--bind", "--region", "--max-clients", "--max-rooms", "--log-level",
                             "--directory", "--public-address", "--ticket-secret-file"})
        EXPECT_NE(output.find(flag), std::string::npos) << flag;

    const std::vector<std::vector<std::string>> refused = {
        {"--frobnicate", "1"},           // unknown
        {"--port", "seventy"},           // not a number
        {"--port", "70000"},             // out of range
        {"--max-rooms"},                 // no value
        {"--max-room-properties", "70"}, // past what one packet holds
        {"--max-room-size", "300"},      // a room holds at most 255
        {"--client-timeout", "-1"},      // not a time
        {"--log-level", "loud"},
        {"--directory", "127.0.0.1:6379"}, // not a directory address
        {"--public-address", "host:0"},    // no port clients could reach
        {"--liveness-seconds", "0"},
        // A region with no readable ticket secret refuses to start rather than sign with nothing.
        {"--directory", "redis://127.0.0.1:1", "--ticket-secret-file", "/nonexistent/secret"},
    };
    for (const auto& flags : refused) {
        std::vector<std::string> words{SKARNIVAL_SERVER};
        words.insert(words.end(), flags.begin(), flags.end());
        EXPECT_EQ(RunProgram(words, 30), 2) << flags.front();
    }
}
