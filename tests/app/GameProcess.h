#pragma once
// Runs the built game binary with a list of arguments (no shell between them) and its output going to a
// log file, the way a script would, and waits for it to exit.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

struct GameRun {
    int exitCode = -1; // -1 when the game could not start, was killed or ran past its time
    std::string log;   // what it wrote to stdout and stderr
};

// `environment` entries ("NAME=value") are added to the test's own environment. A run past `limit` is
// killed, so a hung game fails the test instead of stalling the suite.
GameRun RunGame(const std::vector<std::string>& arguments, const std::filesystem::path& logFile,
                const std::vector<std::string>& environment = {},
                std::chrono::seconds limit = std::chrono::seconds(120));

// A fresh, empty folder under the system's temporary folder, removed again with its contents.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};
