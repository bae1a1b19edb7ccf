/*
 * Dresses the track, then gives each car in the race a body chosen by its object name and a
 * colour. The player's car takes the selected colour; the others draw one from their preset,
 * seeded by their position, so the same line-up gets the same colours after a restart.
 */
#include "apps/skarnival/WindowRaceLooks.h"

#include "balance/B.h"
#include "balance/CarPreset.h"
#include "engine/core/Random.h"
#include "race/GameController.h"
#include "race/WorldLoading.h"
#include "scenery/decor/TrackLooks.h"
#include "vehicle/CarController.h"
#include "vehicle/looks/CarLooks.h"

namespace {

CarColorPreset ColourOf(const CarController& car, int index) {
    if (&car == GameController::PlayerCar() && WorldLoading::PlayerCar())
        return WorldLoading::SelectedColor();
    const auto preset = B::Assets().Find<GameBalance::CarPreset>(car.gameObject()->name());
    if (!preset || preset->AvailibleColors().empty()) return {};
    // Its own generator, so the race's random numbers stay those of the same seed without a window.
    Random pick(index + 1);
    return preset->GetRandomColor([&pick](int min, int max) { return pick.Range(min, max); })
        .value_or(CarColorPreset{});
}

} // namespace

void WindowRaceLooks::Dress() {
    TrackLooks::Dress();
    int index = 0;
    // Null entries take no index: in {car, null, car} the cars get 0 and 1.
    for (const Ref<CarController>& car : GameController::AllCars())
        if (car) CarLooks::Attach(*car, car->gameObject()->name(), ColourOf(*car, index++));
}
