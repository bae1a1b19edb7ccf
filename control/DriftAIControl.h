#pragma once
// The computer driver: each physics step it looks a speed-dependent distance ahead on the route, steers
// at a point between a near and a far route point, picks a speed for the turn (or the zone's limit) and
// drives the car through the same UpdateControls call as the player. A stuck car backs out; stuck again
// soon after, it is put back on the route.
#include "balance/RegimeSettings.h"
#include "control/AIControlBase.h"
#include "control/AiReverseState.h"
#include "race/CircuitPath.h"

class CarController;
class PositioningCar;

class DriftAIControl : public AIControlBase {
public:
    const Vector3& TargetPoint() const { return m_TargetPoint; }
    // The near and far route points of the last forward step (none before it). The driver steers by
    // their positions only, so their directions are worked out when asked for.
    RoutePoint TargetPoint1() const { return TargetOnRoute(m_NearDistance); }
    RoutePoint TargetPoint2() const { return TargetOnRoute(m_FarDistance); }
    bool Reverse() const { return m_ReverseState.Reverse(); }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void ForwardMove();
    void ReverseMove();
    RoutePoint TargetOnRoute(float distance) const;

    GameBalance::RegimeSettings::AiConfig m_AiConfig; // tuning of the current mode, taken at start
    Ref<CarController> m_Car;                         // the car of the same object
    Ref<PositioningCar> m_Positioning;                // its progress along the route, once the race added it
    AiReverseState m_ReverseState;                    // stuck detection, reversing and reset
    Vector3 m_TargetPoint;                            // where the driver steers this step
    bool m_HasTargets = false;                        // a forward step has looked ahead on the route
    float m_NearDistance = 0;                         // route distance of the near point, m
    float m_FarDistance = 0;                          // route distance of the far point, m
    CircuitPath::Cursor m_NearCursor;                 // where the near point's lookups last landed
    CircuitPath::Cursor m_FarCursor;                  // where the far point's lookups last landed
};
