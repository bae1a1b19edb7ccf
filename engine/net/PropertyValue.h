#pragma once
// Custom property values of rooms and players, and the items of events and view streams: the four plain
// types the game stores (string, 32-bit int, bool, 32-bit float).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

// The wire tags follow the variant order: 0 string, 1 int, 2 bool, 3 float.
using PropertyValue = std::variant<std::string, std::int32_t, bool, float>;

// Keys in a stable order, so a change set encodes the same way every time.
using Properties = std::map<std::string, PropertyValue, std::less<>>;

// True when `filter` is empty or every key of it is in `properties` with an equal value.
bool MatchesFilter(const Properties& properties, const Properties& filter);
