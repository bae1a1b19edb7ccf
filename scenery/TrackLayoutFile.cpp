/*
 * Reads track layouts from JSON files, checks them and hands back a TrackLayout or an error text.
 * Load first lets Resolve merge a reverse layout over the layout it is based on, then Parse reads
 * and range-checks the merged document section by section, and last the direction is turned if the
 * number of reversals is odd. Problems found on the way travel as an AssetError, which Load turns
 * into the error text. The estimate of what the values build together runs last in Parse, since it
 * divides by settings that must have passed their own checks.
 */
#include "scenery/TrackLayoutFile.h"

#include "engine/core/Log.h"

#include "engine/storage/AssetFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

using nlohmann::json;

namespace {
// Shortest distance between consecutive control points, metres; closer ones make the curve kink.
constexpr float MinControlPointGap = 1.0f;
// With two points the closed line would only run out and back over itself. The error text in Parse
// spells the number out, so change both together.
constexpr int MinControlPoints = 3;
// A reverse layout may name another reverse layout; a chain this long is a loop.
constexpr int MaxReverseChain = 4;
// What the road builder can use. Beyond these a value is a slip (1e30 for 30) that would grow memory
// until the system stops the game; the derived counts below bound what the values build together.
constexpr double MaxWorldExtent = 5000;  // metres from the origin
constexpr double MaxTrackLength = 50000; // metres of centre line
constexpr double MaxRoadWidth = 100;     // metres
constexpr int MaxGridSlots = 64;
constexpr std::size_t MaxControlPoints = 2000;
constexpr std::size_t MaxObstacles = 2000;
// These four limit the estimates worked out in CheckBuiltSizes, not single fields. They are
// doubles because the estimates are quotients and products that need not be whole.
constexpr double MaxCrossSections = 100000;          // along the road
constexpr double MaxRoadPoints = 4000000;            // cross-sections times their columns
constexpr double MaxWaypoints = 100000;              // of the route and of its outline
constexpr double MaxTrapCells = 1000000;             // ground squares searched for traps
const Range Speed = Range::Between(0, 1000);         // km/h
const Range Acceleration = Range::Between(0.1, 100); // m/s^2
const Range BoxLength = Range::Between(1, 1000);     // metres

// The nested object of that name; an empty one when it is left out, so every setting keeps its default.
FieldReader Section(FieldReader& reader, const char* key) {
    // Static so that it outlives the reader handed back, which is built on it.
    static const json empty = json::object();
    return reader.Has(key) ? reader.Object(key) : FieldReader(empty, reader.Source(), reader.Path(key));
}

// The negated comparison also rejects NaN, which a test for value <= 0 would let through.
void Positive(const FieldReader& reader, const std::string& key, float value) {
    if (!(value > 0)) reader.Fail(key, "must be greater than 0");
}

void CheckCount(const FieldReader& reader, const std::string& key, std::size_t count, std::size_t most) {
    if (count > most)
        reader.Fail(key, "has " + std::to_string(count) + " entries, at most " + std::to_string(most) +
                             " are allowed");
}

// Reports an estimate above its limit at the path of the setting that most directly drives it, so
// the author of the layout knows which value to change.
void CheckBuilt(const FieldReader& reader, double count, double most, const std::string& path,
                const std::string& what) {
    if (count <= most) return;
    std::ostringstream text;
    text << "the track would need " << static_cast<long long>(count) << " " << what << ", at most "
         << static_cast<long long>(most) << " are allowed";
    reader.FailAt(path, text.str());
}

// What the values build together: each is in range, but a long track sampled finely could still need
// more memory than a phone has. The centre line's polygon stands for the curve through it.
void CheckBuiltSizes(const FieldReader& top, const TrackLayout& layout) {
    const std::vector<TrackControlPoint>& points = layout.m_ControlPoints;
    double length = 0, turning = 0, widest = 0;
    Vector3 low = points.front().m_Position, high = low;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& a = points[i].m_Position;
        // The indices wrap round because the line is closed: the last point's edge leads back to
        // the first, and the heading change there is counted too.
        const Vector3& b = points[(i + 1) % points.size()].m_Position;
        const Vector3& next = points[(i + 2) % points.size()].m_Position;
        length += Vector3::Distance(a, b);
        // Adds the heading change at b, in degrees, between the edge arriving there and the one
        // leaving.
        turning += Vector3::Angle(b - a, next - b);
        widest = std::max(widest, static_cast<double>(points[i].m_Width));
        low = {std::min(low.x, a.x), 0, std::min(low.z, a.z)};
        high = {std::max(high.x, a.x), 0, std::max(high.z, a.z)};
    }
    if (length > MaxTrackLength)
        top.Fail("m_ControlPoints", "the centre line is " + std::to_string(static_cast<long long>(length)) +
                                        " m long, at most " +
                                        std::to_string(static_cast<long long>(MaxTrackLength)) +
                                        " m are allowed");
    const RoadSettings& road = layout.m_Road;
    // Straights cost sections by length and turns by angle, so both are added. The example square
    // gives 400 / 2 + 360 / 4 = 290.
    const double sections = length / road.m_SampleSpacing + turning / road.m_MaxSampleAngle;
    CheckBuilt(top, sections, MaxCrossSections, "m_Road.m_SampleSpacing", "cross-sections");
    const double side = road.m_KerbWidth + road.m_VergeWidth + road.m_RunOffWidth + road.m_BarrierThickness;
    // Both sides count in full at the widest point of the road. With the defaults a side is 1 + 3
    // + 0 + 0.6 = 4.6 m, so a 12 m road gives 21.2 / 2 + 8 = 18.6 columns, and the example square
    // about 5400 road points.
    const double columns = (widest + 2 * side) / road.m_ColumnSpacing + 8;
    CheckBuilt(top, sections * columns, MaxRoadPoints, "m_Road.m_ColumnSpacing", "road points");
    const RouteSettings& route = layout.m_Route;
    // Spacing and angle add up here as well: 400 / 10 + 360 / 15 = 64 waypoints for the example
    // square.
    CheckBuilt(top, length / route.m_WaypointSpacing + turning / route.m_MaxWaypointAngle, MaxWaypoints,
               "m_Route.m_WaypointSpacing", "waypoints");
    CheckBuilt(top, length / route.m_VisualWaypointSpacing, MaxWaypoints, "m_Route.m_VisualWaypointSpacing",
               "waypoints");
    const GroundSettings& ground = layout.m_Ground;
    // Added to the extent of the control points, this covers both sides of the map. The whole road
    // width is counted on each side although half of it lies there, which keeps the estimate
    // generous.
    const double border = 2 * (ground.m_Margin + widest + side);
    // Squares along x times squares along z. The example square with its border of 193.2 m is
    // 293.2 m wide, so about 24.4 squares each way and 597 in all.
    const double cells = (high.x - low.x + border) / ground.m_TrapCellSize *
                         ((high.z - low.z + border) / ground.m_TrapCellSize);
    CheckBuilt(top, cells, MaxTrapCells, "m_Ground.m_TrapCellSize", "ground squares");
}

