#pragma once
// The root balance asset, "Settings": the six settings assets everything else hangs from.
#include "balance/Asset.h"
#include "balance/AssetRef.h"

class AssetParser;

namespace GameBalance {

class GameSettings;
class GraphicsSettings;
class LayerSettings;
class SoundSettings;
class ResourcesSettings;
class MultiplayerSettings;

class Settings : public Asset {
public:
    // The loader fills all six; on a root made in code any of them may be null.
    GameBalance::GameSettings* GameSettings() const { return m_GameSettings.Get(); }
    GameBalance::GraphicsSettings* GraphicsSettings() const { return m_GraphicsSettings.Get(); }
    GameBalance::LayerSettings* LayerSettings() const { return m_LayerSettings.Get(); }
    GameBalance::SoundSettings* SoundSettings() const { return m_SoundSettings.Get(); }
    GameBalance::ResourcesSettings* ResourcesSettings() const { return m_ResourcesSettings.Get(); }
    GameBalance::MultiplayerSettings* MultiplayerSettings() const { return m_MultiplayerSettings.Get(); }

private:
    friend class ::AssetParser;
    AssetRef<GameBalance::GameSettings> m_GameSettings;               // menus, modes, tracks, bot names
    AssetRef<GameBalance::GraphicsSettings> m_GraphicsSettings;       // frame-rate targets
    AssetRef<GameBalance::LayerSettings> m_LayerSettings;             // physics layer masks
    AssetRef<GameBalance::SoundSettings> m_SoundSettings;             // mixer snapshots and sounds
    AssetRef<GameBalance::ResourcesSettings> m_ResourcesSettings;     // shared UI templates
    AssetRef<GameBalance::MultiplayerSettings> m_MultiplayerSettings; // rooms, regions, smoothing
};

} // namespace GameBalance
