#pragma once
// The scene's positioning system: the route that progress, laps and the computer drivers follow, a
// second route only drawn on the track-selection screen, the race's lap count and the running order.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

class CarController;
class PositioningCar;
class WaypointCircuit;

class PositioningSystem : public Behaviour {
public:
    // Orders by progress, leader first. Never reports equality, so cars with equal progress come out in
    // no defined order.
    struct CarsComparer {
        bool operator()(const PositioningCar* x, const PositioningCar* y) const;
    };

    // Scene builders.
    void SetPaths(WaypointCircuit* positioningAndAiPath, WaypointCircuit* pathForVisual);

    static PositioningSystem* Instance() { return s_Instance.Get(); }
    static WaypointCircuit* PositioningAndAiPath();
    WaypointCircuit* GetPathForVisual() const { return m_PathForVisual.Get(); }
    static int LapsCount() { return s_LapsCount; }
    // Every car of the race, leader first, as of the last frame's sort. Destroyed cars are dropped.
    static const std::vector<Ref<PositioningCar>>& OrderedCars() { return s_OrderedCars; }

    void SortCars();
    // Index in OrderedCars, 0 for the leader, -1 if absent.
    static int GetCarPos(const PositioningCar* car);
    static int GetCarPos(const CarController* car);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<WaypointCircuit> m_PositioningAndAiPath; // route for progress, laps and computer drivers
    Ref<WaypointCircuit> m_PathForVisual;        // route drawn on the track-selection screen

    static inline Ref<PositioningSystem> s_Instance;              // the current system
    static inline int s_LapsCount = 0;                            // laps of the race
    static inline std::vector<Ref<PositioningCar>> s_OrderedCars; // leader first
};
