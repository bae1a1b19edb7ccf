#pragma once
// The saved-game record: money and, for every built-in track and car, its bought and finished flags.
// A new record lists the built-in tracks and cars in a fixed order; that order is the file format (entries
// are stored by position), so new content is only ever appended.
#include "playerdata/MapData.h"
#include "playerdata/VehicleData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CustomData {
public:
    CustomData(); // with the built-in lists

    uint64_t updated = 0;              // save counter, raised by 1 before every local write
    int32_t coins = 0;                 // money balance (mirrors CashManager)
    std::vector<MapData> maps;         // per-track flags
    std::vector<VehicleData> vehicles; // per-car flags

    static constexpr auto Fields() {
        return std::tuple{JsonField{"updated", &CustomData::updated}, JsonField{"coins", &CustomData::coins},
                          JsonField{"maps", &CustomData::maps}, JsonField{"vehicles", &CustomData::vehicles}};
    }

    // The record's text: compact JSON of its public fields in declaration order.
    std::string ToText() const;
    // A new record with `text` read into it by position; none when the text is not a record.
    static std::optional<CustomData> FromText(std::string_view text);
};
