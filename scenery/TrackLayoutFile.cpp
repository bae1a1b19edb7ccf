#include "scenery/TrackLayoutFile.h"

#include "engine/core/Log.h"

#include "engine/storage/AssetFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

namespace {
// Shortest distance between consecutive control points, metres; closer ones make the curve kink.
constexpr float MinControlPointGap = 1.0f;
constexpr int MinControlPoints = 3;
// A reverse layout may name another reverse layout; a chain this long is a loop.
constexpr int MaxReverseChain = 4;

// The nested object of that name; an empty one when it is left out, so every setting keeps its default.
FieldReader Section(FieldReader& reader, const char* key) {
    static const json empty = json::object();
    return reader.Has(key) ? reader.Object(key) : FieldReader(empty, reader.Source(), reader.Path(key));
}

void Positive(const FieldReader& reader, const std::string& key, float value) {
    if (!(value > 0)) reader.Fail(key, "must be greater than 0");
}

TrackLayout Parse(FieldReader top, const std::string& name) {
    TrackLayout layout;
    layout.m_Name = name;
    top.Optional("m_Caption", layout.m_Caption);

    for (FieldReader& p : top.Objects("m_ControlPoints")) {
        TrackControlPoint cp;
        p.Optional("m_Position", cp.m_Position);
        p.Optional("m_Width", cp.m_Width);
        p.Optional("m_Banking", cp.m_Banking);
        p.Finish();
        Positive(p, "m_Width", cp.m_Width);
        layout.m_ControlPoints.push_back(cp);
    }
    if (layout.m_ControlPoints.size() < MinControlPoints)
        top.Fail("m_ControlPoints", "needs at least 3 points");
    for (size_t i = 0; i < layout.m_ControlPoints.size(); ++i) {
        const Vector3& a = layout.m_ControlPoints[i].m_Position;
        const Vector3& b = layout.m_ControlPoints[(i + 1) % layout.m_ControlPoints.size()].m_Position;
        if (Vector3::Distance(a, b) < MinControlPointGap)
            top.FailAt(FieldReader::ElementPath("m_ControlPoints", i), "closer than 1 m to the next point");
    }

    FieldReader road = Section(top, "m_Road");
    RoadSettings& r = layout.m_Road;
    road.Optional("m_SampleSpacing", r.m_SampleSpacing);
    road.Optional("m_MaxSampleAngle", r.m_MaxSampleAngle);
    road.Optional("m_MaxSampleBanking", r.m_MaxSampleBanking);
    road.Optional("m_ColumnSpacing", r.m_ColumnSpacing);
    road.Optional("m_KerbWidth", r.m_KerbWidth);
    road.Optional("m_KerbHeight", r.m_KerbHeight);
    road.Optional("m_KerbStripeLength", r.m_KerbStripeLength);
    road.Optional("m_VergeWidth", r.m_VergeWidth);
    road.Optional("m_RunOffWidth", r.m_RunOffWidth);
    road.Optional("m_BarrierHeight", r.m_BarrierHeight);
    road.Optional("m_BarrierThickness", r.m_BarrierThickness);
    road.Optional("m_BarrierTag", r.m_BarrierTag);
    road.Finish();
    for (auto [value, key] : {std::pair{r.m_SampleSpacing, "m_SampleSpacing"},
                              {r.m_MaxSampleAngle, "m_MaxSampleAngle"},
                              {r.m_MaxSampleBanking, "m_MaxSampleBanking"},
                              {r.m_ColumnSpacing, "m_ColumnSpacing"},
                              {r.m_KerbStripeLength, "m_KerbStripeLength"},
                              {r.m_BarrierHeight, "m_BarrierHeight"},
                              {r.m_BarrierThickness, "m_BarrierThickness"}})
        Positive(road, key, value);

    FieldReader route = Section(top, "m_Route");
    route.Optional("m_StartDistance", layout.m_Route.m_StartDistance);
    route.Optional("m_WaypointSpacing", layout.m_Route.m_WaypointSpacing);
    route.Optional("m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing);
    route.Optional("m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle);
    route.Optional("m_SmoothRoute", layout.m_Route.m_SmoothRoute);
    route.Finish();
    Positive(route, "m_WaypointSpacing", layout.m_Route.m_WaypointSpacing);
    Positive(route, "m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing);
    Positive(route, "m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle);

    FieldReader grid = Section(top, "m_StartGrid");
    grid.Optional("m_Slots", layout.m_StartGrid.m_Slots);
    grid.Optional("m_FirstSlotBehindLine", layout.m_StartGrid.m_FirstSlotBehindLine);
    grid.Optional("m_RowSpacing", layout.m_StartGrid.m_RowSpacing);
    grid.Optional("m_LateralOffset", layout.m_StartGrid.m_LateralOffset);
    grid.Optional("m_SpawnHeight", layout.m_StartGrid.m_SpawnHeight);
    grid.Finish();

    FieldReader zones = Section(top, "m_SpeedZones");
    SpeedZoneSettings& z = layout.m_SpeedZones;
    zones.Optional("m_SharpTurnRadius", z.m_SharpTurnRadius);
    zones.Optional("m_CornerGrip", z.m_CornerGrip);
    zones.Optional("m_BrakingDeceleration", z.m_BrakingDeceleration);
    zones.Optional("m_ApproachSpeed", z.m_ApproachSpeed);
    zones.Optional("m_Acceleration", z.m_Acceleration);
    zones.Optional("m_MinLimitSpeed", z.m_MinLimitSpeed);
    zones.Optional("m_LimitStep", z.m_LimitStep);
    zones.Optional("m_MinBoxLength", z.m_MinBoxLength);
    zones.Optional("m_MaxBoxLength", z.m_MaxBoxLength);
    zones.Optional("m_BoxOverlap", z.m_BoxOverlap);
    zones.Optional("m_BoxHeight", z.m_BoxHeight);
    zones.Optional("m_NeedBrake", z.m_NeedBrake);
    zones.Finish();
    for (auto [value, key] : {std::pair{z.m_SharpTurnRadius, "m_SharpTurnRadius"},
                              {z.m_CornerGrip, "m_CornerGrip"},
                              {z.m_BrakingDeceleration, "m_BrakingDeceleration"},
                              {z.m_BoxHeight, "m_BoxHeight"},
                              {z.m_Acceleration, "m_Acceleration"},
                              {z.m_LimitStep, "m_LimitStep"},
                              {z.m_MaxBoxLength, "m_MaxBoxLength"},
                              {z.m_BoxOverlap, "m_BoxOverlap"}})
        Positive(zones, key, value);
    if (!(z.m_MinBoxLength <= z.m_MaxBoxLength))
        zones.Fail("m_MinBoxLength", "must not be longer than m_MaxBoxLength");

    FieldReader ground = Section(top, "m_Ground");
    GroundSettings& g = layout.m_Ground;
    ground.Optional("m_Margin", g.m_Margin);
    ground.Optional("m_Clearance", g.m_Clearance);
    ground.Optional("m_ResetMargin", g.m_ResetMargin);
    ground.Optional("m_ResetDepth", g.m_ResetDepth);
    ground.Optional("m_ResetThickness", g.m_ResetThickness);
    ground.Optional("m_TrapStep", g.m_TrapStep);
    ground.Optional("m_TrapCellSize", g.m_TrapCellSize);
    ground.Optional("m_TrapHeight", g.m_TrapHeight);
    ground.Optional("m_TrapClearance", g.m_TrapClearance);
    ground.Optional("m_TrapMargin", g.m_TrapMargin);
    ground.Finish();
    for (auto [value, key] : {std::pair{g.m_ResetThickness, "m_ResetThickness"},
                              {g.m_TrapCellSize, "m_TrapCellSize"},
                              {g.m_TrapHeight, "m_TrapHeight"}})
        Positive(ground, key, value);

    FieldReader palette = Section(top, "m_Palette");
    TrackPalette& c = layout.m_Palette;
    palette.Optional("m_Asphalt", c.m_Asphalt);
    palette.Optional("m_KerbA", c.m_KerbA);
    palette.Optional("m_KerbB", c.m_KerbB);
    palette.Optional("m_Verge", c.m_Verge);
    palette.Optional("m_RunOff", c.m_RunOff);
    palette.Optional("m_Barrier", c.m_Barrier);
    palette.Optional("m_Ground", c.m_Ground);
    palette.Optional("m_Obstacle", c.m_Obstacle);
    palette.Finish();

    if (top.Has("m_Obstacles"))
        for (FieldReader& o : top.Objects("m_Obstacles")) {
            TrackObstacle ob;
            o.Optional("m_Distance", ob.m_Distance);
            o.Optional("m_Offset", ob.m_Offset);
            o.Optional("m_Size", ob.m_Size);
            o.Optional("m_Yaw", ob.m_Yaw);
            o.Optional("m_Tag", ob.m_Tag);
            o.Finish();
            layout.m_Obstacles.push_back(ob);
        }
    std::string reverseOf;
    top.Optional("m_ReverseOf", reverseOf); // resolved by the caller; read here so it is not unknown
    top.Finish();
    return layout;
}

std::string Owner(const std::string& name) {
    return "track layout '" + name + "'";
}

// The layout's JSON with any reverse-of base merged under it; counts how many reversals apply.
json Resolve(const std::filesystem::path& folder, const std::string& name, int& reversals) {
    AssetFile file(folder / (name + ".json"), Owner(name));
    json root = file.Document();
    if (!root.is_object() || !root.contains("m_ReverseOf")) return root;
    std::string base;
    file.Reader().Required("m_ReverseOf", base);
    if (++reversals > MaxReverseChain)
        file.Reader().Fail("m_ReverseOf", "reverse layouts refer to each other in a loop");
    json merged = Resolve(folder, base, reversals);
    merged.erase("m_ReverseOf");
    merged.merge_patch(root);
    return merged;
}
} // namespace

std::filesystem::path TrackLayoutFile::DefaultFolder() {
    return std::filesystem::path(SKARNIVAL_DEFAULT_ASSETS_DIR) / "tracks" / "layouts";
}

std::optional<TrackLayout> TrackLayoutFile::Load(const std::filesystem::path& folder, const std::string& name,
                                                 std::string& error) {
    try {
        int reversals = 0;
        json root = Resolve(folder, name, reversals);
        AssetSource source{(folder / (name + ".json")).string(), Owner(name)};
        TrackLayout layout = Parse(FieldReader(root, source), name);
        if (reversals % 2 == 1) layout.ReverseDirection();
        return layout;
    } catch (const AssetError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<TrackLayout> TrackLayoutFile::Load(const std::filesystem::path& folder,
                                                 const std::string& name) {
    std::string error;
    std::optional<TrackLayout> layout = Load(folder, name, error);
    if (!layout) Log::Error(error);
    return layout;
}

std::vector<std::string> TrackLayoutFile::Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
