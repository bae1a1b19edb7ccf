#pragma once
// The save-file package: named records kept as compact JSON text in the data folder, one file per name.
// Writes are atomic and locked against other game processes; a file that cannot be parsed, or whose fields
// hold the wrong kind of value, is set aside (kept, with a timestamp in its name), logged as an error, and
// reported as damaged so the caller starts with a fresh record. A damaged file is never overwritten, and
// nor is a path that holds no readable plain file: that is reported and left alone.
#include "engine/storage/FileLock.h"
#include "engine/storage/JsonFields.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveFiles {
public:
    enum class ReadStatus {
        Missing, // no file of that name
        Damaged, // a file was there but could not be read as JSON; it has been set aside
        Refused, // the path holds no readable plain file of a sane size; it is left alone (logged)
        Loaded,  // `text` holds the file's JSON
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text; // the stored JSON text when Loaded
    };

    // `lockPatience`: how long a write waits for another game process (see FileLock).
    explicit SaveFiles(std::filesystem::path folder,
                       std::chrono::milliseconds lockPatience = FileLock::DefaultPatience)
        : m_Folder(std::move(folder)), m_LockPatience(lockPatience) {}

    // A name is a plain file name: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidName(std::string_view name);

    bool Exists(std::string_view name) const;
    // Replaces the file `name` with `text`. Returns false (logged) when refused or failed.
    bool Write(std::string_view name, std::string_view text) const;
    ReadResult Read(std::string_view name) const;

    template <JsonRecord T> bool Save(std::string_view name, const T& record) const {
        return Write(name, JsonFields::ToText(record));
    }
    // Reads the stored fields into `record` (see JsonFields::FromJson); returns the file's status. A field
    // of the wrong kind makes the file Damaged (set aside) and leaves `record` as it was: reading it as a
    // default would lose the player's value at the next save.
    template <JsonRecord T> ReadStatus Load(std::string_view name, T& record) const {
        ReadResult result = Read(name);
        if (result.status != ReadStatus::Loaded) return result.status;
        std::string problem;
        if (!JsonFields::FromText(result.text, record, &problem))
            return SetAsideDamaged(name, result.text, problem);
        return ReadStatus::Loaded;
    }

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;
    // Moves the file aside while it still holds `text` (and no other process is writing it) and logs why;
    // returns Damaged.
    ReadStatus SetAsideDamaged(std::string_view name, std::string_view text,
                               const std::string& problem) const;

    std::filesystem::path m_Folder;           // the data folder
    std::chrono::milliseconds m_LockPatience; // how long a write waits for another process
    mutable bool m_WriterStuck = false;       // the last wait for another process ran out
};
