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
// Reading is forgiving: a field that is missing or holds the wrong kind of value keeps its current value,
// and a list of records is read by position, overwriting the entries already there and appending the rest,
// so a record written by an older build (with fewer entries) reads with the new entries at their defaults.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

template <class Record, class Member> struct JsonField {
    const char* name;       // the key in the JSON object
    Member Record::*member; // the field it reads and writes
};

template <class T>
concept JsonRecord = requires {
    T::Fields();
};

namespace JsonFields {

using Json = nlohmann::ordered_json;

template <JsonRecord T> Json ToJson(const T& record);
template <JsonRecord T> void FromJson(const Json& json, T& record);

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

template <class T> void ValueFromJson(const Json& json, T& out) {
    if constexpr (JsonRecord<T>) {
        if (json.is_object()) FromJson(json, out);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return;
        for (size_t i = 0; i < json.size(); ++i) {
            if (i == out.size()) out.emplace_back();
            ValueFromJson(json[i], out[i]);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        IntegerFromJson(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string()) out = json.get<std::string>();
    } else {
        static_assert(std::is_same_v<T, void>, "field type not supported by JsonFields");
    }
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

template <JsonRecord T> void FromJson(const Json& json, T& record) {
    if (!json.is_object()) return;
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& f) {
                auto it = json.find(f.name);
                if (it != json.end()) Detail::ValueFromJson(*it, record.*(f.member));
            };
            (readOne(field), ...);
        },
        T::Fields());
}

// Compact text (no whitespace), the form saved files use.
template <JsonRecord T> std::string ToText(const T& record) {
    return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads `text` into `record`; returns false, leaving the record as it was, when the text is not a JSON
// object.
template <JsonRecord T> bool FromText(std::string_view text, T& record) {
    Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return false;
    FromJson(json, record);
    return true;
}

} // namespace JsonFields
