/*
 * Appends a car to a mode's list, then cleans it, new entry included.
 */
#include "balance/RegimeSettings.h"

#include "balance/CarPreset.h"

namespace GameBalance {

void RegimeSettings::AddAvailableCar(AssetRef<CarPreset> car) {
    m_AvailableCars.push_back(std::move(car));
    RemoveMissing(m_AvailableCars);
}

} // namespace GameBalance
