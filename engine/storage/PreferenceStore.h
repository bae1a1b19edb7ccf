#pragma once
// The persistent key/value preference store: 32-bit ints, 32-bit floats and strings under string keys,
// kept in "Preferences.json" of the data folder. Reads come from memory. Every change is written at once:
// under a lock shared with other game processes the file is read again, the one change applied and the
// whole file replaced atomically, so two processes sharing a folder keep each other's keys.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

class PreferenceStore {
public:
    static constexpr const char* FileName = "Preferences.json";

    // Loads the store of `folder` (which must exist). A damaged file is set aside and the store starts empty.
    explicit PreferenceStore(std::filesystem::path folder);

    // A read whose key is absent, or holds another kind of value, returns the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each write returns false, logged, when it could not be stored; the value in memory is then unchanged.
    bool SetInt(std::string_view key, int32_t value);
    bool SetFloat(std::string_view key, float value); // refuses NaN and infinities, which JSON cannot hold
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);

    // Reads the file again, taking in changes made by other processes.
    void Reload();

    const std::filesystem::path& FilePath() const { return m_Path; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // Applies one change (a value, or none to delete) to the file's current content and writes it.
    bool Commit(std::string_view key, const Value* value);
    // The file's entries; when it is damaged it is set aside and `fallback` is returned.
    Entries ReadFile(const Entries& fallback) const;
    template <class T> T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path m_Path; // the preferences file
    Entries m_Entries;            // the store as last read or written
};
