/*
 * Keeps each saved game as a JSON index of current versions plus one data file per version. An
 * open returns the single version left, after asking the game to choose between pairs while there
 * are more; its metadata is then the handle for reads and commits. A commit swaps the handle's
 * version for a new one, or adds the new one beside the others if that version is gone. Data is
 * written before the index names it and removed only after the index has dropped it.
 */
#include "engine/services/SavedGames.h"

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

using Json = nlohmann::json;

// An open never loops for long: each round removes one version, so this only stops a runaway folder.
constexpr int MaxConflictRounds = 64;

SavedGameMetadata MetadataOf(std::string_view name, const Json& entry) {
    SavedGameMetadata meta;
    meta.name = std::string(name);
    meta.version = entry.value("version", uint64_t{0});
    meta.modifiedAt = entry.value("modifiedAt", int64_t{0});
    meta.description = entry.value("description", std::string());
    return meta;
}

// A null or malformed index counts as having no versions, so a new saved game needs no special
// case.
Json VersionsOf(const Json& index) {
    if (index.is_object() && index.contains("versions") && index["versions"].is_array())
        return index["versions"];
    return Json::array();
}

} // namespace

std::string SavedGames::IndexPath(std::string_view name) const {
    return "savedgames/" + std::string(name) + ".json";
}

// Version 3 of "slot" lives in savedgames/slot.3, beside the index savedgames/slot.json. Separate
// files keep a commit from overwriting data that another version still needs.
std::string SavedGames::DataPath(std::string_view name, uint64_t version) const {
    return "savedgames/" + std::string(name) + "." + std::to_string(version);
}

void SavedGames::OpenWithManualConflictResolution(std::string_view name, DataSource,
                                                  const ConflictCallback& onConflict,
                                                  const OpenCallback& completed) {
    if (!m_IsSignedIn()) return completed(SavedGameRequestStatus::AuthenticationError, {});
    if (!SaveFiles::IsValidName(name)) return completed(SavedGameRequestStatus::BadInputError, {});

    // The index is read afresh each round, so versions 3, 4 and 5 take two choices: first between
    // 3 and 4, then between the survivor and 5.
    for (int round = 0; round < MaxConflictRounds; ++round) {
        Json versions = VersionsOf(m_Folder.ReadJson(IndexPath(name)));
        // A game with no versions still opens, as version 0 with only its name set; a read of it
        // gives empty data and a commit replaces nothing.
        if (versions.size() <= 1) {
            SavedGameMetadata meta;
            meta.name = std::string(name);
            if (!versions.empty()) meta = MetadataOf(name, versions[0]);
            return completed(SavedGameRequestStatus::Success, meta);
        }
        SavedGameMetadata original = MetadataOf(name, versions[0]);
        SavedGameMetadata unmerged = MetadataOf(name, versions[1]);
        ConflictResolver resolver;
        onConflict(resolver, original, m_Folder.ReadBytes(DataPath(name, original.version)).value_or(""),
                   unmerged, m_Folder.ReadBytes(DataPath(name, unmerged.version)).value_or(""));
        // The choice must be one of the two versions just shown. Without a valid one nothing is
        // dropped, and the next open meets the same conflict.
        if (!resolver.m_HasChoice ||
            (resolver.m_Chosen != original.version && resolver.m_Chosen != unmerged.version)) {
            Log::Error("Game services: conflict of saved game \"" + std::string(name) + "\" left unresolved");
            return completed(SavedGameRequestStatus::InternalError, {});
        }
        const uint64_t dropped = resolver.m_Chosen == original.version ? unmerged.version : original.version;
        bool removed = false;
        // Update reads the index again under its lock, and the loser is taken out by number, so a
        // version committed while the game was choosing is kept.
        bool written = m_Folder.Update(IndexPath(name), [&](Json& index) {
            Json kept = Json::array();
            for (const auto& entry : VersionsOf(index))
                if (entry.value("version", uint64_t{0}) != dropped) kept.push_back(entry);
            // False when another process has already dropped that version; the write is then
            // skipped and the next round looks at the new state.
            removed = kept.size() != VersionsOf(index).size();
            index["versions"] = kept;
            return removed;
        });
        if (!written) return completed(SavedGameRequestStatus::InternalError, {});
        if (removed) m_Folder.Remove(DataPath(name, dropped));
    }
    completed(SavedGameRequestStatus::InternalError, {});
}

void SavedGames::ReadBinaryData(const SavedGameMetadata& game, const ReadCallback& completed) {
    if (!m_IsSignedIn()) return completed(SavedGameRequestStatus::AuthenticationError, {});
    if (!game.IsOpen() || !SaveFiles::IsValidName(game.name))
        return completed(SavedGameRequestStatus::BadInputError, {});
    // Version numbers start at 1, so 0 has no data file and reads as empty.
    if (game.version == 0) return completed(SavedGameRequestStatus::Success, {});
    auto data = m_Folder.ReadBytes(DataPath(game.name, game.version));
    // The version was replaced since the open: the handle is stale.
    if (!data) return completed(SavedGameRequestStatus::InternalError, {});
    completed(SavedGameRequestStatus::Success, *data);
}

void SavedGames::CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                              std::string_view data, const CommitCallback& completed) {
    if (!m_IsSignedIn()) return completed(SavedGameRequestStatus::AuthenticationError, {});
    if (!game.IsOpen() || !SaveFiles::IsValidName(game.name))
        return completed(SavedGameRequestStatus::BadInputError, {});

    SavedGameMetadata written;
    bool replacedBase = false;
    bool dataWritten = false;
    bool indexWritten = m_Folder.Update(IndexPath(game.name), [&](Json& index) {
        if (!index.is_object()) index = Json{{"next", 1}, {"versions", Json::array()}};
        // The number is taken under the index's lock, so two processes committing at once cannot
        // both use it.
        const uint64_t version = index.value("next", uint64_t{1});
        // Written before the index, so a failure here leaves the index and the old version
        // untouched.
        dataWritten = m_Folder.WriteBytes(DataPath(game.name, version), data);
        if (!dataWritten) return false;

        Json versions = Json::array();
        std::string description = update.description.empty() ? game.description : update.description;
        // The opened version is replaced; any other current version stays and becomes a conflict.
        for (const auto& entry : VersionsOf(index)) {
            // Say two devices open version 3 and `next` is 4. The first commit replaces 3 with 4;
            // the second no longer finds 3, keeps 4 and adds 5, and the next open reports 4
            // against 5.
            if (game.version != 0 && entry.value("version", uint64_t{0}) == game.version)
                replacedBase = true;
            else
                versions.push_back(entry);
        }
        written.name = game.name;
        written.version = version;
        written.modifiedAt = static_cast<int64_t>(std::time(nullptr));
        written.description = description;
        versions.push_back(
            {{"version", version}, {"modifiedAt", written.modifiedAt}, {"description", description}});
        index["next"] = version + 1;
        index["versions"] = versions;
        return true;
    });
    // Both flags count: a failed data write makes the change return false, which Update itself
    // reports as success.
    if (!dataWritten || !indexWritten) return completed(SavedGameRequestStatus::InternalError, {});
    // Only the commit that took the old version out of the index removes its data.
    if (replacedBase) m_Folder.Remove(DataPath(game.name, game.version));
    // The metadata handed back names the new version, so a further commit from it replaces that
    // one without a conflict.
    completed(SavedGameRequestStatus::Success, written);
}
