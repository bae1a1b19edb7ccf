/*
 * Turns a folder of JSON files into typed balance assets linked by name. LoadRoot indexes the file
 * names, then loads the root; reading a reference loads the asset it names, depth first, so a file
 * that nothing reachable from the root names is not opened. LoadAsset picks a creator by the
 * file's "Type"; Create registers the asset and runs its Read method, which comes back to
 * LoadAsset through the reference readers. The library doubles as the record of what is loaded,
 * which lets references form cycles. Problems end the load, except list entries naming no asset,
 * which are logged.
 */
#include "balance/AssetParser.h"

#include "balance/CarPreset.h"
#include "balance/DriftRegimeSettings.h"
#include "balance/GameSettings.h"
#include "balance/GraphicsSettings.h"
#include "balance/LayerSettings.h"
#include "balance/MultiplayerSettings.h"
#include "balance/RecordReaders.h"
#include "balance/ResourcesSettings.h"
#include "balance/SoundSettings.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "engine/storage/AssetError.h"

#include "engine/storage/AssetFile.h"

#include <nlohmann/json.hpp>

namespace {
const char* const kRootName = "Settings";

// What the game can use; beyond these a value is a slip that would overflow money or size memory.
constexpr int MaxCarsInRace = 64;                  // cars of a race or a room: the player and the rest
// The int32 limit is 2,147,483,647, so 214 prizes of the largest size still fit.
const Range Money = Range::Between(0, 10'000'000); // far from the balance's int32 limit after many races
const Range FrameRate = Range::Between(1, 1000);
const Range Ping = Range::Between(0, 100000); // ms
const Range Wait = Range::Between(0, 3600);   // s
const Range Share = Range::Between(0, 1);     // lerp factors

// How messages name an asset: designers think of cars, tracks and modes.
std::string Owner(const std::string& type, const std::string& name) {
    if (type == "CarPreset") return "car '" + name + "'";
    if (type == "TrackPreset") return "track '" + name + "'";
    // Both mode types share one word; a type not handled here is named by its "Type" text, as in
    // "SoundSettings 'Name'".
    if (type == "RegimeSettings" || type == "DriftRegimeSettings") return "mode '" + name + "'";
    return type + " '" + name + "'";
}

} // namespace

// "." stands for the asset folder itself. The search goes no deeper than these folders, so a JSON
// file in a folder below "cars" is not found.
const std::vector<std::string>& AssetParser::AssetFolders() {
    static const std::vector<std::string> folders{".", "settings", "modes", "cars", "tracks"};
    return folders;
}

AssetParser::AssetParser(std::filesystem::path folder, AssetLibrary& library)
    : m_Folder(std::move(folder)), m_Library(library) {}

std::shared_ptr<GameBalance::Settings> AssetParser::LoadRoot() {
    IndexFolder();
    std::string rootFile = (m_Folder / (std::string(kRootName) + ".json")).string();
    // Tested apart from the load, because LoadAsset returns null for an unknown name and the cast
    // below gives null for a wrong type. The two cases get their own messages, and the second can
    // look up the file in the index without failing.
    if (!m_Index.contains(kRootName))
        throw AssetError(rootFile + ": the root balance asset \"" + kRootName + "\" is missing");
    // This one call loads everything the root leads to; when it returns, all the references have
    // been followed.
    auto root = std::dynamic_pointer_cast<GameBalance::Settings>(LoadAsset(kRootName));
    if (!root)
        throw AssetError(m_Index.at(kRootName).string() +
                         ": the root balance asset must have \"Type\": \"Settings\"");
    return root;
}

// Maps asset names to files without opening them. It must run before the first LoadAsset, which
// finds files through this index alone.
void AssetParser::IndexFolder() {
    if (!std::filesystem::is_directory(m_Folder))
        throw AssetError(m_Folder.string() + ": the asset folder does not exist");
    for (const std::string& sub : AssetFolders()) {
        std::filesystem::path dir = sub == "." ? m_Folder : m_Folder / sub;
        // A missing subfolder is no error, so a small asset set can keep all its files in the top
        // folder.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::string name = entry.path().stem().string();
            // emplace keeps the first file when the name is taken, and `at` then points to it, so
            // the message can name both files. Names are shared across folders: cars/X.json and
            // tracks/X.json clash, since a reference gives a name without a folder.
            auto [at, added] = m_Index.emplace(name, entry.path());
            if (!added)
                throw AssetError(entry.path().string() + ": asset name \"" + name +
                                 "\" is taken already by " + at->second.string() +
                                 " (asset names must be unique)");
        }
    }
}

