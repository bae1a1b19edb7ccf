/*
 * Turns a named JSON file into a TrackLayout in three steps: Resolve reads the file and merges it
 * over the layouts it reverses, Parse copies the merged JSON into the struct, and Load turns the
 * result round if needed. Parse opens one Fields reader per JSON object, pulls out the known keys,
 * then calls Finish so that leftovers are reported. A layout problem travels as a thrown
 * LayoutError up to Load, which turns it into an error text and an empty result. Merging happens
 * on JSON, before defaults are filled in, because afterwards a key that was left out could not be
 * told from one that was written.
 */
#include "scenery/TrackLayoutFile.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

using nlohmann::json;

namespace {
// Shortest distance between consecutive control points, metres; closer ones make the curve kink.
constexpr float MinControlPointGap = 1.0f;
// The failure text in Parse spells this number out, so change both together.
constexpr int MinControlPoints = 3;
// A reverse layout may name another reverse layout; a chain this long is a loop.
constexpr int MaxReverseChain = 4;

// Not derived from std::exception, so only a handler for this very type sees it.
struct LayoutError {
    std::string Message;
};

// Reads the fields of one JSON object; every field left unread at Finish() is an unknown key.
class Fields {
public:
    // Keeps a reference to the object, so the JSON document must outlive the reader. An empty path
    // marks the root, whose keys are then reported without a prefix.
    Fields(const json& object, std::string path) : m_Object(object), m_Path(std::move(path)) {
        if (!object.is_object()) Fail(m_Path.empty() ? "the file" : m_Path, "expected an object");
    }
    // A missing key leaves `out` as it was, which is how the defaults in the layout structs
    // survive. A key holding null counts as present and fails the type check.
    template <class T> void Optional(const std::string& key, T& out) {
        auto found = m_Object.find(key);
        if (found == m_Object.end()) return;
        m_Read.insert(key);
        // The type of `out` picks the Read overload, and with it the JSON type that is accepted.
        Read(*found, Path(key), out);
    }
    // A missing section reads as an empty object, so the caller needs no special case and its
    // range checks run on the defaults.
    Fields Object(const std::string& key) {
        m_Read.insert(key);
        // Static because the returned reader refers to it after this call has ended.
        static const json empty = json::object();
        auto found = m_Object.find(key);
        return Fields(found == m_Object.end() ? empty : *found, Path(key));
    }
    // Returns null for a missing list and leaves the verdict to the caller: Parse demands control
    // points but accepts a layout without obstacles.
    const json* List(const std::string& key) {
        auto found = m_Object.find(key);
        if (found == m_Object.end()) return nullptr;
        m_Read.insert(key);
        if (!found->is_array()) Fail(Path(key), "expected a list");
        return &*found;
    }
    // Call it after the last read from this object, or keys still to be read are reported as
    // unknown. It looks at this level only; nested objects need their own Finish.
    void Finish() const {
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it)
            if (!m_Read.count(it.key())) Fail(Path(it.key()), "unknown key");
    }
    // Joins with a dot: "m_KerbWidth" inside "m_Road" becomes "m_Road.m_KerbWidth".
    std::string Path(const std::string& key) const { return m_Path.empty() ? key : m_Path + "." + key; }
    [[noreturn]] static void Fail(const std::string& path, const std::string& problem) {
        throw LayoutError{path + ": " + problem};
    }

    // Whole numbers pass too, so 4 is as good as 4.0.
    static void Read(const json& v, const std::string& path, float& out) {
        if (!v.is_number()) Fail(path, "expected a number");
        out = v.get<float>();
    }
    // Stricter than the float overload: 4.0 is stored as a floating-point number and is refused.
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
        // The array and size tests must come first, since indexing a shorter list is undefined.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(path, "expected [x, y, z]");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    static void Read(const json& v, const std::string& path, Color& out) {
        bool ok = v.is_array() && (v.size() == 3 || v.size() == 4);
        // `ok` in the loop condition keeps v from being indexed when it is no array or has the
        // wrong length.
        for (size_t i = 0; ok && i < v.size(); ++i)
            ok = v[i].is_number();
        if (!ok) Fail(path, "expected [r, g, b] or [r, g, b, a]");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.0f};
    }

