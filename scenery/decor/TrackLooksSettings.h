#pragma once
// How one track layout looks (assets/looks/tracks/<Layout>.json): its sky and sun, the ground's finish,
// the marks painted on the road, the water beyond the shore and the rows of decoration along the road.
// "SameAs" names another layout's file to use instead (a reversed layout looks like its original).
#include "scenery/decor/DecorRow.h"
#include "scenery/decor/RoadBands.h"

#include "engine/storage/FieldReader.h"

#include <filesystem>
#include <optional>
#include <string>

struct TrackLooksSettings {
    Color SkyTop{0.3f, 0.55f, 0.92f, 1};
    Color SkyHorizon{0.78f, 0.88f, 0.98f, 1};
    Color GroundAmbient{0.45f, 0.42f, 0.38f, 1};
    float AmbientIntensity = 0.7f;
    float FogStart = 150, FogEnd = 900; // m
    Vector3 SunAngles{50, 30, 0};       // pitch, yaw, roll of the sun's direction, degrees
    float SunIntensity = 0.9f;

    bool HasGroundColour = false;
    Color GroundColour; // replaces the layout's ground colour when set
    float GroundSmoothness = 0.05f;
    float GroundReach = 2500; // the drawn ground reaches this far beyond the playable one, m

    // The drawn road leaves out cross-sections and columns on straight, flat stretches (see RoadBands).
    RoadBands::Limits RoadMerge;

    // Road marks: a dashed centre line, solid edge lines and the chequered start line.
    bool CentreLine = true;
    float DashLength = 3, DashGap = 5; // m
    float LineWidth = 0.18f;           // m
    float EdgeLineInset = 0.35f;       // edge lines this far inside the asphalt's edge, m; < 0 for none
    Color LineColour{0.95f, 0.95f, 0.92f, 1};

    // Water: everything on `WaterSide` beyond `Shore` metres from the barrier, in cells of `WaterCell`.
    bool Water = false;
    DecorSide WaterSide = DecorSide::Outside;
    float Shore = 20, WaterCell = 8; // m
    float Beach = 0;                 // width of sand along the water's edge, inside the shore, m
    Color BeachColour{0.9f, 0.83f, 0.6f, 1};
    Color WaterColour{0.1f, 0.45f, 0.75f, 1};
    float WaterSmoothness = 0.9f;

    Color WindowColour{0.35f, 0.5f, 0.65f, 1}; // building windows
    bool DecorCastsShadows = false;            // decoration in the shadow map (costly on software renderers)

    int Seed = 1; // decoration is placed from this seed, the same on every run
    std::vector<DecorRow> Rows;

    static TrackLooksSettings FromJson(FieldReader reader);
    // The layout's looks file (following "SameAs"), or none with the error logged.
    static std::optional<TrackLooksSettings> Load(const std::string& layout);
    static std::filesystem::path FileOf(const std::string& layout);
};
