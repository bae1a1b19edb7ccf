#pragma once
// One car as the menus offer it: caption, paint options, description, and its drivable template.
#include "balance/CarColorPreset.h"
#include "balance/CarTemplate.h"
#include "balance/LockedContent.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GameBalance {

class CarPreset : public LockedContent {
public:
    CarPreset() = default;
    // Authoring constructor for content tools.
    CarPreset(std::string carCaption, std::string carPrefabForSelectMenu, CarTemplate carPrefab,
              std::vector<CarColorPreset> availibleColors, std::string description, UnlockType unlock,
              std::int32_t price, AssetRef<TrackPreset> completeTrackForUnlock);

    const std::string& CarCaption() const { return m_CarCaption; }
    // Name of the showroom model's template; empty means the menu shows the drivable template.
    const std::string& CarPrefabForSelectMenu() const { return m_CarPrefabForSelectMenu; }
    const CarTemplate& CarPrefab() const { return m_CarPrefab; }
    const std::vector<CarColorPreset>& AvailibleColors() const { return m_AvailibleColors; }
    const std::string& Description() const { return m_Description; }

    // Figures of the car-parameter display, read from the drivable template.
    float GetPower() const { return m_CarPrefab.CarConfig.MaxMotorTorque; }  // N·m
    float GetControl() const { return m_CarPrefab.CarConfig.MaxSteerAngle; } // degrees
    float GetMass() const { return m_CarPrefab.Mass; }                       // kg

    // A paint option drawn uniformly; `randomRange(min, max)` returns an int in [min, max).
    // None when the car has no colours (the loader rejects such cars).
    std::optional<CarColorPreset> GetRandomColor(const std::function<int(int, int)>& randomRange) const;

private:
    friend class ::AssetParser;
    std::string m_CarCaption;                      // the car's name in menus
    std::string m_CarPrefabForSelectMenu;          // showroom model template name, or empty
    CarTemplate m_CarPrefab;                       // the drivable car's template data
    std::vector<CarColorPreset> m_AvailibleColors; // paint options, in menu order
    std::string m_Description;                     // description text
};

} // namespace GameBalance