std::shared_ptr<GameBalance::Asset> AssetParser::LoadAsset(const std::string& name) {
    // Reads a file once however many references name it, and ends cycles. When a track's mode
    // lists a car that this same track unlocks, the car's reference gets the track that is still
    // being read. A Read method must therefore not rely on the fields of an asset it refers to, as
    // they may not be filled in yet.
    if (auto loaded = m_Library.Find<GameBalance::Asset>(name)) return loaded;
    auto file = m_Index.find(name);
    // An unknown name is not an error here; the caller decides, as a single reference must exist
    // while a list entry may be left out.
    if (file == m_Index.end()) return nullptr;

    // The type is not known until the file is read, so messages say "asset" at first. Once the
    // type proves valid, the owner is changed to the designers' word for it.
    AssetFile document(file->second, "asset '" + name + "'");
    FieldReader reader = document.Reader();
    std::string type;
    reader.Required("Type", type);
    auto create = Creators().find(type);
    if (create == Creators().end()) reader.Fail("Type", "unknown asset type \"" + type + "\"");
    document.Source().Owner = Owner(type, name);
    return (this->*create->second)(type, name, reader);
}

const std::map<std::string, AssetParser::Creator>& AssetParser::Creators() {
    using namespace GameBalance;
    // Maps the "Type" text of a file to the Create made for its class and Read method. A new asset
    // type needs an entry here, or its files are refused as unknown. The map is built once, on the
    // first call.
    static const std::map<std::string, Creator> creators{
        {"Settings", &AssetParser::Create<Settings, &AssetParser::ReadSettings>},
        {"GameSettings", &AssetParser::Create<GameSettings, &AssetParser::ReadGameSettings>},
        {"GraphicsSettings", &AssetParser::Create<GraphicsSettings, &AssetParser::ReadGraphicsSettings>},
        {"LayerSettings", &AssetParser::Create<LayerSettings, &AssetParser::ReadLayerSettings>},
        {"SoundSettings", &AssetParser::Create<SoundSettings, &AssetParser::ReadSoundSettings>},
        {"ResourcesSettings", &AssetParser::Create<ResourcesSettings, &AssetParser::ReadResourcesSettings>},
        {"MultiplayerSettings",
         &AssetParser::Create<MultiplayerSettings, &AssetParser::ReadMultiplayerSettings>},
        {"RegimeSettings", &AssetParser::Create<RegimeSettings, &AssetParser::ReadRegimeSettings>},
        {"DriftRegimeSettings",
         &AssetParser::Create<DriftRegimeSettings, &AssetParser::ReadDriftRegimeSettings>},
        {"CarPreset", &AssetParser::Create<CarPreset, &AssetParser::ReadCarPreset>},
        {"TrackPreset", &AssetParser::Create<TrackPreset, &AssetParser::ReadTrackPreset>},
    };
    return creators;
}

// Makes an asset of one type and fills it from its file. If reading fails, the half-filled asset
// stays registered, and the caller of LoadRoot has to drop the whole library, as
// AssetLibrary::Load does.
template <class T, void (AssetParser::*Read)(T&, FieldReader&)>
std::shared_ptr<GameBalance::Asset> AssetParser::Create(const std::string& type, const std::string& name,
                                                        FieldReader& reader) {
    auto asset = std::make_shared<T>();
    // The name must be set before Add, which files the asset under it.
    asset->SetAssetName(name);
    // Registered before its fields are read, so references that lead back to it resolve.
    m_Library.Add(type, asset);
    (this->*Read)(*asset, reader);
    // Called here and not in the Read methods, because one of them can run another on the same
    // reader, as the drift mode does.
    reader.Finish();
    return asset;
}

