#pragma once
// A small, valid set of balance assets that a test can break one field at a time and write to a
// temporary folder. Keys of `Files` are paths below the folder without ".json" ("cars/CarA").
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

class BalanceFixture {
public:
    BalanceFixture();
    ~BalanceFixture();
    BalanceFixture(const BalanceFixture&) = delete;
    BalanceFixture& operator=(const BalanceFixture&) = delete;

    // Writes every file (raw texts override JSON of the same key) and returns the folder.
    const std::filesystem::path& Write();

    std::map<std::string, nlohmann::json> Files;
    std::map<std::string, std::string> RawFiles; // written as given, for malformed JSON
    std::filesystem::path Folder;                // unique per fixture, removed on destruction
};
