#pragma once
// Cloud saved games of the game-services component, kept in the account folder. A saved game has one
// current version; a commit made from a version that is no longer current (another device wrote in between)
// keeps both, and the next open reports the two as a conflict for the game to resolve.
#include "engine/services/AccountFolder.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class SavedGameRequestStatus {
    Success,
    AuthenticationError, // no signed-in user
    BadInputError,       // a name or handle the service cannot use
    InternalError,       // storage failed, or a conflict was left unresolved
};

// Where an open may take the data from. The local account has no cache, so both read the folder.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// An opened saved game: which version a read returns and a commit replaces.
struct SavedGameMetadata {
    std::string name;       // the saved game's name
    uint64_t version = 0;   // the version opened; 0 for a saved game with no data yet
    int64_t modifiedAt = 0; // when that version was written, seconds since 1970
    std::string description;
    bool IsOpen() const { return !name.empty(); }
};

struct SavedGameMetadataUpdate {
    std::string description; // empty leaves the description unchanged
};

// Handed to the conflict callback; the game chooses one of the two versions it was shown.
class ConflictResolver {
public:
    void ChooseMetadata(const SavedGameMetadata& chosen) {
        m_Chosen = chosen.version;
        m_HasChoice = true;
    }

private:
    friend class SavedGames;
    uint64_t m_Chosen = 0;
    bool m_HasChoice = false;
};

class SavedGames {
public:
    using Bytes = std::string;
    using ConflictCallback = std::function<void(ConflictResolver& resolver, const SavedGameMetadata& original,
                                                const Bytes& originalData, const SavedGameMetadata& unmerged,
                                                const Bytes& unmergedData)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameRequestStatus, const Bytes&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    // `isSignedIn` is asked on every request; requests while signed out answer AuthenticationError.
    SavedGames(AccountFolder folder, std::function<bool()> isSignedIn)
        : m_Folder(std::move(folder)), m_IsSignedIn(std::move(isSignedIn)) {}

    // Opens `name`, asking `onConflict` (with both versions' data) for every pair of versions left by
    // concurrent commits. Callbacks run before the call returns.
    void OpenWithManualConflictResolution(std::string_view name, DataSource source,
                                          const ConflictCallback& onConflict, const OpenCallback& completed);
    void ReadBinaryData(const SavedGameMetadata& game, const ReadCallback& completed);
    void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                      std::string_view data, const CommitCallback& completed);

private:
    std::string IndexPath(std::string_view name) const;
    std::string DataPath(std::string_view name, uint64_t version) const;

    AccountFolder m_Folder;             // the account's files
    std::function<bool()> m_IsSignedIn; // whether a user is signed in now
};
