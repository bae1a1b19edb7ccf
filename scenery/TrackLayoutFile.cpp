#include "scenery/TrackLayoutFile.h"

#include "engine/core/Log.h"
#include "engine/storage/FieldReader.h"
#include "engine/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {
// Shortest distance between consecutive control points, metres; closer ones make the curve kink.
constexpr float MinControlPointGap = 1.0f;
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
constexpr double MaxCrossSections = 100000;          // along the road
constexpr double MaxRoadPoints = 4000000;            // cross-sections times their columns
constexpr double MaxWaypoints = 100000;              // of the route and of its outline
constexpr double MaxTrapCells = 1000000;             // ground squares searched for traps
const Range Speed = Range::Between(0, 1000);         // km/h
const Range Acceleration = Range::Between(0.1, 100); // m/s^2
const Range BoxLength = Range::Between(1, 1000);     // metres

struct LayoutError {
    std::string Message;
};

// Reads the fields of one JSON object; every field left unread at Finish() is an unknown key.
class Fields {
public:
    Fields(const json& object, std::string path) : m_Object(object), m_Path(std::move(path)) {
        if (!object.is_object()) Fail(m_Path.empty() ? "the file" : m_Path, "expected an object");
    }
    template <class T> void Optional(const std::string& key, T& out) {
        auto found = m_Object.find(key);
        if (found == m_Object.end()) return;
        m_Read.insert(key);
        Read(*found, Path(key), out);
    }
    // A number, point or colour whose every component must lie in `range`.
    template <class T> void Optional(const std::string& key, T& out, const Range& range) {
        Optional(key, out);
        CheckRange(out, Path(key), range);
    }
    static void CheckRange(float value, const std::string& path, const Range& range) {
        if (value >= *range.Min && value <= *range.Max) return;
        auto text = [](double number) {
            std::ostringstream out;
            out << number;
            return out.str();
        };
        Fail(path,
             "must be between " + text(*range.Min) + " and " + text(*range.Max) + ", not " + text(value));
    }
    static void CheckRange(int value, const std::string& path, const Range& range) {
        CheckRange(static_cast<float>(value), path, range);
    }
    static void CheckRange(const Vector3& value, const std::string& path, const Range& range) {
        const float components[] = {value.x, value.y, value.z};
        for (std::size_t i = 0; i < 3; ++i)
            CheckRange(components[i], path + "[" + std::to_string(i) + "]", range);
    }
    static void CheckRange(const Color& value, const std::string& path, const Range& range) {
        const float components[] = {value.r, value.g, value.b, value.a};
        for (std::size_t i = 0; i < 4; ++i)
            CheckRange(components[i], path + "[" + std::to_string(i) + "]", range);
    }
    Fields Object(const std::string& key) {
        m_Read.insert(key);
        static const json empty = json::object();
        auto found = m_Object.find(key);
        return Fields(found == m_Object.end() ? empty : *found, Path(key));
    }
    const json* List(const std::string& key) {
        auto found = m_Object.find(key);
        if (found == m_Object.end()) return nullptr;
        m_Read.insert(key);
        if (!found->is_array()) Fail(Path(key), "expected a list");
        return &*found;
    }
    void Finish() const {
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it)
            if (!m_Read.count(it.key())) Fail(Path(it.key()), "unknown key");
    }
    std::string Path(const std::string& key) const { return m_Path.empty() ? key : m_Path + "." + key; }
    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw LayoutError{path + ": " + problem};
    }

    static void Read(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) Fail(path, "expected a number");
        out = v.get<float>();
    }
    static void Read(const json& v, const std::string& path, int& out) {
        if (!v.is_number_integer()) Fail(path, "expected an integer");
        out = v.get<int>();
    }
    static void Read(const json& v, const std::string& path, bool& out) {
        if (!v.is_boolean()) Fail(path, "expected true or false");
        out = v.get<bool>();
    }
    static void Read(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) Fail(path, "expected a string");
        out = v.get<std::string>();
    }
    static void Read(const json& v, const std::string& path, Vector3& out) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(path, "expected [x, y, z]");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    static void Read(const json& v, const std::string& path, Color& out) {
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        for (size_t i = 0; ok && i < v.size(); ++i)
            ok = v[i].is_number();
        if (!ok) Fail(path, "expected [r, g, b] or [r, g, b, a]");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.0f};
    }

private:
    const json& m_Object;
    std::string m_Path;
    std::set<std::string> m_Read;
};

void Positive(float value, const std::string& path) {
    if (!(value > 0)) Fields::Fail(path, "must be greater than 0");
}

void CheckCount(std::size_t count, std::size_t most, const std::string& path) {
    if (count > most)
        Fields::Fail(path, "has " + std::to_string(count) + " entries, at most " + std::to_string(most) +
                               " are allowed");
}

void CheckBuilt(double count, double most, const std::string& path, const std::string& what) {
    if (count <= most) return;
    std::ostringstream text;
    text << "the track would need " << static_cast<long long>(count) << " " << what << ", at most "
         << static_cast<long long>(most) << " are allowed";
    Fields::Fail(path, text.str());
}

