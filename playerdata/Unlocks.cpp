/*
 * Answers from an item's unlock type and the player's profile whether the item is open or
 * affordable, and carries out the sale. TryUnlock passes CanUnlock first, then writes both flag
 * and balance through the profile; nothing is stored here.
 */
#include "playerdata/Unlocks.h"

#include "balance/LockedContent.h"
#include "balance/TrackPreset.h"
#include "engine/core/Log.h"
#include "playerdata/PlayerProfile.h"

bool Unlocks::IsUnlocked(const LockedContent& item) {
    switch (item.GetUnlockType()) {
    case UnlockType::UnlockByTrackComleted: {
        const GameBalance::TrackPreset* track = item.GetCompleteTrackForUnlock().Get();
        return track != nullptr && PlayerProfile::TrackIsComplited(*track);
    }
    case UnlockType::UnlockByMoney:
        return PlayerProfile::ObjectIsBought(item);
    default:
        return true;
    }
}

bool Unlocks::CanUnlock(const LockedContent& item) {
    // A negative price is refused because subtracting it would add money. A balance of 500 just
    // covers a price of 500.
    return item.GetUnlockType() == UnlockType::UnlockByMoney && item.GetPrice() >= 0 &&
           PlayerProfile::Money() >= item.GetPrice();
}

bool Unlocks::TryUnlock(const LockedContent& item) {
    if (!CanUnlock(item)) return false;
    // Remembered before the flag is set, so undoing a failed payment leaves an earlier purchase in
    // place.
    const bool wasBought = PlayerProfile::ObjectIsBought(item);
    // The flag goes first so that the save made by the payment stores it too: a purchase is never paid
    // for and then lost.
    PlayerProfile::SetObjectAsBought(item);
    if (!PlayerProfile::SetMoney(PlayerProfile::Money() - item.GetPrice())) {
        if (!wasBought) PlayerProfile::ClearObjectBought(item);
        Log::Error("The purchase of " + item.AssetName() + " was not saved and is undone");
        return false;
    }
    return true;
}