private:
    const json& m_Object;
    std::string m_Path;
    // May also hold names of sections the file lacks; Finish walks the file's keys, so those do no
    // harm.
    std::set<std::string> m_Read;
};

void Positive(float value, const std::string& path) {
    // Written as a negation so that NaN fails as well.
    if (!(value > 0)) Fields::Fail(path, "must be greater than 0");
}

// Stops at the first problem. Within a section the unknown-key check runs before the range checks,
// and those cover defaults as well as values from the file.
TrackLayout Parse(const json& root, const std::string& name) {
    TrackLayout layout;
    // A reverse layout keeps the name it was asked for, not that of its base.
    layout.m_Name = name;
    Fields top(root, "");
    top.Optional("m_Caption", layout.m_Caption);

    const json* points = top.List("m_ControlPoints");
    if (!points) Fields::Fail("m_ControlPoints", "required but left out");
    for (size_t i = 0; i < points->size(); ++i) {
        Fields p((*points)[i], "m_ControlPoints[" + std::to_string(i) + "]");
        TrackControlPoint cp;
        p.Optional("m_Position", cp.m_Position);
        p.Optional("m_Width", cp.m_Width);
        p.Optional("m_Banking", cp.m_Banking);
        p.Finish();
        Positive(cp.m_Width, p.Path("m_Width"));
        layout.m_ControlPoints.push_back(cp);
    }
    // Tested before the gaps, because a lone point would be its own neighbour and be reported as 0
    // m from the next.
    if (layout.m_ControlPoints.size() < MinControlPoints)
        Fields::Fail("m_ControlPoints", "needs at least 3 points");
    for (size_t i = 0; i < layout.m_ControlPoints.size(); ++i) {
        const Vector3& a = layout.m_ControlPoints[i].m_Position;
        // The modulo closes the loop: with 4 points, point 3 is compared with point 0. Repeating
        // the first point at the end of the list therefore fails with a gap of 0.
        const Vector3& b = layout.m_ControlPoints[(i + 1) % layout.m_ControlPoints.size()].m_Position;
        if (Vector3::Distance(a, b) < MinControlPointGap)
            Fields::Fail("m_ControlPoints[" + std::to_string(i) + "]", "closer than 1 m to the next point");
    }

    Fields road = top.Object("m_Road");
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
    // The pairs copy the values, so this has to follow the reads. Kerb width, kerb height, verge
    // width and run-off width are not listed, so 0 is accepted for them.
    for (auto [value, key] : {std::pair{r.m_SampleSpacing, "m_SampleSpacing"},
                              {r.m_MaxSampleAngle, "m_MaxSampleAngle"},
                              {r.m_MaxSampleBanking, "m_MaxSampleBanking"},
                              {r.m_ColumnSpacing, "m_ColumnSpacing"},
                              {r.m_KerbStripeLength, "m_KerbStripeLength"},
                              {r.m_BarrierHeight, "m_BarrierHeight"},
                              {r.m_BarrierThickness, "m_BarrierThickness"}})
        Positive(value, road.Path(key));

    Fields route = top.Object("m_Route");
    route.Optional("m_StartDistance", layout.m_Route.m_StartDistance);
    route.Optional("m_WaypointSpacing", layout.m_Route.m_WaypointSpacing);
    route.Optional("m_VisualWaypointSpacing", layout.m_Route.m_VisualWaypointSpacing);
    route.Optional("m_MaxWaypointAngle", layout.m_Route.m_MaxWaypointAngle);
    route.Optional("m_SmoothRoute", layout.m_Route.m_SmoothRoute);
    route.Finish();
    Positive(layout.m_Route.m_WaypointSpacing, route.Path("m_WaypointSpacing"));
    Positive(layout.m_Route.m_VisualWaypointSpacing, route.Path("m_VisualWaypointSpacing"));
    Positive(layout.m_Route.m_MaxWaypointAngle, route.Path("m_MaxWaypointAngle"));

    Fields grid = top.Object("m_StartGrid");
    grid.Optional("m_Slots", layout.m_StartGrid.m_Slots);
    grid.Optional("m_FirstSlotBehindLine", layout.m_StartGrid.m_FirstSlotBehindLine);
    grid.Optional("m_RowSpacing", layout.m_StartGrid.m_RowSpacing);
    grid.Optional("m_LateralOffset", layout.m_StartGrid.m_LateralOffset);
    grid.Optional("m_SpawnHeight", layout.m_StartGrid.m_SpawnHeight);
    grid.Finish();

    Fields zones = top.Object("m_SpeedZones");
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
        Positive(value, zones.Path(key));
    // Equal lengths pass. Keys left out take part with their defaults, so the message can name a
    // key the file does not contain.
    if (!(z.m_MinBoxLength <= z.m_MaxBoxLength))
        Fields::Fail(zones.Path("m_MinBoxLength"), "must not be longer than m_MaxBoxLength");

    Fields ground = top.Object("m_Ground");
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
    // The trap planner divides the ground's size by the cell size, so zero must not get through.
    for (auto [value, key] : {std::pair{g.m_ResetThickness, "m_ResetThickness"},
                              {g.m_TrapCellSize, "m_TrapCellSize"},
                              {g.m_TrapHeight, "m_TrapHeight"}})
        Positive(value, ground.Path(key));

    Fields palette = top.Object("m_Palette");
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

    if (const json* obstacles = top.List("m_Obstacles"))
        for (size_t i = 0; i < obstacles->size(); ++i) {
            Fields o((*obstacles)[i], "m_Obstacles[" + std::to_string(i) + "]");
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
    // Has to stay behind the last section: Object and List are what mark "m_Road", "m_Obstacles"
    // and the others as read.
    top.Finish();
    return layout;
}

json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw LayoutError{"cannot open the file"};
    // The last argument turns parse exceptions off; bad input comes back as a discarded value,
    // which the next line turns into a LayoutError. Comments in the file count as bad input.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) throw LayoutError{"not valid JSON"};
    return root;
}

