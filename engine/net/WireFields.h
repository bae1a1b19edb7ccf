#pragma once
// Field descriptions shared by every message: each one writes, reads or measures the same bytes and,
// when reading, checks the bounds it is given before it stores or allocates anything.
#include "engine/net/PropertyValue.h"
#include "engine/net/WireLimits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Wire {

template <class S> bool SerializeU8(S& s, std::uint8_t& v) {
    return s.Raw(&v, 1);
}

template <class S> bool SerializeU16(S& s, std::uint16_t& v) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    if (!s.Raw(b, 2)) return false;
    if constexpr (S::IsReading) v = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
}

template <class S> bool SerializeU32(S& s, std::uint32_t& v) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    if (!s.Raw(b, 4)) return false;
    if constexpr (S::IsReading) {
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
    }
    return true;
}

template <class S> bool SerializeU64(S& s, std::uint64_t& v) {
    std::uint32_t low = static_cast<std::uint32_t>(v), high = static_cast<std::uint32_t>(v >> 32);
    if (!SerializeU32(s, low) || !SerializeU32(s, high)) return false;
    if constexpr (S::IsReading) v = (static_cast<std::uint64_t>(high) << 32) | low;
    return true;
}

template <class S> bool SerializeInt(S& s, std::int32_t& v, std::int32_t min, std::int32_t max) {
    std::uint32_t bits = static_cast<std::uint32_t>(v);
    if (!SerializeU32(s, bits)) return false;
    if constexpr (S::IsReading) v = static_cast<std::int32_t>(bits);
    return v >= min && v <= max;
}

template <class S> bool SerializeBool(S& s, bool& v) {
    std::uint8_t b = v ? 1 : 0;
    if (!SerializeU8(s, b) || b > 1) return false;
    if constexpr (S::IsReading) v = b == 1;
    return true;
}

// Only finite numbers cross the wire: a NaN or an infinity fails the whole message.
template <class S> bool SerializeFloat(S& s, float& v) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    if (!SerializeU32(s, bits)) return false;
    if constexpr (S::IsReading) v = std::bit_cast<float>(bits);
    return std::isfinite(v);
}

template <class S> bool SerializeDouble(S& s, double& v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    if (!SerializeU64(s, bits)) return false;
    if constexpr (S::IsReading) v = std::bit_cast<double>(bits);
    return std::isfinite(v);
}

template <class S> bool SerializeString(S& s, std::string& v, std::size_t maxBytes) {
    std::uint16_t length = static_cast<std::uint16_t>(v.size());
    if (!S::IsReading && v.size() > maxBytes) return false;
    if (!SerializeU16(s, length)) return false;
    if (length > maxBytes || length > s.Remaining()) return false;
    if constexpr (S::IsReading) v.resize(length);
    return length == 0 || s.Raw(v.data(), length);
}

// A count written before a list; on reading it must fit the bound and the bytes left (each element
// takes at least `minElementBytes`), so a forged count cannot reserve memory.
template <class S>
bool SerializeCount(S& s, std::size_t& count, std::size_t maxCount, std::size_t minElementBytes) {
    if (count > maxCount) return false;
    std::uint16_t wire = static_cast<std::uint16_t>(count);
    if (!SerializeU16(s, wire)) return false;
    if constexpr (S::IsReading) count = wire;
    return count <= maxCount && count * minElementBytes <= s.Remaining();
}

template <class S, class T, class Element>
bool SerializeList(S& s, std::vector<T>& list, std::size_t maxCount, std::size_t minElementBytes,
                   Element&& element) {
    std::size_t count = list.size();
    if (!SerializeCount(s, count, maxCount, minElementBytes)) return false;
    if constexpr (S::IsReading) list.resize(count);
    for (T& item : list)
        if (!element(s, item)) return false;
    return true;
}

template <class S> bool SerializeValue(S& s, PropertyValue& v) {
    std::uint8_t tag = static_cast<std::uint8_t>(v.index());
    if (!SerializeU8(s, tag)) return false;
    if constexpr (S::IsReading) {
        switch (tag) {
        case 0:
            v = std::string();
            break;
        case 1:
            v = std::int32_t{0};
            break;
        case 2:
            v = false;
            break;
        case 3:
            v = 0.0f;
            break;
        default:
            return false;
        }
    }
    switch (tag) {
    case 0:
        return SerializeString(s, std::get<std::string>(v), MaxStringBytes);
    case 1:
        return SerializeInt(s, std::get<std::int32_t>(v), INT32_MIN, INT32_MAX);
    case 2:
        return SerializeBool(s, std::get<bool>(v));
    default:
        return SerializeFloat(s, std::get<float>(v));
    }
}

template <class S> bool SerializeValues(S& s, std::vector<PropertyValue>& values, std::size_t maxCount) {
    return SerializeList(s, values, maxCount, 2,
                         [](S& st, PropertyValue& v) { return SerializeValue(st, v); });
}

// Keys travel in ascending byte order, each once, as the map writes them: a set has one encoding, and
// a repeated key (which the sender meant, we could not tell) fails the read.
template <class S> bool SerializeProperties(S& s, Properties& properties) {
    std::size_t count = properties.size();
    if (!SerializeCount(s, count, MaxProperties, 4)) return false;
    if constexpr (S::IsReading) {
        properties.clear();
        for (std::size_t i = 0; i < count; ++i) {
            std::string key;
            PropertyValue value;
            if (!SerializeString(s, key, MaxStringBytes) || !SerializeValue(s, value)) return false;
            if (!properties.empty() && !(properties.rbegin()->first < key)) return false;
            properties.emplace_hint(properties.end(), std::move(key), std::move(value));
        }
    } else {
        // Writing never changes a field, so the map's const keys can go through the same description.
        for (auto& [key, value] : properties)
            if (!SerializeString(s, const_cast<std::string&>(key), MaxStringBytes) ||
                !SerializeValue(s, value))
                return false;
    }
    return true;
}

template <class S> bool SerializeStrings(S& s, std::vector<std::string>& list, std::size_t maxCount) {
    return SerializeList(s, list, maxCount, 2,
                         [](S& st, std::string& v) { return SerializeString(st, v, MaxStringBytes); });
}

template <class S> bool SerializeFloats(S& s, std::vector<float>& list, std::size_t maxCount) {
    return SerializeList(s, list, maxCount, 4, [](S& st, float& v) { return SerializeFloat(st, v); });
}

} // namespace Wire
