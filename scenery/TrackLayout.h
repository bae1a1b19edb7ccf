#pragma once
// A track layout as the designers write it (assets/tracks/layouts/<Name>.json): the centre line as
// control points with road width and banking, the cross-section around the road, and where the route,
// start grid, speed-limit zones, obstacles and the reset volume go. Plain data; RoadBuilder turns it
// into geometry.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

// One point the centre line passes through.
struct TrackControlPoint {
    Vector3 m_Position; // world position of the road centre, metres
    float m_Width = 12; // asphalt width between the kerbs, metres
    float m_Banking =
        0; // roll of the road about the driving direction, degrees; positive raises the left edge
};

// The cross-section beside the asphalt, the same on both sides.
struct RoadSettings {
    float m_SampleSpacing = 2;       // longest distance between cross-sections on straights, metres
    float m_MaxSampleAngle = 4;      // largest heading change between cross-sections in turns, degrees
    float m_MaxSampleBanking = 0.5f; // largest banking change between cross-sections, degrees
    float m_ColumnSpacing = 2;       // widest strip across the asphalt, verge and run-off, metres
    float m_KerbWidth = 1;           // width of the kerb strip at each road edge, metres
    float m_KerbHeight = 0.05f;      // height of the kerb crest above the road edge, metres
    float m_KerbStripeLength = 3;    // length of one kerb colour stripe, metres
    float m_VergeWidth = 3;          // grass or pavement beside the kerb (braking ground), metres
    float m_RunOffWidth = 0;         // run-off area beyond the verge (braking ground), metres
    float m_BarrierHeight = 1.5f;    // barrier height above the run-off edge, metres
    float m_BarrierThickness = 0.6f; // barrier thickness, metres
    std::string
        m_BarrierTag; // object tag of the barriers, e.g. "ResetDriftCollision" to end a drift on contact
};

// Where the route (for positioning and the computer drivers) and the selection-screen outline start.
struct RouteSettings {
    float m_StartDistance = 0;    // start line, metres along the centre line from the first control point
    float m_WaypointSpacing = 10; // metres between route waypoints
    float m_VisualWaypointSpacing = 40; // metres between waypoints of the selection-screen outline
    float m_MaxWaypointAngle = 15;      // largest heading change between neighbouring waypoints, degrees
    bool m_SmoothRoute = true;          // Catmull-Rom route (true) or straight segments (false)
};

// The start grid: a staggered double file behind the start line.
struct StartGridSettings {
    int m_Slots = 8;                 // number of grid slots
    float m_FirstSlotBehindLine = 6; // distance of the pole slot behind the start line, metres
    float m_RowSpacing = 8;          // distance between rows, metres (the second file sits half a row back)
    float m_LateralOffset = 3;       // distance of each file from the centre line, metres
    float m_SpawnHeight = 0.5f;      // height above the road a car is placed at, metres
};

// Speed-limit zones are laid on the approach to every turn sharper than a radius, and through it.
struct SpeedZoneSettings {
    float m_SharpTurnRadius = 40;    // turns with a tighter centre-line radius get a zone, metres
    float m_CornerGrip = 6;          // sideways acceleration a computer car holds in a turn, m/s^2
    float m_BrakingDeceleration = 5; // deceleration assumed when braking for a turn, m/s^2
    float m_ApproachSpeed = 160;     // top speed assumed on a long approach, km/h
    float m_Acceleration = 4;        // acceleration assumed out of the previous turn, m/s^2
    float m_MinLimitSpeed = 30;      // lowest limit a zone sets, km/h
    float m_LimitStep = 10;          // largest spread of the allowed speed along one box, km/h
    float m_MinBoxLength = 12;       // boxes at least this long (unless the road bends away), metres
    float m_MaxBoxLength = 60;       // longest trigger box, metres
    float m_BoxOverlap = 3;          // overlap of consecutive boxes, so a car is always inside one, metres
    float m_BoxHeight = 6;           // height of the trigger boxes, metres
    bool m_NeedBrake = true;         // the zones allow the computer drivers to brake
};

// A solid block placed beside the route (bollards, concrete blocks, lamp bases).
struct TrackObstacle {
    float m_Distance = 0;    // metres along the centre line from the first control point
    float m_Offset = 0;      // sideways from the centre line, metres, positive to the right
    Vector3 m_Size{1, 1, 1}; // box size, metres (x across, y up, z along the road)
    float m_Yaw = 0;         // extra rotation about the vertical, degrees
    std::string m_Tag;       // object tag, e.g. "ResetDriftCollision"
};

// The ground plane, the volume under it that puts fallen cars back, and the ones on ground that traps them.
struct GroundSettings {
    float m_Margin = 80;         // ground extends this far beyond the track's outermost barrier, metres
    float m_Clearance = 0.2f;    // ground sits this far below the lowest point of the track, metres
    float m_ResetMargin = 150;   // the reset volume extends this far beyond the ground, metres
    float m_ResetDepth = 5;      // top of the reset volume below the ground, metres
    float m_ResetThickness = 40; // height of the reset volume, metres
    // Ground a car cannot climb back from (more than a step below the nearest road surface) gets reset
    // volumes of its own, lying on it.
    float m_TrapStep = 0.5f;   // highest step from the ground up to the road a car still climbs, metres
    float m_TrapCellSize = 12; // size of the squares the ground is searched in, metres
    float m_TrapHeight = 1;    // the volumes reach this high above the ground, metres
    float m_TrapClearance = 1; // and stay this far below any drivable surface near them, metres
    float m_TrapMargin = 4;    // "near": within this distance over the ground, metres
};

// Colours of the surfaces for the renderer.
struct TrackPalette {
    Color m_Asphalt{0.3f, 0.3f, 0.32f};
    Color m_KerbA{0.8f, 0.1f, 0.1f};
    Color m_KerbB{0.95f, 0.95f, 0.95f};
    Color m_Verge{0.3f, 0.55f, 0.25f};
    Color m_RunOff{0.7f, 0.65f, 0.5f};
    Color m_Barrier{0.85f, 0.85f, 0.85f};
    Color m_Ground{0.35f, 0.5f, 0.3f};
    Color m_Obstacle{0.9f, 0.75f, 0.1f};
};

struct TrackLayout {
    std::string m_Name;                             // asset name: the file stem, also the track scene's name
    std::string m_Caption;                          // what the layout is, for people reading the data
    std::vector<TrackControlPoint> m_ControlPoints; // the closed centre line, in driving order
    RoadSettings m_Road;
    RouteSettings m_Route;
    StartGridSettings m_StartGrid;
    SpeedZoneSettings m_SpeedZones;
    GroundSettings m_Ground;
    TrackPalette m_Palette;
    std::vector<TrackObstacle> m_Obstacles;

    // The same road driven the other way: the first control point stays first, the others come in
    // reverse order, and banking changes sign (the left edge becomes the right one).
    void ReverseDirection();
};
