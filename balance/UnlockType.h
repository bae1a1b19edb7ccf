#pragma once
// How lockable content becomes available.
#include <cstdint>

enum class UnlockType : std::int32_t {
    Unlocked = 0,              // always available
    UnlockByMoney = 1,         // bought for its price
    UnlockByTrackComleted = 2, // opens once another track has been finished
};