// Loads the named asset and checks its class. A name without a file gives a reference that keeps
// the name but has no asset, while an asset of the wrong type stops the load, even inside a list.
template <class T>
AssetRef<T> AssetParser::Resolve(const FieldReader& reader, const std::string& path, const std::string& name,
                                 const char* expectedType) {
    auto asset = LoadAsset(name);
    if (!asset) return AssetRef<T>(name, {});
    // The cast accepts derived classes, so a field that expects "RegimeSettings" can also name a
    // "DriftRegimeSettings" asset.
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
        reader.FailAt(path, "names \"" + name + "\", which is a " + m_Library.TypeOf(name) + ", not a " +
                                expectedType);
    return AssetRef<T>(name, typed);
}

// Reads a single reference, which has to name an existing asset. A caller for which the field is
// optional must ask Has first, as ReadLockedContent does.
template <class T>
void AssetParser::ReadReference(FieldReader& reader, const std::string& key, const char* expectedType,
                                AssetRef<T>& out) {
    std::string name;
    reader.Required(key, name);
    out = Resolve<T>(reader, reader.Path(key), name, expectedType);
    if (out.IsMissing()) reader.Fail(key, "names no asset \"" + name + "\"");
}

// Reads a list of references and is more lenient than ReadReference: null entries and unknown
// names keep their place as empty or missing references. The result can thus hold no usable asset
// at all, and callers that need one follow up with RequireAnyLeft.
template <class T>
void AssetParser::ReadReferenceList(FieldReader& reader, const std::string& key, const char* expectedType,
                                    std::vector<AssetRef<T>>& out) {
    out.clear();
    const nlohmann::json& list = reader.Take(key);
    if (!list.is_array()) reader.Fail(key, "expected a list of asset names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The path carries the entry's index, so a message points at the entry and not just at the
        // list.
        std::string path = FieldReader::ElementPath(reader.Path(key), i);
        if (list[i].is_null()) {
            out.emplace_back(); // none: dropped by the list's clean-up
            continue;
        }
        std::string name;
        reader.Read(list[i], path, name);
        out.push_back(Resolve<T>(reader, path, name, expectedType));
        if (out.back().IsMissing())
            Log::Warning(reader.Source().File + ": " + reader.Source().Owner + ": field '" + path +
                         "': no asset \"" + name + "\"; the entry is left out");
    }
}

// Fails when a list has no usable entry. A list holding just a null and an unknown name gets
// through ReadReferenceList with one warning and is stopped here, as is an empty list.
template <class T>
void AssetParser::RequireAnyLeft(const FieldReader& reader, const std::string& key,
                                 const std::vector<AssetRef<T>>& list, const char* what) {
    for (const AssetRef<T>& entry : list)
        if (!entry.IsMissing() && entry.Get()) return;
    reader.Fail(key, std::string("names no ") + what + " that exists; at least one is required");
}

// Each reference is loaded in full before the next is read. The tracks, modes and cars below the
// game settings come first, so their faults are reported ahead of those in the later settings.
void AssetParser::ReadSettings(GameBalance::Settings& asset, FieldReader& reader) {
    ReadReference(reader, "m_GameSettings", "GameSettings", asset.m_GameSettings);
    ReadReference(reader, "m_GraphicsSettings", "GraphicsSettings", asset.m_GraphicsSettings);
    ReadReference(reader, "m_LayerSettings", "LayerSettings", asset.m_LayerSettings);
    ReadReference(reader, "m_SoundSettings", "SoundSettings", asset.m_SoundSettings);
    ReadReference(reader, "m_ResourcesSettings", "ResourcesSettings", asset.m_ResourcesSettings);
    ReadReference(reader, "m_MultiplayerSettings", "MultiplayerSettings", asset.m_MultiplayerSettings);
}

void AssetParser::ReadGameSettings(GameBalance::GameSettings& asset, FieldReader& reader) {
    reader.Optional("m_MainMenuSceneName", asset.m_MainMenuSceneName);
    ReadReference(reader, "m_DefaultRegimeSettings", "RegimeSettings", asset.m_DefaultRegimeSettings);
    ReadReference(reader, "m_RaceRegimeSettings", "RegimeSettings", asset.m_RaceRegimeSettings);
    // Unlike the two modes above, this one must be of the drift type; a plain "RegimeSettings"
    // asset fails the cast in Resolve.
    ReadReference(reader, "m_DriftRegimeSettings", "DriftRegimeSettings", asset.m_DriftRegimeSettings);
    // Tracks without a file cost a warning each, and the load goes on as long as one track is
    // left.
    ReadReferenceList(reader, "m_Tracks", "TrackPreset", asset.m_Tracks);
    RequireAnyLeft(reader, "m_Tracks", asset.m_Tracks, "track");
    reader.Optional("m_BotNames", asset.m_BotNames);
    // Every computer driver shows one of these.
    if (asset.m_BotNames.empty()) reader.Fail("m_BotNames", "needs at least one name");
    for (std::size_t i = 0; i < asset.m_BotNames.size(); ++i)
        if (asset.m_BotNames[i].empty())
            reader.FailAt(FieldReader::ElementPath(reader.Path("m_BotNames"), i), "must not be empty");
}

