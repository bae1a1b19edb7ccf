#pragma once
// Turns records into JSON and back through a list of their public fields, kept in declaration order.
// A record opts in with a static function listing (name, member pointer) pairs:
//
//     struct MapData {
//         int32_t highscore = 0;
//         bool unlocked = false;
//         static constexpr auto Fields() {
//             return std::tuple{JsonField{"highscore", &MapData::highscore}, JsonField{"unlocked",
//             &MapData::unlocked}};
//         }
//     };
//
// Reading keeps what the text does not say: a missing field keeps its current value, and a list of
// records is read by position, overwriting the entries already there and appending the rest, so a record
// written by an older build (with fewer entries) reads with the new entries at their defaults. A field
// that is there with the wrong kind of value (a string for a number, a number that does not fit) is a
// problem, named by its path: reading it as a default would lose the player's value.
#include "engine/storage/JsonField.h"
#include "engine/storage/JsonText.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace JsonFields {

using Json = nlohmann::ordered_json;

template <JsonRecord T> Json ToJson(const T& record);
template <JsonRecord T> bool FromJson(const Json& json, T& record, std::string& problem);

namespace Detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T> Json ValueToJson(const T& value) {
    if constexpr (JsonRecord<T>) {
        return ToJson(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value)
            array.push_back(ValueToJson(item));
        return array;
    } else {
        return Json(value);
    }
}

// Integers are taken only when they fit the field's type, so a damaged value cannot wrap around.
template <class T> bool IntegerFromJson(const Json& json, T& out) {
    if (json.is_number_unsigned()) {
        auto v = json.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (json.is_number_integer()) {
        auto v = json.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0) return false;
        } else {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
        }
        out = static_cast<T>(v);
        return true;
    }
    return false;
}

inline std::string ShortText(const Json& json) {
    constexpr size_t Longest = 40;
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > Longest ? text.substr(0, Longest) + "..." : text;
}

// Reads `json` into `out`; false, with `problem` naming `path`, when it holds the wrong kind of value.
template <class T>
bool ValueFromJson(const Json& json, T& out, const std::string& path, std::string& problem) {
    const char* expected = nullptr;
    if constexpr (JsonRecord<T>) {
        if (json.is_object()) {
            if (!FromJson(json, out, problem)) {
                problem = path + "." + problem;
                return false;
            }
            return true;
        }
        expected = "an object";
    } else if constexpr (IsVector<T>::value) {
        if (json.is_array()) {
            for (size_t i = 0; i < json.size(); ++i) {
                if (i == out.size()) out.emplace_back();
                if (!ValueFromJson(json[i], out[i], path + "[" + std::to_string(i) + "]", problem))
                    return false;
            }
            return true;
        }
        expected = "a list";
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            out = json.get<bool>();
            return true;
        }
        expected = "true or false";
    } else if constexpr (std::is_integral_v<T>) {
        if (IntegerFromJson(json, out)) return true;
        expected = "a whole number in range";
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) {
            out = json.get<T>();
            return true;
        }
        expected = "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) {
            out = json.get<std::string>();
            return true;
        }
        expected = "a string";
    } else {
        static_assert(std::is_same_v<T, void>, "field type not supported by JsonFields");
    }
    problem = path + " holds " + ShortText(json) + ", not " + expected;
    return false;
}

} // namespace Detail

template <JsonRecord T> Json ToJson(const T& record) {
    Json json = Json::object();
    std::apply(
        [&](const auto&... field) {
            ((json[field.name] = Detail::ValueToJson(record.*(field.member))), ...);
        },
        T::Fields());
    return json;
}

// Reads the fields `json` holds into `record`; false, with `problem` naming the first field of the wrong
// kind, when one is (the record is then partly read). `json` must be an object.
template <JsonRecord T> bool FromJson(const Json& json, T& record, std::string& problem) {
    if (!json.is_object()) {
        problem = "the record is not an object";
        return false;
    }
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& f) {
                if (!ok) return;
                auto it = json.find(f.name);
                if (it != json.end()) ok = Detail::ValueFromJson(*it, record.*(f.member), f.name, problem);
            };
            (readOne(field), ...);
        },
        T::Fields());
    return ok;
}

// Compact text (no whitespace), the form saved files use.
template <JsonRecord T> std::string ToText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads `text` into `record`; returns false, leaving the record as it was, when the text is not a JSON
// object or a field holds the wrong kind of value (`problem`, when given, says which).
template <JsonRecord T> bool FromText(std::string_view text, T& record, std::string* problem = nullptr) {
    Json json = JsonText::Parse<Json>(text);
    std::string why;
    T read = record;
    if (json.is_object() && FromJson(json, read, why)) {
        record = std::move(read);
        return true;
    }
    if (problem) *problem = json.is_object() ? why : "it is not a JSON object";
    return false;
}

} // namespace JsonFields
