#pragma once
// One game mode: its scene, the cars it offers, the computer drivers' tuning, and the steering and
// wheel configurations it gives every car at race start.
#include "balance/Asset.h"
#include "balance/AssetRef.h"
#include "balance/CarDriftConfig.h"
#include "balance/Zel_WheelColliderConfig.h"

#include <string>
#include <vector>

class AssetParser;

namespace GameBalance {

class CarPreset;

class RegimeSettings : public Asset {
public:
    // Computer drivers' tuning in this mode; speeds in km/h.
    struct AiConfig {
        float MaxSpeed = 160;
        float MinSpeed = 30;
        float AccelSensitivity = 1;
        float BrakeSensitivity = 1;
        float ReverceWaitTime = 2;            // s
        float ReverceTime = 2;                // s
        float BetweenReverceTimeForReset = 6; // s
        float OffsetToFirstTargetPoint = 5;   // m
        float SpeedFactorToFirstTargetPoint = -0.7f;
        float OffsetToSecondTargetPoint = 11; // m
        float SpeedFactorToSecondTargetPoint = 0.6f;
        float LookAngleSppedFactor = 30;
        float SetSteerAngleSensitivity = 5;
    };

    RegimeSettings() = default;

    const std::string& RegimeSceneName() const { return m_RegimeSceneName; }
    const AiConfig& GetAiConfig() const { return m_AiConfog; }
    const std::string& RegimeCaption() const { return m_RegimeCaption; }
    const std::string& RegimeImage() const { return m_RegimeImage; }
    // Drops missing cars from the mode's own list first, then returns that list.
    std::vector<AssetRef<CarPreset>>& AvailableCars() { return RemoveMissing(m_AvailableCars); }
    ::CarDriftConfig CarDriftConfig() const { return m_CarDriftConfig; }
    Zel_Physics::Wheel::Zel_WheelColliderConfig FrontWheelsConfig() const { return m_FrontWheelsConfig; }
    Zel_Physics::Wheel::Zel_WheelColliderConfig RearWheelsConfig() const { return m_RearWheelsConfig; }

    // Authoring: appends (duplicates allowed), then drops missing entries.
    void AddAvailableCar(AssetRef<CarPreset> car);

private:
    friend class ::AssetParser;
    std::string m_RegimeSceneName;                    // the mode's scene, loaded with the track scene
    std::vector<AssetRef<CarPreset>> m_AvailableCars; // cars that can be chosen in this mode
    AiConfig m_AiConfog;                              // computer drivers' tuning
    std::string m_RegimeCaption;                      // the mode's name in menus
    std::string m_RegimeImage;                        // name of the mode's icon
    ::CarDriftConfig m_CarDriftConfig;                // steering and drift assists given to every car
    Zel_Physics::Wheel::Zel_WheelColliderConfig m_FrontWheelsConfig; // applied to both front wheels
    Zel_Physics::Wheel::Zel_WheelColliderConfig m_RearWheelsConfig;  // applied to both rear wheels
};

} // namespace GameBalance
