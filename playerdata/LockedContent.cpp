// The unlock rules of buyable content; the record itself is balance data.
#include "balance/LockedContent.h"

#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "playerdata/PlayerProfile.h"

bool LockedContent::IsUnlocked() const {
    switch (Unlock) {
    case UnlockType::UnlockByTrackComleted: {
        const GameBalance::TrackPreset* track = CompleteTrackForUnlock.Get();
        return track != nullptr && PlayerProfile::TrackIsComplited(*track);
    }
    case UnlockType::UnlockByMoney:
        return PlayerProfile::ObjectIsBought(*this);
    default:
        return true;
    }
}

bool LockedContent::CanUnlock() const {
    return Unlock == UnlockType::UnlockByMoney && Price >= 0 && PlayerProfile::Money() >= Price;
}

bool LockedContent::TryUnlock() {
    if (!CanUnlock()) return false;
    const bool wasBought = PlayerProfile::ObjectIsBought(*this);
    // The flag goes first so that the save made by the payment stores it too: a purchase is never paid
    // for and then lost.
    PlayerProfile::SetObjectAsBought(*this);
    if (!PlayerProfile::SetMoney(PlayerProfile::Money() - Price)) {
        if (!wasBought) PlayerProfile::ClearObjectBought(*this);
        Log::Error("The purchase of " + AssetName() + " was not saved and is undone");
        return false;
    }
    return true;
}
