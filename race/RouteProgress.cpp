/*
 * Tracks a car by a point that is pushed along the route until it is no longer behind the car.
 * Update moves the point forward when the car has passed it, and pulls it back when the car has
 * gone far enough away in the wrong direction. Start must run first to give the point a place and
 * direction.
 */
#include "race/RouteProgress.h"

#include <algorithm>

void RouteProgress::Start(const CircuitPath& route) {
    m_Cursor = {};
    m_ProgressPoint = route.GetRoutePoint(0, m_Cursor);
    m_ProgressDistance = 0;
    m_LastCorrectProgressDistance = 0;
    m_DistanceToProgressPoint = 0;
    m_IsWrongDirection = false;
}

bool RouteProgress::Update(const CircuitPath& route, const Vector3& carPosition, float speed, float step) {
    Vector3 toPoint = m_ProgressPoint.position - carPosition;
    // Negative once the car has passed the point, measured along the route's direction there.
    float ahead = Vector3::Dot(toPoint, m_ProgressPoint.direction);

    if (ahead < 0) {
        // At 50 m/s and a 0.02 s step this is 1 m; at 10 m/s the 0.2 m is raised to 0.5 m.
        const float advance = std::max(MinAdvanceStep, speed * step);
        // A closed route always turns away from the car within one lap; the bound only guards against a
        // degenerate route (or a car far off the map) keeping the search going for ever.
        const float searchLimit = m_ProgressDistance + std::max(route.Length(), advance);
        do {
            m_ProgressDistance += advance;
            m_ProgressPoint = route.GetRoutePoint(m_ProgressDistance, m_Cursor);
            toPoint = m_ProgressPoint.position - carPosition;
            ahead = Vector3::Dot(toPoint, m_ProgressPoint.direction);
        } while (ahead < 0 && m_ProgressDistance < searchLimit);

        m_DistanceToProgressPoint = (m_ProgressPoint.position - carPosition).magnitude();
        // Regaining ground after driving backwards does not lower the best distance.
        m_LastCorrectProgressDistance = std::max(m_LastCorrectProgressDistance, m_ProgressDistance);
        m_IsWrongDirection = false;
        return true;
    }

    const float margin = m_DistanceToProgressPoint + WrongWayMargin;
    if (m_ProgressDistance > 0 && toPoint.sqrMagnitude() > margin * margin && ahead > 0) {
        // Steps back by half the gap: at 100 m covered with the point 20 m away, it goes to 90 m.
        // The wrong-way flag then stays set until the point next advances.
        m_ProgressDistance -= 0.5f * toPoint.magnitude();
        m_ProgressPoint = route.GetRoutePoint(m_ProgressDistance, m_Cursor);
        m_IsWrongDirection = true;
        m_DistanceToProgressPoint = (m_ProgressPoint.position - carPosition).magnitude();
    }
    return false;
}
