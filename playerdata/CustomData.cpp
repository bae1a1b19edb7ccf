/*
 * Fills a new saved-game record with the built-in content and converts records to and from text
 * through JsonFields. Reading works on a local record that already holds the built-in lists, and a
 * failed read discards it, so the caller never gets a half-read one.
 */
#include "playerdata/CustomData.h"

#include "engine/storage/JsonFields.h"

namespace {
// Asset names of the built-in content, in stored order.
constexpr const char* BuiltInTracks[] = {
    "Downtown",           "DownTownDrift",
    "NascarTrack",        "NascarTrackDrift",
    "OceanDrift",         "OceanRace",
    "ParkingLot",         "PortDrift",
    "PortRace",           "RaceTrackDrift",
    "RaceTrackRace",      "SplineTrack",
    "SplineTrackRace",    "SplineTrackRaceReverse",
    "SplineTrackReverse",
};
// Lookups compare names exactly, so a spelling here must change together with the asset's.
constexpr const char* BuiltInCars[] = {
    "F1Car",    "GranTurismo", "Kart",     "MuscleCar", "OffRoadTruck",
    "ProStock", "RacingTruck", "SportCar", "StocjCar",
};
} // namespace

CustomData::CustomData() {
    for (const char* name : BuiltInTracks)
        maps.emplace_back(name);
    for (const char* name : BuiltInCars)
        vehicles.emplace_back(name);
}

std::string CustomData::ToText() const {
    return JsonFields::ToText(*this);
}

std::optional<CustomData> CustomData::FromText(std::string_view text) {
    CustomData data;
    if (!JsonFields::FromText(text, data)) return std::nullopt;
    return data;
}
