/*
 * Reads and replaces small files below one root folder. JSON edits run as a read, change and write
 * cycle under the file's lock, while raw bytes rely on atomic replacement alone. Callers give
 * paths relative to the root; ReadUnlocked takes a full path and leaves the locking to its caller.
 */
#include "engine/services/AccountFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLock.h"
#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

bool AccountFolder::Prepare(const fs::path& sub) const {
    std::error_code error;
    fs::create_directories(m_Root / sub, error);
    if (error) {
        Log::Error("Cannot create the account folder " + (m_Root / sub).string() + ": " + error.message());
        return false;
    }
    return true;
}

// A file that does not parse is moved out of the way, so the next update starts from null instead
// of meeting it again.
nlohmann::json AccountFolder::ReadUnlocked(const fs::path& path) const {
    std::error_code error;
    if (!fs::exists(path, error)) return nullptr;
    auto text = AtomicFile::Read(path);
    nlohmann::json json = text ? JsonText::Parse(*text) : nlohmann::json();
    if (json.is_discarded() || !text) {
        AtomicFile::SetAside(path);
        Log::Error("Game services: damaged account file " + path.string() + " set aside");
        return nullptr;
    }
    return json;
}

bool AccountFolder::Update(const fs::path& file, const std::function<bool(nlohmann::json&)>& change) const {
    const fs::path path = m_Root / file;
    if (!Prepare(file.parent_path())) return false;
    // Held from the read to the write; otherwise two processes could start from the same JSON and
    // the later write would lose the earlier change.
    FileLock lock(path);
    if (lock.Busy()) return false; // another game is stuck writing it: this change is given up (logged)
    nlohmann::json json = ReadUnlocked(path);
    // A declined change still returns true, so a caller that needs to know whether anything was
    // written must track it itself.
    if (!change(json)) return true;
    // Invalid UTF-8 in a string is replaced, since a strict dump would throw.
    return AtomicFile::Write(path, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

nlohmann::json AccountFolder::ReadJson(const fs::path& file) const {
    const fs::path path = m_Root / file;
    std::error_code error;
    if (!fs::exists(path, error)) return nullptr;
    FileLock lock(path);
    return ReadUnlocked(path);
}

std::optional<std::string> AccountFolder::ReadBytes(const fs::path& file) const {
    return AtomicFile::Read(m_Root / file);
}

// Takes no lock of its own; SavedGames calls it from inside an Update of its index.
bool AccountFolder::WriteBytes(const fs::path& file, std::string_view bytes) const {
    if (!Prepare(file.parent_path())) return false;
    return AtomicFile::Write(m_Root / file, bytes);
}

void AccountFolder::Remove(const fs::path& file) const {
    std::error_code ignored;
    fs::remove(m_Root / file, ignored);
}
