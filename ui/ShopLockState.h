#pragma once
// What the select button of a browsing window shows for an item (a car or a track): free or bought,
// locked behind a price (the button buys it when the player can pay), or locked until another track is
// completed (the button does nothing). The windows apply it to their holders, texts and button.
#include <string>

class LockedContent;

enum class ShopLock { Unlocked, MoneyLock, TrackLock };

struct ShopLockView {
    ShopLock state = ShopLock::Unlocked;
    bool showLocked = false;        // LockedHolder
    bool showPrice = false;         // PriceHolder
    bool showCompleteTrack = false; // CompleteTrackHolder
    std::string priceText;          // "${0}" with the price
    std::string completeTrackText;  // "{0}: {1}" with the needed track's name and its mode's caption
    bool interactable = true;       // the select button can be pressed
};

ShopLockView ShopLockViewOf(const LockedContent& item);
