#pragma once
// Saved flags and score of one built-in track. The name is kept in memory only: stored entries are
// identified by their position in the list.
#include "engine/storage/JsonField.h"

#include <cstdint>
#include <string>

class MapData {
public:
    MapData() = default; // an entry read beyond the built-in list: it has no name
    explicit MapData(std::string name) : mapName(std::move(name)) {}

    const std::string& GetMapName() const { return mapName; }

    int32_t highscore = 0;  // best score on the track
    bool unlocked = false;  // bought
    bool completed = false; // finished at least once

    static constexpr auto Fields() {
        return std::tuple{JsonField{"highscore", &MapData::highscore},
                          JsonField{"unlocked", &MapData::unlocked},
                          JsonField{"completed", &MapData::completed}};
    }

private:
    std::string mapName; // the track asset's name
};