// What the values build together: each is in range, but a long track sampled finely could still need
// more memory than a phone has. The centre line's polygon stands for the curve through it.
void CheckBuiltSizes(const TrackLayout& layout) {
    const std::vector<TrackControlPoint>& points = layout.m_ControlPoints;
    double length = 0, turning = 0, widest = 0;
    Vector3 low = points.front().m_Position, high = low;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3& a = points[i].m_Position;
        const Vector3& b = points[(i + 1) % points.size()].m_Position;
        const Vector3& next = points[(i + 2) % points.size()].m_Position;
        length += Vector3::Distance(a, b);
        turning += Vector3::Angle(b - a, next - b);
        widest = std::max(widest, static_cast<double>(points[i].m_Width));
        low = {std::min(low.x, a.x), 0, std::min(low.z, a.z)};
        high = {std::max(high.x, a.x), 0, std::max(high.z, a.z)};
    }
    if (length > MaxTrackLength)
        Fields::Fail("m_ControlPoints",
                     "the centre line is " + std::to_string(static_cast<long long>(length)) +
                         " m long, at most " + std::to_string(static_cast<long long>(MaxTrackLength)) +
                         " m are allowed");
    const RoadSettings& road = layout.m_Road;
    const double sections = length / road.m_SampleSpacing + turning / road.m_MaxSampleAngle;
    CheckBuilt(sections, MaxCrossSections, "m_Road.m_SampleSpacing", "cross-sections");
    const double side = road.m_KerbWidth + road.m_VergeWidth + road.m_RunOffWidth + road.m_BarrierThickness;
    const double columns = (widest + 2 * side) / road.m_ColumnSpacing + 8;
    CheckBuilt(sections * columns, MaxRoadPoints, "m_Road.m_ColumnSpacing", "road points");
    const RouteSettings& route = layout.m_Route;
    CheckBuilt(length / route.m_WaypointSpacing + turning / route.m_MaxWaypointAngle, MaxWaypoints,
               "m_Route.m_WaypointSpacing", "waypoints");
    CheckBuilt(length / route.m_VisualWaypointSpacing, MaxWaypoints, "m_Route.m_VisualWaypointSpacing",
               "waypoints");
    const GroundSettings& ground = layout.m_Ground;
    const double border = 2 * (ground.m_Margin + widest + side);
    const double cells = (high.x - low.x + border) / ground.m_TrapCellSize *
                         ((high.z - low.z + border) / ground.m_TrapCellSize);
    CheckBuilt(cells, MaxTrapCells, "m_Ground.m_TrapCellSize", "ground squares");
}

