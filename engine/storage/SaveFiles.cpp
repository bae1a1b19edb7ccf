#include "engine/storage/SaveFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/JsonText.h"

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
    FileLock lock(*path, m_LockPatience, &m_WriterStuck);
    if (lock.Busy()) {
        Log::Error("The save file " + path->string() + " was not written; it is kept for the next save");
        return false;
    }
    return AtomicFile::Write(*path, text);
}

SaveFiles::ReadResult SaveFiles::Read(std::string_view name) const {
    auto path = PathOf(name);
    if (!path) return {};
    // Writes replace the file by a rename, so it reads whole without the lock.
    AtomicFile::ReadResult file = AtomicFile::ReadPlain(*path);
    if (file.status == AtomicFile::ReadStatus::Missing) return {};
    if (file.status == AtomicFile::ReadStatus::Refused) {
        Log::Error("The save file " + path->string() + " " + file.problem +
                   "; it is left alone and the game starts with a fresh record");
        return {ReadStatus::Refused, {}};
    }
    // Every saved file holds one record, that is, one JSON object.
    if (JsonText::Parse(file.text).is_object()) return {ReadStatus::Loaded, std::move(file.text)};
    return {SetAsideDamaged(name, file.text, "it is not a JSON object"), {}};
}

SaveFiles::ReadStatus SaveFiles::SetAsideDamaged(std::string_view name, std::string_view text,
                                                 const std::string& problem) const {
    const fs::path path = m_Folder / std::string(name);
    // Under the lock, and only while the file still holds the damaged text: a file another process has
    // just replaced is not the one to move.
    FileLock lock(path, m_LockPatience, &m_WriterStuck);
    std::optional<fs::path> aside;
    if (!lock.Busy() && AtomicFile::Read(path) == text) aside = AtomicFile::SetAside(path);
    Log::Error("The save file " + path.string() + " is damaged (" + problem + ")" +
               (aside ? "; kept as " + aside->string() : std::string()) + ". Starting with a fresh record");
    return ReadStatus::Damaged;
}
