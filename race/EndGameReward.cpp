#include "race/EndGameReward.h"

#include "playerdata/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr long long MaxBalance = std::numeric_limits<std::int32_t>::max();

// Nearest whole number, halves to even (the rounding of every end-of-race figure). Doubles hold every
// product of a place share and a designer's money exactly enough for halves to be seen as halves.
long long RoundHalfEven(double value) {
    if (!std::isfinite(value)) return 0;
    const double clamped = std::clamp(value, -1e15, 1e15);
    const double floor = std::floor(clamped);
    const double fraction = clamped - floor;
    const auto whole = static_cast<long long>(floor);
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

int Capped(long long money) {
    return static_cast<int>(std::clamp(money, -MaxBalance, MaxBalance));
}

} // namespace

namespace EndGameReward {

long long PlaceMoney(int place, int count, float moneyForFirstPlace) {
    // Multiplying before dividing keeps an exact half (3 of 4 × 1000 = 750) exact.
    const double share = static_cast<double>(count + 1 - place) * static_cast<double>(moneyForFirstPlace);
    return RoundHalfEven(share / static_cast<double>(count + 1));
}

long long InHundreds(long long money) {
    return RoundHalfEven(static_cast<double>(money) / 100.0) * 100;
}

int RaceReward(int place, int count, float moneyForFirstPlace) {
    return Capped(InHundreds(PlaceMoney(place, count, moneyForFirstPlace)));
}

int DriftReward(int place, int count, float moneyForFirstPlace, float totalScore, float moneyPerPoint) {
    const long long points =
        RoundHalfEven(static_cast<double>(totalScore) * static_cast<double>(moneyPerPoint));
    return Capped(InHundreds(PlaceMoney(place, count, moneyForFirstPlace) + points));
}

bool Pay(int amount) {
    const long long balance = static_cast<long long>(PlayerProfile::Money()) + amount;
    return PlayerProfile::SetMoney(static_cast<int>(std::clamp(balance, 0LL, MaxBalance)));
}

} // namespace EndGameReward
