#pragma once
// The money of an end-of-race screen: a share of the track's first-place money by place (the last of n
// cars still gets 1/(n+1) of it), plus drift points times the mode's money per point, always paid in
// whole hundreds. Every rounding is to the nearest whole number with halves to even.
namespace EndGameReward {

// Place money of the car at index `place` (0 = first) among `count`: (count + 1 - place) / (count + 1)
// of `moneyForFirstPlace`, rounded. Six cars and 1000 give 1000, 857, 714, 571, 429, 286.
long long PlaceMoney(int place, int count, float moneyForFirstPlace);
// `money` rounded to whole hundreds: 857 -> 900, 1049 -> 1000, 250 -> 200.
long long InHundreds(long long money);
// A lap race's reward (place money in hundreds), never above what a balance can hold.
int RaceReward(int place, int count, float moneyForFirstPlace);
// A drift race's reward: place money plus points × `moneyPerPoint` (rounded), in hundreds, capped.
int DriftReward(int place, int count, float moneyForFirstPlace, float totalScore, float moneyPerPoint);

// Pays `amount` into the player's balance (raising the money callback and saving): a balance near the
// integer limit stops at the limit instead of wrapping round to a debt. False when it was not saved.
bool Pay(int amount);

} // namespace EndGameReward