void AssetParser::ReadGraphicsSettings(GameBalance::GraphicsSettings& asset, FieldReader& reader) {
    reader.Optional("m_TargetFPSStandalone", asset.m_TargetFPSStandalone, FrameRate);
    reader.Optional("m_TargetFPSMobile", asset.m_TargetFPSMobile, FrameRate);
    if (asset.m_TargetFPSStandalone <= 0) reader.Fail("m_TargetFPSStandalone", "must be greater than 0");
    if (asset.m_TargetFPSMobile <= 0) reader.Fail("m_TargetFPSMobile", "must be greater than 0");
}

void AssetParser::ReadLayerSettings(GameBalance::LayerSettings& asset, FieldReader& reader) {
    // One list serves both masks. It starts empty, so without m_RoadMask in the file the road mask
    // is made from no layers.
    std::vector<Layer> layers;
    reader.Optional("m_RoadMask", layers);
    // Has to happen before `layers` is filled again for the braking ground, or the road would get
    // that mask's layers.
    asset.m_RoadMask = ToMask(layers);
    reader.Required("m_BrakingGroundMask", layers);
    asset.m_BrakingGroundMask = ToMask(layers);
}

void AssetParser::ReadSoundSettings(GameBalance::SoundSettings& asset, FieldReader& reader) {
    reader.Required("m_StandartSnapshot", asset.m_StandartSnapshot);
    reader.Required("m_PauseSnapshot", asset.m_PauseSnapshot);
    reader.Required("m_MuteSnapshot", asset.m_MuteSnapshot);
    reader.Required("m_AsphaltSlip", asset.m_AsphaltSlip);
    reader.Required("m_GroundSlip", asset.m_GroundSlip);
    reader.Optional("m_CollisionSoundMultiplier", asset.m_CollisionSoundMultiplier, Range::Between(0, 10000));
    reader.Optional("m_Layers", asset.m_Layers);
    reader.Optional("m_AudioClips", asset.m_AudioClips);
    // The layer list may be longer than the clip list but not shorter: three clips with two layers
    // fail, two clips with three layers pass.
    if (asset.m_Layers.size() < asset.m_AudioClips.size())
        reader.Fail("m_Layers", "needs an entry for every entry of m_AudioClips");
}

void AssetParser::ReadResourcesSettings(GameBalance::ResourcesSettings& asset, FieldReader& reader) {
    reader.Required("m_SoundControllerInUI", asset.m_SoundControllerInUI);
    reader.Required("m_LoadingScreenUI", asset.m_LoadingScreenUI);
    reader.Required("m_MessageBox", asset.m_MessageBox);
}

