/*
 * Keeps the preferences as one JSON document, with a typed map beside it that serves the reads. A
 * change goes through Commit, which notes it as pending, takes the file lock, reads the file
 * again, replays the pending changes on it and replaces the file. SetDocument swaps the document
 * and rebuilds the map together, so the two agree. After a failed write the pending changes stay,
 * and both Reload and the next Commit replay them.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

#include <cmath>
#include <limits>

namespace {

using Json = PreferenceStore::Json;

// The stored value as one of the store's three kinds; false for anything else, which is then kept as text.
bool ToValue(const Json& json, std::variant<int32_t, float, std::string>& out) {
    if (json.is_string()) {
        out = json.get<std::string>();
    } else if (json.is_number_unsigned()) {
        if (json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(json.get<uint64_t>());
    } else if (json.is_number_integer()) {
        auto wide = json.get<int64_t>();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(wide);
    } else if (json.is_number_float()) {
        auto value = static_cast<float>(json.get<double>());
        // Catches a double too large for a float, such as 1e300, which becomes infinity in the
        // cast.
        if (!std::isfinite(value)) return false;
        out = value;
    } else {
        return false;
    }
    return true;
}

template <class Change> void Apply(Json& document, const std::string& key, const Change& change) {
    if (!change) {
        document.erase(key);
        return;
    }
    // Stores the held alternative as its own JSON kind, so a float 1 is written as 1.0 and reads
    // back as a float.
    std::visit([&](const auto& v) { document[key] = v; }, *change);
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder, std::chrono::milliseconds lockPatience)
    : m_Path(std::move(folder) / FileName), m_LockPatience(lockPatience) {
    Reload();
}

std::optional<Json> PreferenceStore::ParseDocument(std::string_view text) {
    Json json = JsonText::Parse<Json>(text);
    if (!json.is_object()) return std::nullopt;
    return json;
}

void PreferenceStore::Reload() {
    // When the wait runs out the file is still read, but a damaged one is not moved, as another
    // process may be replacing it.
    FileLock lock(m_Path, m_LockPatience, &m_WriterStuck);
    std::optional<Json> document = ReadDocument(Json::object(), !lock.Busy());
    Json loaded = document ? std::move(*document) : Json::object();
    // Replayed on top of the file, or a reload would drop changes that were never saved.
    for (const auto& [key, change] : m_Pending)
        Apply(loaded, key, change);
    SetDocument(std::move(loaded));
}

std::optional<Json> PreferenceStore::ReadDocument(const Json& fallback, bool mayMoveAside) const {
    AtomicFile::ReadResult file = AtomicFile::ReadPlain(m_Path);
    if (file.status == AtomicFile::ReadStatus::Missing) return Json::object();
    if (file.status == AtomicFile::ReadStatus::Refused) {
        Log::Error("The preferences file " + m_Path.string() + " " + file.problem +
                   "; it is left alone and the game goes on without it");
        return std::nullopt;
    }
    if (std::optional<Json> document = ParseDocument(file.text)) return document;
    auto aside = mayMoveAside ? AtomicFile::SetAside(m_Path) : std::nullopt;
    Log::Error("The preferences file " + m_Path.string() + " is damaged" +
               (aside ? "; kept as " + aside->string() : std::string()) +
               ". Starting from the values in memory");
    // Commit passes the document in memory, so its write restores those values; Reload passes an
    // empty object.
    return fallback;
}

void PreferenceStore::SetDocument(Json document) {
    m_Entries.clear();
    for (const auto& [key, item] : document.items()) {
        Value value;
        // An entry of another kind is left out of the map, so HasKey is false for it, but it stays
        // in the document.
        if (ToValue(item, value)) m_Entries.emplace(key, std::move(value));
    }
    m_Document = std::move(document);
}

bool PreferenceStore::Commit(std::string_view key, Change change) {
    const std::string name(key);
    // Noted before the lock is tried, so a failure cannot lose it. A later change to the same key
    // replaces the earlier one: a set followed by a delete leaves only the delete.
    m_Pending.insert_or_assign(name, change);
    bool saved = false;
    {
        // Held from the read through the write, so no other process using the lock can save in
        // between and have its keys overwritten.
        FileLock lock(m_Path, m_LockPatience, &m_WriterStuck);
        std::optional<Json> document = lock.Busy() ? std::nullopt : ReadDocument(m_Document, true);
        if (document) {
            for (const auto& [pendingKey, pending] : m_Pending)
                Apply(*document, pendingKey, pending);
            saved = AtomicFile::Write(m_Path, document->dump(-1, ' ', false, Json::error_handler_t::replace));
            if (saved) {
                m_Pending.clear();
                SetDocument(std::move(*document));
            }
        }
    }
    if (!saved) {
        // Kept in memory, and in m_Pending for the next write.
        Json document = m_Document;
        // Only this change is needed, because m_Document already includes the earlier pending
        // ones.
        Apply(document, name, change);
        SetDocument(std::move(document));
        Log::Error("Preference \"" + name + "\" was not saved; it is kept for the next save");
    }
    return saved;
}

template <class T> T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) return defaultValue;
    // Null when the entry holds another kind. Nothing is converted, so GetFloat on a stored int 2
    // returns the default.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
    return Get(key, defaultValue);
}
float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}
bool PreferenceStore::HasKey(std::string_view key) const {
    return m_Entries.find(key) != m_Entries.end();
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
    return Commit(key, Value(value));
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // Checked before Commit, so the value reaches neither memory nor the pending changes.
    if (!std::isfinite(value)) {
        Log::Error("Preference \"" + std::string(key) + "\" refused: not a finite number");
        return false;
    }
    return Commit(key, Value(value));
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    return Commit(key, Value(std::string(value)));
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return Commit(key, std::nullopt);
}