// The layout's JSON with any reverse-of base merged under it; counts how many reversals apply.
json Resolve(const std::filesystem::path& folder, const std::string& name, int& reversals) {
    json root = ReadJson(folder / (name + ".json"));
    // A root that is no object is returned as it is; when it is the requested file, the Fields
    // constructor in Parse rejects it.
    if (root.is_object() && root.contains("m_ReverseOf")) {
        if (!root["m_ReverseOf"].is_string()) Fields::Fail("m_ReverseOf", "expected a string");
        // Counted before going deeper: four links pass and the fifth fails, so a layout that names
        // itself ends here instead of recursing without end.
        if (++reversals > MaxReverseChain)
            Fields::Fail("m_ReverseOf", "reverse layouts refer to each other in a loop");
        std::string base = root["m_ReverseOf"].get<std::string>();
        json merged;
        try {
            merged = Resolve(folder, base, reversals);
        } catch (const LayoutError& e) {
            // Each level puts its base's name in front, so the message reads from the requested
            // layout down to the file at fault.
            throw LayoutError{"m_ReverseOf '" + base + "': " + e.Message};
        }
        merged.erase("m_ReverseOf");
        // Objects merge key by key, while lists are replaced whole: a file with only "m_KerbWidth"
        // under "m_Road" keeps the base's other road keys, but its own "m_Obstacles" drops all of
        // the base's. A null removes the base's key, which brings back the default.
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
        // Two reversals cancel out, so only an odd count turns the track. This runs on the merged
        // layout, so the keys in a reverse file are written for the direction of the layout at the
        // end of the chain.
        if (reversals % 2 == 1) layout.ReverseDirection();
        return layout;
    } catch (const LayoutError& e) {
        // `error` is written only on failure; after a success it still holds what the caller had
        // in it.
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
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}
