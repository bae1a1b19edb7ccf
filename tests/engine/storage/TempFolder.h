/*
 * Names a directory after the running test, the process and a counter, so that tests running side
 * by side do not share files.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("skarnival-") + (info ? info->name() : "test") + "-" +
                           std::to_string(getpid()) + "-" + std::to_string(counter++);
        m_Path = std::filesystem::path(testing::TempDir()) / name;
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempFolder() {
        // With an error_code, a failed removal is not thrown out of the destructor, which would
        // end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};
