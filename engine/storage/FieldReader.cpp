/*
 * Converts the fields of one JSON object into C++ values and throws AssetError at the first that
 * does not fit. A field is looked up and recorded in m_Read by Take, then converted by the Read
 * overload for its type, where Number, Integer and ListSize do the shared checks. Problems end in
 * FailAsset, which builds the message and throws. Finish compares the object with m_Read, so it
 * must come after the last field has been taken. The document and the source are borrowed, not
 * copied.
 */
#include "engine/storage/FieldReader.h"

#include "engine/storage/AssetError.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>

namespace {
std::string Describe(const nlohmann::json& value) {
    // Integers count as numbers too, so they are tested first: 3 is "an integer", 3.0 is "a
    // number".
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

FieldReader::FieldReader(const nlohmann::json& object, const AssetSource& source, std::string path)
    : m_Object(&object), m_Source(&source), m_Path(std::move(path)) {
    if (!object.is_object()) {
        if (m_Path.empty()) FailAsset(Expected("an object", object));
        FailAt(m_Path, Expected("an object", object));
    }
}

bool FieldReader::Has(const std::string& key) const {
    return m_Object->contains(key);
}

// Marks the field before its value is converted. Has does not mark, so a field that was only
// tested for still counts as unknown in Finish. The reference points into the document.
const nlohmann::json& FieldReader::Take(const std::string& key) {
    auto found = m_Object->find(key);
    if (found == m_Object->end()) Fail(key, "required but left out");
    m_Read.insert(key);
    return *found;
}

// The new reader keeps its own m_Read: taking `key` satisfies this object's Finish, but unknown
// fields inside the nested object show up only when Finish is called on the returned reader.
FieldReader FieldReader::Object(const std::string& key) {
    return FieldReader(Take(key), *m_Source, Path(key));
}

// An element that is not an object fails in the constructor under its own path, such as "Cars[1]".
// An empty list gives no readers.
std::vector<FieldReader> FieldReader::Objects(const std::string& key) {
    const nlohmann::json& list = Take(key);
    std::size_t count = ListSize(list, Path(key));
    std::vector<FieldReader> readers;
    for (std::size_t i = 0; i < count; ++i)
        readers.emplace_back(list[i], *m_Source, ElementPath(Path(key), i));
    return readers;
}

std::string FieldReader::Path(const std::string& key) const {
    return m_Path.empty() ? key : m_Path + "." + key;
}

std::string FieldReader::ElementPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void FieldReader::Fail(const std::string& key, const std::string& problem) const {
    FailAt(Path(key), problem);
}

void FieldReader::FailAt(const std::string& path, const std::string& problem) const {
    FailAsset("field '" + path + "': " + problem);
}

// Builds, for instance, "a.json: car 'F1Car': field 'Gears': expected a list, got null"; an empty
// owner is dropped together with its colon.
void FieldReader::FailAsset(const std::string& problem) const {
    std::string owner = m_Source->Owner.empty() ? std::string() : m_Source->Owner + ": ";
    throw AssetError(m_Source->File + ": " + owner + problem);
}

void FieldReader::FailNotOneOf(const std::string& path, std::string_view name,
                               std::span<const std::string_view> allowed) const {
    // Appended piece by piece: GCC 12 wrongly reports `"\"" + string` as an overlapping copy (-Wrestrict).
    std::string problem = "must be ";
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        if (i > 0) problem += i + 1 == allowed.size() ? " or " : ", ";
        problem += '"';
        problem += allowed[i];
        problem += '"';
    }
    problem += ", not \"";
    problem += name;
    problem += '"';
    FailAt(path, problem);
}

// A value equal to a bound passes. The stream prints 0.5 as "0.5", where std::to_string would give
// "0.500000".
void FieldReader::CheckRange(const std::string& path, double value, const Range& range) const {
    auto text = [](double number) {
        std::ostringstream out;
        out << number;
        return out.str();
    };
    bool tooLow = range.Min && value < *range.Min;
    bool tooHigh = range.Max && value > *range.Max;
    if (!tooLow && !tooHigh) return;
    const std::string given = ", not " + text(value);
    if (range.Min && range.Max)
        FailAt(path, "must be between " + text(*range.Min) + " and " + text(*range.Max) + given);
    if (range.Min) FailAt(path, "must be at least " + text(*range.Min) + given);
    FailAt(path, "must be at most " + text(*range.Max) + given);
}

void FieldReader::Required(const std::string& key, Vector3& out, const Range& range) {
    // Converts first, then checks: `out` already holds the new value when a component is found out
    // of range. A bad y is reported under index 1, such as "Offset[1]".
    Required(key, out);
    const float components[] = {out.x, out.y, out.z};
    for (std::size_t i = 0; i < 3; ++i)
        CheckRange(ElementPath(Path(key), i), components[i], range);
}

void FieldReader::Required(const std::string& key, std::vector<float>& out, const Range& range) {
    Required(key, out);
    for (std::size_t i = 0; i < out.size(); ++i)
        CheckRange(ElementPath(Path(key), i), out[i], range);
}

void FieldReader::Finish() const {
    for (const auto& [key, value] : m_Object->items())
        if (!m_Read.contains(key)) Fail(key, "unknown field (misspelt, or not part of this asset)");
}

std::size_t FieldReader::ListSize(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_array()) FailAt(path, Expected("a list", value));
    return value.size();
}

// Lives here because the header sees nlohmann::json as a forward declaration only, so its vector
// Read template cannot index the list itself. `index` must be below the size from ListSize.
const nlohmann::json& FieldReader::Element(const nlohmann::json& list, std::size_t index) {
    return list[index];
}

