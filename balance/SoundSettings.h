#pragma once
// Mixer snapshots, tyre and collision sounds, by resource name.
#include "balance/Asset.h"
#include "balance/Layer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class AssetParser;

namespace GameBalance {

class SoundSettings : public Asset {
public:
    const std::string& StandartSnapshot() const { return m_StandartSnapshot; }
    const std::string& PauseSnapshot() const { return m_PauseSnapshot; }
    const std::string& MuteSnapshot() const { return m_MuteSnapshot; }
    const std::string& AsphaltSlip() const { return m_AsphaltSlip; }
    const std::string& GroundSlip() const { return m_GroundSlip; }
    float CollisionSoundMultiplier() const { return m_CollisionSoundMultiplier; }

    // The collision sound of a physics layer, or null when the layer has none. The lookup is built on
    // the first call; a layer listed twice keeps its first sound and logs "Doble layer: {layer}".
    const std::string* GetAudioClipCollision(int layer) const;

private:
    friend class ::AssetParser;
    std::string m_StandartSnapshot;        // mixer state during normal play
    std::string m_PauseSnapshot;           // mixer state while paused
    std::string m_MuteSnapshot;            // mixer state with sound switched off
    std::string m_AsphaltSlip;             // tyre squeal on ordinary surfaces
    std::string m_GroundSlip;              // tyre sound on braking ground
    float m_CollisionSoundMultiplier = 40; // relative collision speed of full collision volume, m/s
    std::vector<Layer> m_Layers;           // layers with their own collision sound
    std::vector<std::string> m_AudioClips; // the collision sound of each m_Layers entry, same index
    // Built on first use. Kept per asset rather than process-wide: there is one loaded SoundSettings.
    mutable std::optional<std::map<int, std::string>> m_CollisionsSounds;
};

} // namespace GameBalance