TrackLayout Parse(const json& root, const std::string& name) {
    TrackLayout layout;
    layout.m_Name = name;
    Fields top(root, "");
    top.Optional("m_Caption", layout.m_Caption);

    const json* points = top.List("m_ControlPoints");
    if (!points) Fields::Fail("m_ControlPoints", "required but left out");
    CheckCount(points->size(), MaxControlPoints, "m_ControlPoints");
    for (size_t i = 0; i < points->size(); ++i) {
        Fields p((*points)[i], "m_ControlPoints[" + std::to_string(i) + "]");
        TrackControlPoint cp;
        p.Optional("m_Position", cp.m_Position, Range::Between(-MaxWorldExtent, MaxWorldExtent));
        p.Optional("m_Width", cp.m_Width, Range::Between(1, MaxRoadWidth));
        p.Optional("m_Banking", cp.m_Banking, Range::Between(-60, 60));
        p.Finish();
        Positive(cp.m_Width, p.Path("m_Width"));
        layout.m_ControlPoints.push_back(cp);
    }
    if (layout.m_ControlPoints.size() < MinControlPoints)
        Fields::Fail("m_ControlPoints", "needs at least 3 points");
    for (size_t i = 0; i < layout.m_ControlPoints.size(); ++i) {
        const Vector3& a = layout.m_ControlPoints[i].m_Position;
        const Vector3& b = layout.m_ControlPoints[(i + 1) % layout.m_ControlPoints.size()].m_Position;
        if (Vector3::Distance(a, b) < MinControlPointGap)
            Fields::Fail("m_ControlPoints[" + std::to_string(i) + "]", "closer than 1 m to the next point");
    }

    Fields road = top.Object("m_Road");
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
    for (auto [value, key] : {std::pair{r.m_SampleSpacing, "m_SampleSpacing"},
                              {r.m_MaxSampleAngle, "m_MaxSampleAngle"},
                              {r.m_MaxSampleBanking, "m_MaxSampleBanking"},
                              {r.m_ColumnSpacing, "m_ColumnSpacing"},
                              {r.m_KerbStripeLength, "m_KerbStripeLength"},
                              {r.m_BarrierHeight, "m_BarrierHeight"},
                              {r.m_BarrierThickness, "m_BarrierThickness"}})
        Positive(value, road.Path(key));

    Fields route = top.Object("m_Route");
    route.Optional("m_StartDistance", layout.m_Route.m_StartDistance,
                   Range::Between(-MaxTrackLength, MaxTrackLength));
    route.Optional("m_WaypointSpacing", layout.m_Route.m_WaypointSpacing, Range::Between(0.5, 1000));
    route.Optional("m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing,
                   Range::Between(0.5, 1000));
    route.Optional("m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle, Range::Between(0.5, 90));
    route.Optional("m_SmoothRoute", layout.m_Route.m_SmoothRoute);
    route.Finish();
    Positive(layout.m_Route.m_WaypointSpacing, route.Path("m_WaypointSpacing"));
    Positive(layout.m_Route.m_VisualWaypointSpacing, route.Path("m_VisualWaypointSpacing"));
    Positive(layout.m_Route.m_MaxWaypointAngle, route.Path("m_MaxWaypointAngle"));

    Fields grid = top.Object("m_StartGrid");
    grid.Optional("m_Slots", layout.m_StartGrid.m_Slots, Range::Between(1, MaxGridSlots));
    grid.Optional("m_FirstSlotBehindLine", layout.m_StartGrid.m_FirstSlotBehindLine, Range::Between(0, 1000));
    grid.Optional("m_RowSpacing", layout.m_StartGrid.m_RowSpacing, Range::Between(0.5, 100));
    grid.Optional("m_LateralOffset", layout.m_StartGrid.m_LateralOffset, Range::Between(0, 100));
    grid.Optional("m_SpawnHeight", layout.m_StartGrid.m_SpawnHeight, Range::Between(0, 10));
    grid.Finish();

    Fields zones = top.Object("m_SpeedZones");
    SpeedZoneSettings& z = layout.m_SpeedZones;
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
        Positive(value, zones.Path(key));
    if (!(z.m_MinBoxLength <= z.m_MaxBoxLength))
        Fields::Fail(zones.Path("m_MinBoxLength"), "must not be longer than m_MaxBoxLength");

    Fields ground = top.Object("m_Ground");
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
        Positive(value, ground.Path(key));

    Fields palette = top.Object("m_Palette");
    TrackPalette& c = layout.m_Palette;
    palette.Optional("m_Asphalt", c.m_Asphalt, Range::Between(0, 1));
    palette.Optional("m_KerbA", c.m_KerbA, Range::Between(0, 1));
    palette.Optional("m_KerbB", c.m_KerbB, Range::Between(0, 1));
    palette.Optional("m_Verge", c.m_Verge, Range::Between(0, 1));
    palette.Optional("m_RunOff", c.m_RunOff, Range::Between(0, 1));
    palette.Optional("m_Barrier", c.m_Barrier, Range::Between(0, 1));
    palette.Optional("m_Ground", c.m_Ground, Range::Between(0, 1));
    palette.Optional("m_Obstacle", c.m_Obstacle, Range::Between(0, 1));
    palette.Finish();

    if (const json* obstacles = top.List("m_Obstacles")) {
        CheckCount(obstacles->size(), MaxObstacles, "m_Obstacles");
        for (size_t i = 0; i < obstacles->size(); ++i) {
            Fields o((*obstacles)[i], "m_Obstacles[" + std::to_string(i) + "]");
            TrackObstacle ob;
            o.Optional("m_Distance", ob.m_Distance, Range::Between(0, MaxTrackLength));
            o.Optional("m_Offset", ob.m_Offset, Range::Between(-1000, 1000));
            o.Optional("m_Size", ob.m_Size, Range::Between(0.01, 100));
            o.Optional("m_Yaw", ob.m_Yaw, Range::Between(-360, 360));
            o.Optional("m_Tag", ob.m_Tag);
            o.Finish();
            layout.m_Obstacles.push_back(ob);
        }
    }
    std::string reverseOf;
    top.Optional("m_ReverseOf", reverseOf); // resolved by the caller; read here so it is not unknown
    top.Finish();
    CheckBuiltSizes(layout);
    return layout;
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LayoutError{"cannot open the file"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json root = JsonText::Parse(text);
    if (root.is_discarded()) throw LayoutError{"not valid JSON"};
    return root;
}

// The layout's JSON with any reverse-of base merged under it; counts how many reversals apply.
json Resolve(const std::filesystem::path& folder, const std::string& name, int& reversals) {
    json root = ReadJson(folder / (name + ".json"));
    if (root.is_object() && root.contains("m_ReverseOf")) {
        if (!root["m_ReverseOf"].is_string()) Fields::Fail("m_ReverseOf", "expected a string");
        if (++reversals > MaxReverseChain)
            Fields::Fail("m_ReverseOf", "reverse layouts refer to each other in a loop");
        std::string base = root["m_ReverseOf"].get<std::string>();
        json merged;
        try {
            merged = Resolve(folder, base, reversals);
        } catch (const LayoutError& e) {
            throw LayoutError{"m_ReverseOf '" + base + "': " + e.Message};
        }
        merged.erase("m_ReverseOf");
        merged.merge_patch(root);
        return merged;
    }
    return root;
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
        TrackLayout layout = Parse(root, name);
        if (reversals % 2 == 1) layout.ReverseDirection();
        return layout;
    } catch (const LayoutError& e) {
        error = "Track layout '" + name + "' (" + (folder / (name + ".json")).string() + "): " + e.Message;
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
