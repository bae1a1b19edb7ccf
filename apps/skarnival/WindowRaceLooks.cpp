#include "apps/skarnival/WindowRaceLooks.h"

#include "race/GameController.h"
#include "scenery/decor/TrackLooks.h"
#include "vehicle/CarController.h"
#include "vehicle/looks/CarLooks.h"

void WindowRaceLooks::Dress() {
    TrackLooks::Dress();
    // The race has painted the cars already; their bodies take that paint.
    for (const Ref<CarController>& car : GameController::AllCars())
        if (car) CarLooks::Attach(*car, car->gameObject()->name());
}
