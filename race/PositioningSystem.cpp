/*
 * Keeps the race's shared running order and lap count in static members, so callers can ask
 * without holding the system. Awake publishes this instance and the lap count, Start collects the
 * cars that have a PositioningCar, and each Update sorts them again by distance covered. GetCarPos
 * reads the result of the last sort and does not sort by itself.
 */
#include "race/PositioningSystem.h"

#include "race/GameController.h"
#include "race/PositioningCar.h"
#include "race/WaypointCircuit.h"
#include "race/WorldLoading.h"
#include "vehicle/CarController.h"

#include <algorithm>

bool PositioningSystem::CarsComparer::operator()(const PositioningCar* x, const PositioningCar* y) const {
    // The strict comparison makes a car never precede itself, as std::sort requires.
    return x->ProgressDistance() > y->ProgressDistance();
}

void PositioningSystem::SetPaths(WaypointCircuit* positioningAndAiPath, WaypointCircuit* pathForVisual) {
    m_PositioningAndAiPath = positioningAndAiPath;
    m_PathForVisual = pathForVisual;
}

WaypointCircuit* PositioningSystem::PositioningAndAiPath() {
    PositioningSystem* system = Instance();
    return system ? system->m_PositioningAndAiPath.Get() : nullptr;
}

void PositioningSystem::Awake() {
    s_Instance = this;
    s_LapsCount = WorldLoading::LapsCount();
}

void PositioningSystem::Start() {
    // The list is static and could still hold cars of an earlier scene.
    s_OrderedCars.clear();
    for (const Ref<::CarController>& car : GameController::AllCars())
        if (PositioningCar* positioning = car ? car->GetComponent<PositioningCar>() : nullptr)
            s_OrderedCars.emplace_back(positioning);
}

void PositioningSystem::Update() {
    SortCars();
}

void PositioningSystem::OnDestroy() {
    // If a newer system has already taken over, the list belongs to it and must not be emptied.
    if (s_Instance == this) s_OrderedCars.clear();
}

void PositioningSystem::SortCars() {
    // Destroyed cars leave the order.
    std::erase_if(s_OrderedCars, [](const Ref<PositioningCar>& car) { return !car; });
    // This must follow the removal above, since the comparer dereferences both pointers unchecked.
    std::sort(s_OrderedCars.begin(), s_OrderedCars.end(),
              [](const Ref<PositioningCar>& x, const Ref<PositioningCar>& y) {
                  return CarsComparer{}(x.Get(), y.Get());
              });
}

int PositioningSystem::GetCarPos(const PositioningCar* car) {
    const auto found = std::find_if(s_OrderedCars.begin(), s_OrderedCars.end(),
                                    [&](const Ref<PositioningCar>& entry) { return entry.Get() == car; });
    return found == s_OrderedCars.end() ? -1 : static_cast<int>(found - s_OrderedCars.begin());
}

int PositioningSystem::GetCarPos(const ::CarController* car) {
    return car ? GetCarPos(car->GetComponent<PositioningCar>()) : -1;
}
