#pragma once
// Loads the balance assets of one folder into an asset library, starting from the root "Settings"
// and following references by name. Each asset file is a JSON object with a "Type" and the asset's
// fields; the file's stem is the asset's name. Throws AssetError on the first problem.
#include "balance/AssetLibrary.h"
#include "balance/AssetRef.h"
#include "balance/BalanceFields.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LockedContent;
namespace GameBalance {
class GameSettings;
class GraphicsSettings;
class LayerSettings;
class SoundSettings;
class ResourcesSettings;
class MultiplayerSettings;
class RegimeSettings;
class DriftRegimeSettings;
class CarPreset;
class TrackPreset;
} // namespace GameBalance

class AssetParser {
public:
    // The folders of `folder` that hold balance assets (the folder itself included); others are not read.
    static const std::vector<std::string>& AssetFolders();

    AssetParser(std::filesystem::path folder, AssetLibrary& library);

    std::shared_ptr<GameBalance::Settings> LoadRoot();

private:
    void IndexFolder();
    // The asset of that name, loaded on first request; null when no file has that name.
    std::shared_ptr<GameBalance::Asset> LoadAsset(const std::string& name);
    using Creator = std::shared_ptr<GameBalance::Asset> (AssetParser::*)(const std::string& type,
                                                                         const std::string& name,
                                                                         FieldReader& reader);
    // Asset type -> how to make one: a new asset type is one line there.
    static const std::map<std::string, Creator>& Creators();
    template <class T, void (AssetParser::*Read)(T&, FieldReader&)>
    std::shared_ptr<GameBalance::Asset> Create(const std::string& type, const std::string& name,
                                               FieldReader& reader);

    template <class T>
    AssetRef<T> Resolve(const FieldReader& reader, const std::string& path, const std::string& name,
                        const char* expectedType);
    // A required reference: the field must name an existing asset of the expected type.
    template <class T>
    void ReadReference(FieldReader& reader, const std::string& key, const char* expectedType,
                       AssetRef<T>& out);
    // A list of references: null entries and names of no asset stay as missing entries (cleaned up later).
    template <class T>
    void ReadReferenceList(FieldReader& reader, const std::string& key, const char* expectedType,
                           std::vector<AssetRef<T>>& out);
    // A list the game cannot do without: an error when no entry names an asset that exists.
    template <class T>
    static void RequireAnyLeft(const FieldReader& reader, const std::string& key,
                               const std::vector<AssetRef<T>>& list, const char* what);

    void ReadSettings(GameBalance::Settings& asset, FieldReader& reader);
    void ReadGameSettings(GameBalance::GameSettings& asset, FieldReader& reader);
    void ReadGraphicsSettings(GameBalance::GraphicsSettings& asset, FieldReader& reader);
    void ReadLayerSettings(GameBalance::LayerSettings& asset, FieldReader& reader);
    void ReadSoundSettings(GameBalance::SoundSettings& asset, FieldReader& reader);
    void ReadResourcesSettings(GameBalance::ResourcesSettings& asset, FieldReader& reader);
    void ReadMultiplayerSettings(GameBalance::MultiplayerSettings& asset, FieldReader& reader);
    void ReadRegimeSettings(GameBalance::RegimeSettings& asset, FieldReader& reader);
    void ReadDriftRegimeSettings(GameBalance::DriftRegimeSettings& asset, FieldReader& reader);
    void ReadLockedContent(LockedContent& asset, FieldReader& reader);
    void ReadCarPreset(GameBalance::CarPreset& asset, FieldReader& reader);
    void ReadTrackPreset(GameBalance::TrackPreset& asset, FieldReader& reader);

    std::filesystem::path m_Folder;
    AssetLibrary& m_Library;
    std::map<std::string, std::filesystem::path> m_Index; // asset name -> file
};