// nlohmann::json keeps object fields sorted by name, so that is the order returned, whatever the
// order in the text. Listing a field does not mark it as read.
std::vector<std::string> FieldReader::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_Object->items())
        keys.push_back(key);
    return keys;
}

float FieldReader::Number(const nlohmann::json& value, const std::string& path) const {
    if (!value.is_number()) FailAt(path, Expected("a number", value));
    double number = value.get<double>();
    // Checked as double before narrowing, since converting a double beyond float's range is
    // undefined: 1e39 is refused here.
    if (number > std::numeric_limits<float>::max() || number < -std::numeric_limits<float>::max())
        FailAt(path, "out of range, not " + value.dump());
    return static_cast<float>(number);
}

long long FieldReader::Integer(const nlohmann::json& value, const std::string& path, long long min,
                               long long max) const {
    if (!value.is_number_integer()) FailAt(path, Expected("an integer", value));
    // The parser stores non-negative integers as unsigned 64-bit. 18446744073709551615 would turn
    // into -1 as a long long and slip past `max`, so it is compared unsigned first; the cast
    // relies on `max` not being negative.
    bool tooLarge =
        value.is_number_unsigned() && value.get<unsigned long long>() > static_cast<unsigned long long>(max);
    long long number = tooLarge ? max : value.get<long long>();
    if (tooLarge || number < min || number > max)
        FailAt(path, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", not " +
                         value.dump());
    return number;
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, float& out) const {
    out = Number(value, path);
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, int& out) const {
    out = static_cast<int>(
        Integer(value, path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, unsigned& out) const {
    out = static_cast<unsigned>(Integer(value, path, 0, std::numeric_limits<unsigned>::max()));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, std::uint8_t& out) const {
    out = static_cast<std::uint8_t>(Integer(value, path, 0, 255));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, bool& out) const {
    if (!value.is_boolean()) FailAt(path, Expected("true or false", value));
    out = value.get<bool>();
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, std::string& out) const {
    if (!value.is_string()) FailAt(path, Expected("a string", value));
    out = value.get<std::string>();
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, Color& out) const {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        FailAt(path, Expected("a colour [r, g, b] or [r, g, b, a]", value));
    float c[4] = {0, 0, 0, 1}; // alpha left out: opaque
    for (std::size_t i = 0; i < value.size(); ++i) {
        c[i] = Number(value[i], ElementPath(path, i));
        if (c[i] < 0 || c[i] > 1) FailAt(ElementPath(path, i), "must be between 0 and 1");
    }
    out = Color(c[0], c[1], c[2], c[3]);
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, Vector2& out) const {
    if (!value.is_array() || value.size() != 2) FailAt(path, Expected("a vector [x, y]", value));
    out = Vector2(Number(value[0], ElementPath(path, 0)), Number(value[1], ElementPath(path, 1)));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, Vector3& out) const {
    if (!value.is_array() || value.size() != 3) FailAt(path, Expected("a vector [x, y, z]", value));
    out = Vector3(Number(value[0], ElementPath(path, 0)), Number(value[1], ElementPath(path, 1)),
                  Number(value[2], ElementPath(path, 2)));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path, AnimationCurve& out) const {
    std::size_t count = ListSize(value, path);
    std::vector<Keyframe> keys;
    // Kept apart from the keyframes so that a tangent written as 0 is told from one left out.
    std::vector<bool> givenTangents;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& key = value[i];
        std::string keyPath = ElementPath(path, i);
        if (!key.is_array() || (key.size() != 2 && key.size() != 4))
            FailAt(keyPath, Expected("a key [time, value] or [time, value, inTangent, outTangent]", key));
        Keyframe frame{Number(key[0], keyPath + "[0]"), Number(key[1], keyPath + "[1]")};
        if (key.size() == 4) {
            frame.inTangent = Number(key[2], keyPath + "[2]");
            frame.outTangent = Number(key[3], keyPath + "[3]");
        }
        // Strictly rising times keep the slope below from dividing by zero. Number has already
        // narrowed them to float, so times that differ only beyond float precision count as equal.
        if (!keys.empty() && frame.time <= keys.back().time)
            FailAt(keyPath, "must come later than the key before it");
        keys.push_back(frame);
        givenTangents.push_back(key.size() == 4);
    }
    // Keys without tangents take the slope between their neighbours, so the curve passes smoothly.
    for (std::size_t i = 0; i < keys.size() && keys.size() > 1; ++i) {
        if (givenTangents[i]) continue;
        // The first and last key stand in for the neighbour they lack. Keys (0, 0), (1, 2), (3, 2)
        // get the slopes 2/1 = 2, 2/3 and 0/2 = 0. A lone key would give 0/0, so the loop skips it
        // and it keeps the tangents Keyframe starts with.
        const Keyframe& before = keys[i == 0 ? 0 : i - 1];
        const Keyframe& after = keys[i + 1 == keys.size() ? i : i + 1];
        float slope = (after.value - before.value) / (after.time - before.time);
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    out = AnimationCurve(std::move(keys));
}

void FieldReader::Read(const nlohmann::json& value, const std::string& path,
                       std::map<std::string, std::string>& out) const {
    if (!value.is_object()) FailAt(path, Expected("an object of texts", value));
    // Earlier entries are dropped, not merged. out[key] creates the entry before its text is
    // checked, so an error leaves `out` partly filled.
    out.clear();
    for (const auto& [key, text] : value.items())
        Read(text, path + "." + key, out[key]);
}