void AssetParser::ReadMultiplayerSettings(GameBalance::MultiplayerSettings& asset, FieldReader& reader) {
    // The server list may be left out; the Has test keeps Objects from being asked for a missing
    // key.
    if (reader.Has("m_Servers"))
        for (FieldReader& server : reader.Objects("m_Servers"))
            asset.m_Servers.push_back(ReadServerName(server));
    // The lower bound is above zero, so an interval of 0 is refused, while the Wait fields below
    // accept it.
    reader.Optional("m_PingUpdateSettings", asset.m_PingUpdateSettings, Range::Between(0.1, 3600));
    reader.Required("m_BadPingSprite", asset.m_BadPingSprite);
    reader.Required("m_MediumPingSprite", asset.m_MediumPingSprite);
    reader.Required("m_GoodPingSprite", asset.m_GoodPingSprite);
    reader.Required("m_VeryGoodPingSprite", asset.m_VeryGoodPingSprite);
    reader.Optional("m_MediumPing", asset.m_MediumPing, Ping);
    reader.Optional("m_GoodPing", asset.m_GoodPing, Ping);
    reader.Optional("m_VeryGoodPing", asset.m_VeryGoodPing, Ping);
    // Both multiplayer lists may be absent. No RequireAnyLeft follows, so a list whose entries are
    // all missing is accepted too, with its warnings.
    if (reader.Has("m_AvailableTracksForMultiplayer"))
        ReadReferenceList(reader, "m_AvailableTracksForMultiplayer", "TrackPreset",
                          asset.m_AvailableTracksForMultiplayer);
    if (reader.Has("m_AvailableCarsForMultiplayer"))
        ReadReferenceList(reader, "m_AvailableCarsForMultiplayer", "CarPreset",
                          asset.m_AvailableCarsForMultiplayer);
    reader.Optional("m_MaxPlayersInRoom", asset.m_MaxPlayersInRoom, Range::Between(1, MaxCarsInRace));
    reader.Optional("m_WaitOtherPlayersTime", asset.m_WaitOtherPlayersTime, Wait);
    reader.Optional("m_SecondsToEndGame", asset.m_SecondsToEndGame, Wait);
    reader.Optional("m_SlowPosSyncLerp", asset.m_SlowPosSyncLerp, Share);
    reader.Optional("m_SlowRotSyncLerp", asset.m_SlowRotSyncLerp, Share);
    reader.Optional("m_FastPosSyncLerp", asset.m_FastPosSyncLerp, Share);
    reader.Optional("m_FastRotSyncLerp", asset.m_FastRotSyncLerp, Share);
    reader.Optional("m_DistanceFastSync", asset.m_DistanceFastSync, Range::Between(0, 10000));
    reader.Optional("m_DistanceTeleport", asset.m_DistanceTeleport, Range::Between(0, 10000));
    reader.Optional("m_ShowNickNameCode", asset.m_ShowNickNameCode);
    reader.Required("m_NickNameInWorld", asset.m_NickNameInWorld);
    reader.Optional("m_NickNameY", asset.m_NickNameY, Range::Between(-100, 100));
    reader.Required("m_NickNameColors", asset.m_NickNameColors);
    if (asset.m_NickNameColors.empty()) reader.Fail("m_NickNameColors", "needs at least one colour");
    reader.Optional("m_EnableAiForDebug", asset.m_EnableAiForDebug);
    // Entries given here add to or replace the built-in texts.
    std::map<std::string, std::string> texts;
    // Read into a map of its own and then merged, so a file that gives one cause changes that text
    // and leaves the other built-in ones in place.
    reader.Optional("DisconnectCauseStrings", texts);
    for (auto& [cause, text] : texts)
        asset.m_DisconnectCauseStrings[cause] = text;
}

// Also reads the mode part of a drift mode, so a field added here applies to both types of mode
// file.
void AssetParser::ReadRegimeSettings(GameBalance::RegimeSettings& asset, FieldReader& reader) {
    reader.Required("m_RegimeSceneName", asset.m_RegimeSceneName);
    ReadReferenceList(reader, "m_AvailableCars", "CarPreset", asset.m_AvailableCars);
    RequireAnyLeft(reader, "m_AvailableCars", asset.m_AvailableCars, "car");
    // The key must match the files letter for letter: under any other spelling Has is false and
    // the computer drivers' config keeps its default. The drift and wheel configs below have no
    // such test.
    if (reader.Has("m_AiConfog")) asset.m_AiConfog = ReadAiConfig(reader.Object("m_AiConfog"));
    reader.Required("m_RegimeCaption", asset.m_RegimeCaption);
    reader.Required("m_RegimeImage", asset.m_RegimeImage);
    asset.m_CarDriftConfig = ReadCarDriftConfig(reader.Object("m_CarDriftConfig"));
    asset.m_FrontWheelsConfig = ReadWheelConfig(reader.Object("m_FrontWheelsConfig"), false);
    asset.m_RearWheelsConfig = ReadWheelConfig(reader.Object("m_RearWheelsConfig"), false);
}