// Fills a layout that starts out with the defaults from the headers, so a setting left out of the
// JSON keeps its default. Each section is read up to its Finish, which rejects fields nobody asked
// for; a new setting therefore has to be read before that call. The name comes from the caller,
// not from the document.
TrackLayout Parse(FieldReader top, const std::string& name) {
    TrackLayout layout;
    layout.m_Name = name;
    top.Optional("m_Caption", layout.m_Caption);

    std::vector<FieldReader> points = top.Objects("m_ControlPoints");
    // Checked before the points are read, so an oversized list is turned down without filling the
    // layout.
    CheckCount(top, "m_ControlPoints", points.size(), MaxControlPoints);
    for (FieldReader& p : points) {
        TrackControlPoint cp;
        p.Optional("m_Position", cp.m_Position, Range::Between(-MaxWorldExtent, MaxWorldExtent));
        p.Optional("m_Width", cp.m_Width, Range::Between(1, MaxRoadWidth));
        p.Optional("m_Banking", cp.m_Banking, Range::Between(-60, 60));
        p.Finish();
        Positive(p, "m_Width", cp.m_Width);
        layout.m_ControlPoints.push_back(cp);
    }
    if (layout.m_ControlPoints.size() < MinControlPoints)
        top.Fail("m_ControlPoints", "needs at least 3 points");
    // The last point is compared with the first, so a layout must not close its loop by repeating
    // the first point at the end.
    for (size_t i = 0; i < layout.m_ControlPoints.size(); ++i) {
        const Vector3& a = layout.m_ControlPoints[i].m_Position;
        const Vector3& b = layout.m_ControlPoints[(i + 1) % layout.m_ControlPoints.size()].m_Position;
        if (Vector3::Distance(a, b) < MinControlPointGap)
            top.FailAt(FieldReader::ElementPath("m_ControlPoints", i), "closer than 1 m to the next point");
    }

    // The same pattern serves every section below: read the fields within their ranges, finish the
    // section, then check the values that are divided by or used as sizes.
    FieldReader road = Section(top, "m_Road");
    RoadSettings& r = layout.m_Road;
    road.Optional("m_SampleSpacing", r.m_SampleSpacing, Range::Between(0.1, 100));
    road.Optional("m_MaxSampleAngle", r.m_MaxSampleAngle, Range::Between(0.5, 45));
    road.Optional("m_MaxSampleBanking", r.m_MaxSampleBanking, Range::Between(0.01, 90));
    road.Optional("m_ColumnSpacing", r.m_ColumnSpacing, Range::Between(0.1, 100));
    road.Optional("m_KerbWidth", r.m_KerbWidth, Range::Between(0, 20));
    road.Optional("m_KerbHeight", r.m_KerbHeight, Range::Between(0, 2));
    road.Optional("m_KerbStripeLength", r.m_KerbStripeLength, Range::Between(0.1, 1000));
    road.Optional("m_VergeWidth", r.m_VergeWidth, Range::Between(0, 200));
    road.Optional("m_RunOffWidth", r.m_RunOffWidth, Range::Between(0, 500));
    road.Optional("m_BarrierHeight", r.m_BarrierHeight, Range::Between(0.01, 50));
    road.Optional("m_BarrierThickness", r.m_BarrierThickness, Range::Between(0.01, 50));
    road.Optional("m_BarrierTag", r.m_BarrierTag);
    road.Finish();
    // Only the first entry names std::pair; it fixes the element type for the others. The pairs
    // copy the values, so the list has to come after the reads above.
    for (auto [value, key] : {std::pair{r.m_SampleSpacing, "m_SampleSpacing"},
                              {r.m_MaxSampleAngle, "m_MaxSampleAngle"},
                              {r.m_MaxSampleBanking, "m_MaxSampleBanking"},
                              {r.m_ColumnSpacing, "m_ColumnSpacing"},
                              {r.m_KerbStripeLength, "m_KerbStripeLength"},
                              {r.m_BarrierHeight, "m_BarrierHeight"},
                              {r.m_BarrierThickness, "m_BarrierThickness"}})
        Positive(road, key, value);

    FieldReader route = Section(top, "m_Route");
    // May be negative, which puts the start line before the first control point.
    route.Optional("m_StartDistance", layout.m_Route.m_StartDistance,
                   Range::Between(-MaxTrackLength, MaxTrackLength));
    route.Optional("m_WaypointSpacing", layout.m_Route.m_WaypointSpacing, Range::Between(0.5, 1000));
    route.Optional("m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing,
                   Range::Between(0.5, 1000));
    route.Optional("m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle, Range::Between(0.5, 90));
    route.Optional("m_SmoothRoute", layout.m_Route.m_SmoothRoute);
    route.Finish();
    Positive(route, "m_WaypointSpacing", layout.m_Route.m_WaypointSpacing);
    Positive(route, "m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing);
    Positive(route, "m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle);

    FieldReader grid = Section(top, "m_StartGrid");
    grid.Optional("m_Slots", layout.m_StartGrid.m_Slots, Range::Between(1, MaxGridSlots));
    grid.Optional("m_FirstSlotBehindLine", layout.m_StartGrid.m_FirstSlotBehindLine, Range::Between(0, 1000));
    grid.Optional("m_RowSpacing", layout.m_StartGrid.m_RowSpacing, Range::Between(0.5, 100));
    grid.Optional("m_LateralOffset", layout.m_StartGrid.m_LateralOffset, Range::Between(0, 100));
    grid.Optional("m_SpawnHeight", layout.m_StartGrid.m_SpawnHeight, Range::Between(0, 10));
    grid.Finish();

    FieldReader zones = Section(top, "m_SpeedZones");
    SpeedZoneSettings& z = layout.m_SpeedZones;
    // Speeds may be 0, but the accelerations may not: their shared range starts at 0.1.
    zones.Optional("m_SharpTurnRadius", z.m_SharpTurnRadius, Range::Between(0.1, 10000));
    zones.Optional("m_CornerGrip", z.m_CornerGrip, Acceleration);
    zones.Optional("m_BrakingDeceleration", z.m_BrakingDeceleration, Acceleration);
    zones.Optional("m_ApproachSpeed", z.m_ApproachSpeed, Speed);
    zones.Optional("m_Acceleration", z.m_Acceleration, Acceleration);
    zones.Optional("m_MinLimitSpeed", z.m_MinLimitSpeed, Speed);
    zones.Optional("m_LimitStep", z.m_LimitStep, Range::Between(0.1, 1000));
    zones.Optional("m_MinBoxLength", z.m_MinBoxLength, BoxLength);
    zones.Optional("m_MaxBoxLength", z.m_MaxBoxLength, BoxLength);
    zones.Optional("m_BoxOverlap", z.m_BoxOverlap, Range::Between(0.01, 100));
    zones.Optional("m_BoxHeight", z.m_BoxHeight, Range::Between(0.1, 100));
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
    // Checked across the two fields because each can be in range on its own and still contradict
    // the other, such as a minimum of 80 against the default maximum of 60. Setting only the
    // minimum in a file can therefore fail.
    if (!(z.m_MinBoxLength <= z.m_MaxBoxLength))
        zones.Fail("m_MinBoxLength", "must not be longer than m_MaxBoxLength");

    FieldReader ground = Section(top, "m_Ground");
    GroundSettings& g = layout.m_Ground;
    ground.Optional("m_Margin", g.m_Margin, Range::Between(0, 1000));
    ground.Optional("m_Clearance", g.m_Clearance, Range::Between(0, 100));
    ground.Optional("m_ResetMargin", g.m_ResetMargin, Range::Between(0, 5000));
    ground.Optional("m_ResetDepth", g.m_ResetDepth, Range::Between(0, 1000));
    ground.Optional("m_ResetThickness", g.m_ResetThickness, Range::Between(0.1, 1000));
    ground.Optional("m_TrapStep", g.m_TrapStep, Range::Between(0, 100));
    ground.Optional("m_TrapCellSize", g.m_TrapCellSize, Range::Between(1, 1000));
    ground.Optional("m_TrapHeight", g.m_TrapHeight, Range::Between(0.1, 100));
    ground.Optional("m_TrapClearance", g.m_TrapClearance, Range::Between(0, 100));
    ground.Optional("m_TrapMargin", g.m_TrapMargin, Range::Between(0, 100));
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

    // The list may be left out, which means no obstacles; the control points have no such
    // fallback.
    std::vector<FieldReader> obstacles =
        top.Has("m_Obstacles") ? top.Objects("m_Obstacles") : std::vector<FieldReader>{};
    CheckCount(top, "m_Obstacles", obstacles.size(), MaxObstacles);
    for (FieldReader& o : obstacles) {
        TrackObstacle ob;
        o.Optional("m_Distance", ob.m_Distance, Range::Between(0, MaxTrackLength));
        o.Optional("m_Offset", ob.m_Offset, Range::Between(-1000, 1000));
        o.Optional("m_Size", ob.m_Size, Range::Between(0.01, 100));
        o.Optional("m_Yaw", ob.m_Yaw, Range::Between(-360, 360));
        o.Optional("m_Tag", ob.m_Tag);
        o.Finish();
        layout.m_Obstacles.push_back(ob);
    }
    std::string reverseOf;
    top.Optional("m_ReverseOf", reverseOf); // resolved by the caller; read here so it is not unknown
    top.Finish();
    // Runs after all sections are read, because it combines values from the road, route and ground
    // settings with the control points.
    CheckBuiltSizes(top, layout);
    return layout;
}

std::string Owner(const std::string& name) {
    return "track layout '" + name + "'";
}

// The layout's JSON with any reverse-of base merged under it; counts how many reversals apply.
json Resolve(const std::filesystem::path& folder, const std::string& name, int& reversals) {
    AssetFile file(folder / (name + ".json"), Owner(name));
    json root = file.Document();
    // A layout without a base ends the recursion here. A root that is not an object is passed on
    // unchanged, since asking it for a key would make no sense.
    if (!root.is_object() || !root.contains("m_ReverseOf")) return root;
    std::string base;
    file.Reader().Required("m_ReverseOf", base);
    // Four steps are accepted and the fifth fails. Two layouts naming each other would otherwise
    // recurse without end.
    if (++reversals > MaxReverseChain)
        file.Reader().Fail("m_ReverseOf", "reverse layouts refer to each other in a loop");
    // The base arrives already merged with its own base, so settings are inherited along the whole
    // chain and the nearest layout wins.
    json merged = Resolve(folder, base, reversals);
    merged.erase("m_ReverseOf");
    // Objects merge key by key, so a reverse layout can change one road setting and inherit the
    // rest. Arrays are replaced whole: giving m_Obstacles drops the base's list, and a null
    // removes the inherited entry.
    merged.merge_patch(root);
    return merged;
}
} // namespace

// The root folder comes from a macro; callers that keep layouts elsewhere pass their own folder to
// the functions below.
std::filesystem::path TrackLayoutFile::DefaultFolder() {
    return std::filesystem::path(SKARNIVAL_DEFAULT_ASSETS_DIR) / "tracks" / "layouts";
}

// Returns an empty optional and sets the error text on an AssetError; on success the text is left
// as it was.
std::optional<TrackLayout> TrackLayoutFile::Load(const std::filesystem::path& folder, const std::string& name,
                                                 std::string& error) {
    try {
        int reversals = 0;
        json root = Resolve(folder, name, reversals);
        // Names the file that was asked for, so a bad value inherited from a base layout is
        // reported under the reverse layout's name. Look in the base too when the field is not in
        // that file.
        AssetSource source{(folder / (name + ".json")).string(), Owner(name)};
        TrackLayout layout = Parse(FieldReader(root, source), name);
        // Two reversals cancel out. If A reverses B and B reverses C, the count is 2 and A runs in
        // the same direction as C; if only B is loaded, the count is 1 and the direction is
        // turned.
        if (reversals % 2 == 1) layout.ReverseDirection();
        return layout;
    } catch (const AssetError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// For callers that need no error text of their own: the message goes to the log and the result is
// still empty.
std::optional<TrackLayout> TrackLayoutFile::Load(const std::filesystem::path& folder,
                                                 const std::string& name) {
    std::string error;
    std::optional<TrackLayout> layout = Load(folder, name, error);
    if (!layout) Log::Error(error);
    return layout;
}

// Lists the file stems, the form in which Load expects a name. The files are not opened, so a
// listed layout can still fail to load.
std::vector<std::string> TrackLayoutFile::Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code a folder that is missing or cannot be opened gives an empty list instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting is what makes the list the same on every system.
    std::sort(names.begin(), names.end());
    return names;
}
