#pragma once
// The save-file package: named records kept as compact JSON text in the data folder, one file per name.
// Writes are atomic and locked against other game processes; a file that cannot be read or parsed is set
// aside (kept, with a timestamp in its name), logged as an error, and reported as damaged so the caller
// starts with a fresh record. A damaged file is never overwritten.
#include "engine/storage/JsonFields.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveFiles {
public:
    enum class ReadStatus {
        Missing, // no file of that name
        Damaged, // a file was there but could not be read as JSON; it has been set aside
        Loaded,  // `text` holds the file's JSON
    };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string text; // the stored JSON text when Loaded
    };

    explicit SaveFiles(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    // A name is a plain file name: letters, digits, '_', '-' and '.', not starting with '.'.
    static bool IsValidName(std::string_view name);

    bool Exists(std::string_view name) const;
    // Replaces the file `name` with `text`. Returns false (logged) when refused or failed.
    bool Write(std::string_view name, std::string_view text) const;
    ReadResult Read(std::string_view name) const;

    template <JsonRecord T> bool Save(std::string_view name, const T& record) const {
        return Write(name, JsonFields::ToText(record));
    }
    // Reads the stored fields into `record` (see JsonFields::FromJson); returns the file's status.
    template <JsonRecord T> ReadStatus Load(std::string_view name, T& record) const {
        ReadResult result = Read(name);
        if (result.status == ReadStatus::Loaded) JsonFields::FromText(result.text, record);
        return result.status;
    }

    const std::filesystem::path& Folder() const { return m_Folder; }

private:
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    std::filesystem::path m_Folder; // the data folder
};
