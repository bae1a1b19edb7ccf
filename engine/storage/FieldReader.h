#pragma once
// Reads one JSON object of a designer file field by field. Every error names the file, the owner (the
// asset or what the file is) and the field path; fields nobody asked for are rejected by Finish().
//
// One rule per value type: the Read overloads below. A folder above the engine adds a rule for a type
// of its own by declaring, beside the type and in its namespace,
//     void ReadValue(const FieldReader&, const nlohmann::json& value, const std::string& path, T& out);
// which Read finds by argument-dependent lookup.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h" // Vector2 too

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Where the fields being read come from, for messages.
struct AssetSource {
    std::string File;  // the file
    std::string Owner; // what it holds, e.g. "car 'F1Car'"; may be empty
};

// Allowed values of a number: either bound may be left open.
struct Range {
    std::optional<double> Min;
    std::optional<double> Max;

    static Range AtLeast(double min) { return {min, std::nullopt}; }
    static Range AtMost(double max) { return {std::nullopt, max}; }
    static Range Between(double min, double max) { return {min, max}; }
};

class FieldReader {
public:
    // `object` must be a JSON object (else an error at `path`); both arguments must outlive the reader.
    FieldReader(const nlohmann::json& object, const AssetSource& source, std::string path = {});

    bool Has(const std::string& key) const;
    // A required field: an error when it is left out or has the wrong type.
    template <class T> void Required(const std::string& key, T& out) { Read(Take(key), Path(key), out); }
    // A required number that must also lie in `range`.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Required(const std::string& key, T& out, const Range& range) {
        Required(key, out);
        CheckRange(Path(key), static_cast<double>(out), range);
    }
    // A field with a default: `out` keeps its value when the field is left out.
    template <class T> void Optional(const std::string& key, T& out) {
        if (Has(key)) Required(key, out);
    }
    // A point, or a list of numbers, whose every component must lie in `range`.
    void Required(const std::string& key, Vector3& out, const Range& range);
    void Required(const std::string& key, std::vector<float>& out, const Range& range);
    template <class T> void Optional(const std::string& key, T& out, const Range& range) {
        if (Has(key)) Required(key, out, range);
    }
    FieldReader Object(const std::string& key); // a required nested object
    // An optional nested object: `read` gets its reader, then its unknown fields are rejected.
    template <class F> void OptionalObject(const std::string& key, F&& read) {
        if (!Has(key)) return;
        FieldReader inner = Object(key);
        read(inner);
        inner.Finish();
    }
    std::vector<FieldReader> Objects(const std::string& key); // a required list of objects
    const nlohmann::json& Take(const std::string& key);       // the raw value; marks the field as read
    // The names of the object's fields, in file order (for objects keyed by name).
    std::vector<std::string> Keys() const;

    std::string Path(const std::string& key) const; // the field's full path, e.g. "CarConfig.GearsRatio"
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    [[noreturn]] void FailAt(const std::string& path, const std::string& problem) const;
    [[noreturn]] void FailAsset(const std::string& problem) const; // a problem of the whole object
    // Rejects the first field of the object that was never read.
    void Finish() const;

    // Conversions of one value; `path` names it in errors.
    void Read(const nlohmann::json& value, const std::string& path, float& out) const;
    void Read(const nlohmann::json& value, const std::string& path, int& out) const;
    void Read(const nlohmann::json& value, const std::string& path, unsigned& out) const;
    void Read(const nlohmann::json& value, const std::string& path, std::uint8_t& out) const;
    void Read(const nlohmann::json& value, const std::string& path, bool& out) const;
    void Read(const nlohmann::json& value, const std::string& path, std::string& out) const;
    void Read(const nlohmann::json& value, const std::string& path, Color& out) const; // [r, g, b(, a)], 0..1
    void Read(const nlohmann::json& value, const std::string& path, Vector2& out) const; // [x, y]
    void Read(const nlohmann::json& value, const std::string& path, Vector3& out) const; // [x, y, z]
    // Keys [time, value] (tangents follow the neighbours) or [time, value, inTangent, outTangent].
    void Read(const nlohmann::json& value, const std::string& path, AnimationCurve& out) const;
    void Read(const nlohmann::json& value, const std::string& path,
              std::map<std::string, std::string>& out) const;
    template <class T>
    void Read(const nlohmann::json& value, const std::string& path, std::vector<T>& out) const {
        std::size_t count = ListSize(value, path);
        out.clear();
        for (std::size_t i = 0; i < count; ++i) {
            T element{};
            Read(Element(value, i), ElementPath(path, i), element);
            out.push_back(std::move(element));
        }
    }
    // A type of a higher folder: its ReadValue rule (see the top of this file).
    template <class T> void Read(const nlohmann::json& value, const std::string& path, T& out) const {
        ReadValue(*this, value, path, out);
    }

    // A name out of a fixed set, e.g. an enumerator: an error lists the names allowed.
    template <class E>
    void ReadName(const nlohmann::json& value, const std::string& path, E& out,
                  std::initializer_list<std::pair<const char*, E>> names) const {
        std::string name;
        Read(value, path, name);
        for (const auto& [allowed, meaning] : names)
            if (name == allowed) {
                out = meaning;
                return;
            }
        std::vector<std::string_view> allowedNames;
        for (const auto& entry : names)
            allowedNames.emplace_back(entry.first);
        FailNotOneOf(path, name, allowedNames);
    }
    // "must be "A", "B" or "C", not "D"": a name that is none of `allowed`.
    [[noreturn]] void FailNotOneOf(const std::string& path, std::string_view name,
                                   std::span<const std::string_view> allowed) const;

    const AssetSource& Source() const { return *m_Source; }
    static std::string ElementPath(const std::string& path, std::size_t index);
    // An integer of the given range; `path` names it in errors.
    long long Integer(const nlohmann::json& value, const std::string& path, long long min,
                      long long max) const;

private:
    std::size_t ListSize(const nlohmann::json& value, const std::string& path) const;
    static const nlohmann::json& Element(const nlohmann::json& list, std::size_t index);
    float Number(const nlohmann::json& value, const std::string& path) const;
    void CheckRange(const std::string& path, double value, const Range& range) const;

    const nlohmann::json* m_Object;
    const AssetSource* m_Source;
    std::string m_Path;           // path of this object inside the file; empty at the top
    std::set<std::string> m_Read; // fields taken so far
};
