/*
 * Pulls typed values out of one JSON object and remembers which keys were asked for. Callers reach
 * a value through Take, which records the key, and the Read overloads then check its JSON type and
 * range before converting. Nested objects get readers of their own that carry a longer path, so an
 * error deep in the file still names its full place. Failures end in a thrown LayoutError, and
 * Finish belongs after the last field has been taken.
 */
#include "engine/ui/LayoutFieldReader.h"

#include <cmath>
#include <limits>

namespace {
// Integers are tested first because the library counts them as numbers too.
std::string Describe(const nlohmann::json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "a boolean";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}
std::string Expected(const std::string& what, const nlohmann::json& got) {
    return "expected " + what + ", got " + Describe(got);
}
} // namespace

LayoutFieldReader::LayoutFieldReader(const nlohmann::json& object, const LayoutSource& source,
                                     std::string path)
    : m_Object(&object), m_Source(&source), m_Path(std::move(path)) {
    // An empty path means the top object, so the message leaves out the field part.
    if (!object.is_object()) {
        if (m_Path.empty()) FailAsset(Expected("an object", object));
        FailAt(m_Path, Expected("an object", object));
    }
}

bool LayoutFieldReader::Has(const std::string& key) const {
    return m_Object->contains(key);
}

// The key counts as read even if its value later turns out to have the wrong type. The reference
// points into the caller's JSON, which must stay alive.
const nlohmann::json& LayoutFieldReader::Take(const std::string& key) {
    auto found = m_Object->find(key);
    if (found == m_Object->end()) Fail(key, "required but left out");
    m_Read.insert(key);
    return *found;
}

LayoutFieldReader LayoutFieldReader::Object(const std::string& key) {
    return LayoutFieldReader(Take(key), *m_Source, Path(key));
}

// Taking the list marks just the list's own key. Unknown fields inside an element are found by
// calling Finish on that element's reader.
std::vector<LayoutFieldReader> LayoutFieldReader::Objects(const std::string& key) {
    const nlohmann::json& list = Take(key);
    if (!list.is_array()) Fail(key, Expected("a list", list));
    std::vector<LayoutFieldReader> readers;
    for (std::size_t i = 0; i < list.size(); ++i)
        readers.emplace_back(list[i], *m_Source, ElementPath(Path(key), i));
    return readers;
}

std::string LayoutFieldReader::Path(const std::string& key) const {
    return m_Path.empty() ? key : m_Path + "." + key;
}

// Indexes count from zero: the third element of "rows" is "rows[2]".
std::string LayoutFieldReader::ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void LayoutFieldReader::Fail(const std::string& key, const std::string& problem) const {
    FailAt(Path(key), problem);
}

void LayoutFieldReader::FailAt(const std::string& path, const std::string& problem) const {
    throw LayoutError(m_Source->File + ": " + m_Source->Owner + ": field '" + path + "': " + problem);
}

void LayoutFieldReader::FailAsset(const std::string& problem) const {
    throw LayoutError(m_Source->File + ": " + m_Source->Owner + ": " + problem);
}

// Throws at the first key that was not taken, so optional fields must have been asked for before
// this runs.
void LayoutFieldReader::Finish() const {
    for (const auto& [key, value] : m_Object->items())
        if (!m_Read.contains(key)) Fail(key, "unknown field (misspelt, or not part of this widget)");
}

void LayoutFieldReader::Read(const nlohmann::json& value, const std::string& path, float& out) const {
    if (!value.is_number()) FailAt(path, Expected("a number", value));
    const double v = value.get<double>();
    // The range is checked as a double, before narrowing: 1e39 fits a double but no float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) FailAt(path, "out of range");
    out = static_cast<float>(v);
}

void LayoutFieldReader::Read(const nlohmann::json& value, const std::string& path, int& out) const {
    // A whole number written as 2.0 is stored as floating point and is refused here.
    if (!value.is_number_integer()) FailAt(path, Expected("an integer", value));
    const long long v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        FailAt(path, "out of range");
    out = static_cast<int>(v);
}

void LayoutFieldReader::Read(const nlohmann::json& value, const std::string& path, bool& out) const {
    if (!value.is_boolean()) FailAt(path, Expected("true or false", value));
    out = value.get<bool>();
}

void LayoutFieldReader::Read(const nlohmann::json& value, const std::string& path, std::string& out) const {
    if (!value.is_string()) FailAt(path, Expected("a string", value));
    out = value.get<std::string>();
}