void AssetParser::ReadDriftRegimeSettings(GameBalance::DriftRegimeSettings& asset, FieldReader& reader) {
    // A drift mode's file holds all the fields of a plain mode next to its own, and the same
    // requirements apply, including at least one existing car.
    ReadRegimeSettings(asset, reader);
    reader.Optional("m_WaitDriftTime", asset.m_WaitDriftTime, Wait);
    reader.Optional("m_WaitEndDriftTime", asset.m_WaitEndDriftTime, Wait);
    reader.Optional("m_MinAngle", asset.m_MinAngle, Range::Between(0, 180));
    reader.Optional("m_MaxAngle", asset.m_MaxAngle, Range::Between(0, 180));
    reader.Optional("m_MinSpeed", asset.m_MinSpeed, Range::Between(0, 1000));
    reader.Optional("m_ScorePerMeter", asset.m_ScorePerMeter, Range::Between(0, 1000000));
    // Starts at 1, not 0 as the neighbouring ranges do, so the cap cannot push the multiplier
    // below 1.
    reader.Optional("m_MaxMultiplier", asset.m_MaxMultiplier, Range::Between(1, 1000));
    reader.Optional("m_MinScoreForIncMultiplier", asset.m_MinScoreForIncMultiplier, Range::Between(0, 1e9));
    reader.Optional("m_MoneyForDriftMultiplier", asset.m_MoneyForDriftMultiplier, Range::Between(0, 1000));
}

// Reads the lock fields that cars and tracks share. Unlock comes first, because its value decides
// which of the other fields the file must have.
void AssetParser::ReadLockedContent(LockedContent& asset, FieldReader& reader) {
    reader.Required("Unlock", asset.Unlock);
    // The price matters only for bought content, the track only for content opened by a track.
    if (asset.Unlock == UnlockType::UnlockByMoney)
        reader.Required("Price", asset.Price, Money);
    else
        reader.Optional("Price", asset.Price, Money);
    if (asset.Price < 0) reader.Fail("Price", "must not be negative");
    // For content opened by a track the reference is required. With another kind of lock it may be
    // left out, but if the key is there it still has to name an existing track.
    if (asset.Unlock == UnlockType::UnlockByTrackComleted || reader.Has("CompleteTrackForUnlock"))
        ReadReference(reader, "CompleteTrackForUnlock", "TrackPreset", asset.CompleteTrackForUnlock);
}

void AssetParser::ReadCarPreset(GameBalance::CarPreset& asset, FieldReader& reader) {
    // May load the unlocking track, and with it that track's mode and cars, before this car's own
    // fields are read.
    ReadLockedContent(asset, reader);
    reader.Required("m_CarCaption", asset.m_CarCaption);
    reader.Optional("m_CarPrefabForSelectMenu", asset.m_CarPrefabForSelectMenu);
    asset.m_CarPrefab = ReadCarTemplate(reader.Object("m_CarPrefab"));
    for (FieldReader& color : reader.Objects("m_AvailibleColors"))
        asset.m_AvailibleColors.push_back(ReadCarColorPreset(color));
    if (asset.m_AvailibleColors.empty()) reader.Fail("m_AvailibleColors", "a car needs at least one colour");
    reader.Required("m_Description", asset.m_Description);
}

void AssetParser::ReadTrackPreset(GameBalance::TrackPreset& asset, FieldReader& reader) {
    // Follows the chain of unlocking tracks first. If C is opened by B and B by A, loading C reads
    // A's remaining fields first, then B's, then C's.
    ReadLockedContent(asset, reader);
    reader.Required("m_TrackName", asset.m_TrackName);
    reader.Required("m_TrackIcon", asset.m_TrackIcon);
    reader.Required("m_SceneName", asset.m_SceneName);
    reader.Required("m_GameController", asset.m_GameController);
    reader.Optional("m_LapsCount", asset.m_LapsCount, Range::Between(1, 100));
    // The player takes one of the 64 places, which leaves at most 63 for computer drivers.
    reader.Optional("m_AIsCount", asset.m_AIsCount, Range::Between(0, MaxCarsInRace - 1));
    // Loads the mode and its cars, and a car may lead back to this track, whose mode reference is
    // not set until this call returns.
    ReadReference(reader, "m_RegimeSettings", "RegimeSettings", asset.m_RegimeSettings);
    reader.Optional("m_MoneyForFirstPlace", asset.m_MoneyForFirstPlace, Money);
    if (asset.m_AIsCount < 0) reader.Fail("m_AIsCount", "must not be negative");
}
