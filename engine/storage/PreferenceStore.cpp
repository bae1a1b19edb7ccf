/*
 * Keeps an in-memory map of typed values in step with one JSON object on disk. Reads look only at
 * the map. Every change goes through one commit, which locks, rereads the file, merges the change,
 * writes the result and only then replaces the map. The map is therefore a copy from the last load
 * or successful commit, and another process's changes show up here after a reload or the next
 * successful change.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileLock.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Accepts strings, floats and integers that fit 32 bits; booleans, null, arrays and objects give
// false and leave `out` alone.
bool ToValue(const Json& json, std::variant<int32_t, float, std::string>& out) {
    if (json.is_string()) {
        out = json.get<std::string>();
    } else if (json.is_number_integer()) {
        auto wide = json.get<int64_t>();
        // Huge unsigned numbers wrap in the conversion to int64_t, so they are checked unwrapped:
        // 18446744073709551615 would become -1 and pass the range test below.
        if (json.is_number_unsigned() && json.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
            return false;
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(wide);
    } else if (json.is_number_float()) {
        out = static_cast<float>(json.get<double>());
    } else {
        return false;
    }
    return true;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder) : m_Path(std::move(folder) / FileName) {
    Reload();
}

void PreferenceStore::Reload() {
    // The read needs the lock too, because it may set a damaged file aside.
    FileLock lock(m_Path);
    m_Entries = ReadFile({});
}

PreferenceStore::Entries PreferenceStore::ReadFile(const Entries& fallback) const {
    std::error_code error;
    // A missing file means an empty store, not the fallback, so old keys in memory do not come
    // back with the next commit.
    if (!std::filesystem::exists(m_Path, error)) return {};
    auto text = AtomicFile::Read(m_Path);
    // An unreadable file becomes a discarded value and so takes the same path as bad JSON or a
    // root that is not an object.
    Json json = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
    if (!json.is_object()) {
        auto aside = AtomicFile::SetAside(m_Path);
        Log::Error("The preferences file " + m_Path.string() + " is damaged" +
                   (aside ? "; kept as " + aside->string() : std::string()) +
                   ". Starting from the values in memory");
        return fallback;
    }
    Entries entries;
    for (const auto& [key, item] : json.items()) {
        Value value;
        if (ToValue(item, value)) entries.emplace(key, std::move(value));
    }
    return entries;
}

bool PreferenceStore::Commit(std::string_view key, const Value* value) {
    FileLock lock(m_Path);
    // With the map as fallback, a file damaged while the game runs is rewritten from memory plus
    // this change.
    Entries merged = ReadFile(m_Entries);
    if (value)
        merged.insert_or_assign(std::string(key), *value);
    else
        merged.erase(std::string(key));

    Json json = Json::object();
    for (const auto& [name, item] : merged)
        std::visit([&json, &name](const auto& v) { json[name] = v; }, item);
    if (!AtomicFile::Write(m_Path, json.dump(-1, ' ', false, Json::error_handler_t::replace))) {
        Log::Error("Preference \"" + std::string(key) + "\" was not saved");
        return false;
    }
    m_Entries = std::move(merged);
    return true;
}

// The kinds must match exactly: an entry stored as the int 3 and read with GetFloat gives the
// default, not 3.0.
template <class T> T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) return defaultValue;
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
    Value v = value;
    return Commit(key, &v);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Preference \"" + std::string(key) + "\" refused: not a finite number");
        return false;
    }
    Value v = value;
    return Commit(key, &v);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Value v = std::string(value);
    return Commit(key, &v);
}

bool PreferenceStore::DeleteKey(std::string_view key) {
    return Commit(key, nullptr);
}
