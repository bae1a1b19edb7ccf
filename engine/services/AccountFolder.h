#pragma once
// The folder that stands for the player's online account: every service file of the game-services
// component lives in it. Files are small JSON documents, each replaced atomically under a lock so two game
// processes (two "devices" on one account) never tear them.
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

class AccountFolder {
public:
    explicit AccountFolder(std::filesystem::path root) : m_Root(std::move(root)) {}

    const std::filesystem::path& Root() const { return m_Root; }
    // Creates the folder (and `sub` below it) when missing; false, logged, when it cannot.
    bool Prepare(const std::filesystem::path& sub = {}) const;

    // Reads `file` (relative to the root) as JSON, lets `change` edit it and writes it back, all under the
    // file's lock. A missing or damaged file reads as null (a damaged one is set aside first). Returns false,
    // logged, when the write failed; `change` returning false skips the write.
    bool Update(const std::filesystem::path& file, const std::function<bool(nlohmann::json&)>& change) const;
    // The JSON of `file`, null when missing or damaged.
    nlohmann::json ReadJson(const std::filesystem::path& file) const;

    // Raw bytes of one file (none when missing); writes are atomic.
    std::optional<std::string> ReadBytes(const std::filesystem::path& file) const;
    bool WriteBytes(const std::filesystem::path& file, std::string_view bytes) const;
    void Remove(const std::filesystem::path& file) const;

private:
    nlohmann::json ReadUnlocked(const std::filesystem::path& path) const;

    std::filesystem::path m_Root; // the account's folder
};
