#pragma once
// The persistent key/value preference store: 32-bit ints, 32-bit floats and strings under string keys,
// kept in "Preferences.json" of the data folder. Reads come from memory. Every change is written at once:
// under a lock shared with other game processes the file is read again, the changes applied and the
// whole file replaced atomically, so two processes sharing a folder keep each other's keys. An entry the
// store cannot read (a bool, a list, a number out of range) is kept as it was stored.
#include "engine/storage/FileLock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

class PreferenceStore {
public:
    static constexpr const char* FileName = "Preferences.json";

    // Loads the store of `folder` (which must exist). A damaged file is set aside and the store starts empty;
    // a path that holds no readable plain file is reported and left alone, and the store starts empty.
    // `lockPatience`: how long a write waits for another game process (see FileLock).
    explicit PreferenceStore(std::filesystem::path folder,
                             std::chrono::milliseconds lockPatience = FileLock::DefaultPatience);

    // A read whose key is absent, or holds another kind of value, returns the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each write returns false, logged, when it could not be stored. The change then holds in memory and is
    // written with the next write that succeeds, so an option chosen while the file is busy is not lost.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value); // refuses NaN and infinities, which JSON cannot hold
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Reads the file again, taking in changes made by other processes.
    void Reload();

    const std::filesystem::path& FilePath() const { return m_Path; }

    using Json = nlohmann::ordered_json;
    // The entries of a preferences file's text, none when it is not one JSON object (the file's reader,
    // apart from the file itself).
    static std::optional<Json> ParseDocument(std::string_view text);

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;
    using Change = std::optional<Value>; // none deletes the key

    // The file's document: empty when there is none, `fallback` when it is damaged (set aside first when
    // `mayMoveAside`); none when the path holds something that is not a readable plain file (logged).
    std::optional<Json> ReadDocument(const Json& fallback, bool mayMoveAside) const;
    // Applies one change, with any earlier ones not yet stored, to the file and writes it.
    bool Commit(std::string_view key, Change change);
    void SetDocument(Json document);
    template <class T> T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path m_Path;             // the preferences file
    std::chrono::milliseconds m_LockPatience; // how long a write waits for another process
    bool m_WriterStuck = false;               // the last wait for another process ran out
    Json m_Document = Json::object();         // the file as last read or written, with pending changes
    Entries m_Entries;                        // the readable entries of m_Document
    std::map<std::string, Change, std::less<>> m_Pending; // changes not yet in the file
};
