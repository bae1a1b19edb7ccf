#pragma once
// The unlock rules of buyable content (cars and tracks): whether the player has it, can buy it, and the
// purchase itself. The content's record is balance data; the player's side lives in the profile.
class LockedContent;

class Unlocks {
public:
    // Free content, content bought before, and content whose opening track the player has finished.
    static bool IsUnlocked(const LockedContent& item);
    // Content sold for money whose price the player can pay now.
    static bool CanUnlock(const LockedContent& item);
    // Pays the price and marks the content bought, both saved together; false (and nothing paid) when
    // the content is not for sale, the money is short or the purchase could not be saved.
    static bool TryUnlock(const LockedContent& item);
};
