#pragma once
// How far one car has come along the route: its progress point, the distance covered since the start
// (never wrapped, so lap n ends at n route lengths) and whether it is driving the wrong way.
// PositioningCar runs one Update per physics step and turns the distance into laps.
#include "race/CircuitPath.h"

class RouteProgress {
public:
    // Smallest advance of the progress point per search step, m.
    static constexpr float MinAdvanceStep = 0.5f;
    // How much farther from its progress point than when the point last moved a car must get before it
    // counts as driving backwards, m.
    static constexpr float WrongWayMargin = 10.0f;

    // Puts the progress point on the route's first waypoint with nothing covered yet.
    void Start(const CircuitPath& route);

    // One tracking step. `speed` is the car's speed, m/s; `step` the physics step, s.
    // Returns true when the progress point advanced (the only time a lap can be completed).
    bool Update(const CircuitPath& route, const Vector3& carPosition, float speed, float step);

    const RoutePoint& ProgressPoint() const { return m_ProgressPoint; }
    float ProgressDistance() const { return m_ProgressDistance; }
    float LastCorrectProgressDistance() const { return m_LastCorrectProgressDistance; }
    float DistanceToProgressPoint() const { return m_DistanceToProgressPoint; }
    bool IsWrongDirection() const { return m_IsWrongDirection; }
    // The car is at its best progress.
    bool LastPointIsCorrect() const { return m_LastCorrectProgressDistance <= m_ProgressDistance; }

private:
    RoutePoint m_ProgressPoint;              // route point at ProgressDistance
    float m_ProgressDistance = 0;            // distance covered since the start, m
    float m_LastCorrectProgressDistance = 0; // largest ProgressDistance reached, m
    float m_DistanceToProgressPoint = 0;     // car to progress point when the point last moved, m
    bool m_IsWrongDirection = false;         // the car is moving backwards along the route
    CircuitPath::Cursor m_Cursor;            // where the progress point's lookups last landed
};
