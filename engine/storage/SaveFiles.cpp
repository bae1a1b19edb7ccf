/*
 * Maps record names to files in the data folder and moves whole texts in and out of them. Reads
 * and writes first turn the name into a path, which refuses bad names, then hold that file's lock
 * for the rest of the call. A read also checks that the text is a JSON object, so a Loaded result
 * can go straight to the field reader.
 */
#include "engine/storage/SaveFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLock.h"

namespace fs = std::filesystem;

bool SaveFiles::IsValidName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".." as well as the hidden lock files; path
    // separators fail the character test below.
    if (name.empty() || name.front() == '.' || name.size() > 128) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-' || c == '.';
        if (!plain) return false;
    }
    return true;
}

std::optional<fs::path> SaveFiles::PathOf(std::string_view name) const {
    // Names come from game code, but a name must never reach outside the data folder.
    if (!IsValidName(name)) {
        Log::Error("Refused save file name \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return m_Folder / std::string(name);
}

bool SaveFiles::Exists(std::string_view name) const {
    auto path = PathOf(name);
    std::error_code error;
    return path && fs::exists(*path, error);
}

bool SaveFiles::Write(std::string_view name, std::string_view text) const {
    auto path = PathOf(name);
    if (!path) return false;
    FileLock lock(*path);
    return AtomicFile::Write(*path, text);
}

SaveFiles::ReadResult SaveFiles::Read(std::string_view name) const {
    auto path = PathOf(name);
    // A refused name reads as Missing, the default status.
    if (!path) return {};
    FileLock lock(*path);
    std::error_code error;
    if (!fs::exists(*path, error)) return {};
    auto text = AtomicFile::Read(*path);
    // Every saved file holds one record, that is, one JSON object.
    if (text && nlohmann::json::parse(*text, nullptr, false).is_object())
        return {ReadStatus::Loaded, std::move(*text)};

    // Unreadable files end up here too. The lock is still held, so no other writer that takes it
    // can replace the file before it is moved.
    auto aside = AtomicFile::SetAside(*path);
    Log::Error("The save file " + path->string() + " is damaged" +
               (aside ? "; kept as " + aside->string() : std::string()) + ". Starting with a fresh record");
    return {ReadStatus::Damaged, {}};
}
