/*
 * Works out, without changing anything, how an item's lock looks on the select button, from its
 * unlock type and the player's unlocks.
 */
#include "ui/ShopLockState.h"

#include "balance/LockedContent.h"
#include "balance/RegimeSettings.h"
#include "balance/TrackPreset.h"
#include "common/TextFormat.h"
#include "playerdata/Unlocks.h"

ShopLockView ShopLockViewOf(const LockedContent& item) {
    ShopLockView view;
    // The defaults already describe an unlocked item.
    if (Unlocks::IsUnlocked(item)) return view;
    view.showLocked = true;
    if (item.GetUnlockType() == UnlockType::UnlockByMoney) {
        view.state = ShopLock::MoneyLock;
        view.showPrice = true;
        // A price of 500 reads "$500"; it is shown even when the player cannot pay, and only the
        // button is disabled.
        view.priceText = FormatText("${0}", {static_cast<long long>(item.GetPrice())});
        view.interactable = Unlocks::CanUnlock(item);
        return view;
    }
    view.state = ShopLock::TrackLock;
    view.showCompleteTrack = true;
    view.interactable = false;
    if (const GameBalance::TrackPreset* track = item.GetCompleteTrackForUnlock().Get()) {
        const GameBalance::RegimeSettings* mode = track->RegimeSettings();
        // Without a mode the text ends after the colon and space.
        view.completeTrackText =
            FormatText("{0}: {1}", {track->TrackName(), mode ? mode->RegimeCaption() : std::string()});
    }
    return view;
}
