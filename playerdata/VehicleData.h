#pragma once
// Saved flags and score of one built-in car. The name is kept in memory only: stored entries are
// identified by their position in the list.
#include "engine/storage/JsonField.h"

#include <cstdint>
#include <string>

class VehicleData {
public:
    VehicleData() = default; // an entry read beyond the built-in list: it has no name
    explicit VehicleData(std::string name) : vehicleName(std::move(name)) {}

    const std::string& GetVehicleName() const { return vehicleName; }

    bool unlocked = false; // bought
    int32_t highScore = 0; // best score with the car

    static constexpr auto Fields() {
        return std::tuple{JsonField{"unlocked", &VehicleData::unlocked},
                          JsonField{"highScore", &VehicleData::highScore}};
    }

private:
    std::string vehicleName; // the car asset's name
};
