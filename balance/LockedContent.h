#pragma once
// Base of buyable or unlockable content (cars and tracks): how it unlocks, its price and the track
// whose finishing opens it. The unlock rules themselves are the player's (playerdata/Unlocks.h).
#include "balance/Asset.h"
#include "balance/AssetRef.h"
#include "balance/UnlockType.h"

#include <cstdint>

class AssetParser;
namespace GameBalance {
class TrackPreset;
}

class LockedContent : public GameBalance::Asset {
public:
    UnlockType GetUnlockType() const { return Unlock; }
    std::int32_t GetPrice() const { return Price; }
    const AssetRef<GameBalance::TrackPreset>& GetCompleteTrackForUnlock() const {
        return CompleteTrackForUnlock;
    }

protected:
    LockedContent() = default;
    LockedContent(UnlockType unlock, std::int32_t price,
                  AssetRef<GameBalance::TrackPreset> completeTrackForUnlock)
        : Unlock(unlock), Price(price), CompleteTrackForUnlock(std::move(completeTrackForUnlock)) {}

private:
    friend class ::AssetParser;
    UnlockType Unlock = UnlockType::Unlocked;                  // how the content becomes available
    std::int32_t Price = 0;                                    // price in money when UnlockByMoney
    AssetRef<GameBalance::TrackPreset> CompleteTrackForUnlock; // track to finish when UnlockByTrackComleted
};
