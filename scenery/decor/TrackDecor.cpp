/*
 * Turns a track layout, its path and its looks data into finished meshes: painted road marks,
 * water and beach, and rows of roadside objects. Build owns the run: it makes one Sink for the
 * shapes and one Ground that answers where things may stand, passes both down, and ends by taking
 * the meshes out of the Sink. Shapes land in a builder chosen by finish and map cell, so unrelated
 * objects that stand close together end up in one mesh. One seeded random stream runs through the
 * decoration rows in their listed order, so the same inputs give the same scene.
 */
#include "scenery/decor/TrackDecor.h"

#include "engine/core/Random.h"
#include "vehicle/looks/ShapeBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

namespace TrackDecor {

// Sums the cross-section outwards from the centre line: half the road width, then kerb, verge,
// run-off and barrier. With a 10 m road and strips of 1, 2, 5 and 0.5 m the result is 13.5 m.
// Placement, clearance and shoreline tests all measure from this edge, so a new strip in the
// cross-section has to be added here too.
float OuterEdge(const RoadSettings& road, float width) {
    return width * 0.5f + road.m_KerbWidth + road.m_VergeWidth + road.m_RunOffWidth + road.m_BarrierThickness;
}

namespace {

// Pieces of decoration span two of the renderer's 64 m batch cells each way: fewer, bigger batches
// whose vertices a software renderer still handles quickly.
constexpr float CellSize = 128.0f; // m
// Without this lift the marks would lie in the same plane as the asphalt and flicker against it.
constexpr float MarkLift = 0.02f;  // road marks above the asphalt, m
constexpr float WaterLift = 0.06f; // water above the ground plane, m
const Color Concrete{0.72f, 0.71f, 0.68f, 1};
const Color Trunk{0.42f, 0.28f, 0.16f, 1};
const Color Steel{0.35f, 0.36f, 0.38f, 1};
const Color LampGlow{1.0f, 0.95f, 0.75f, 1};

// Collects shapes per finish and ground cell.
class Sink {
public:
    // Returns a reference into the map, creating the builder on first use. Map entries do not move
    // when others are inserted, so a caller may hold two builders at once, as AddBuilding does;
    // Take ends their life.
    ShapeBuilder& At(DecorFinish finish, const Vector3& where) {
        // Water is a few big quads: one piece, never worth culling.
        if (finish == DecorFinish::Water) return m_Builders[{static_cast<int>(finish), 0, 0}];
        // Floor, not a plain cast, keeps cells the same size on both sides of the origin: x = -5
        // falls in cell -1 and x = 5 in cell 0, whereas a cast would put both in cell 0.
        const auto key =
            std::make_tuple(static_cast<int>(finish), static_cast<int>(std::floor(where.x / CellSize)),
                            static_cast<int>(std::floor(where.z / CellSize)));
        return m_Builders[key];
    }
    // Builds the collected shapes and empties the sink. Pieces come out in key order, by finish
    // and then by cell, so the order does not depend on which shape was added first.
    std::vector<DecorPiece> Take() {
        std::vector<DecorPiece> pieces;
        for (auto& [key, builder] : m_Builders)
            if (!builder.empty())
                pieces.push_back({static_cast<DecorFinish>(std::get<0>(key)), builder.Build("TrackDecor")});
        m_Builders.clear();
        return pieces;
    }

private:
    std::map<std::tuple<int, int, int>, ShapeBuilder> m_Builders;
};

// Where things may stand: off every part of the road, and out of the water.
class Ground {
public:
    // Keeps references to the layout, path and looks, so these must outlive the object. The
    // outline and the inside sign are worked out once here because the placement tests run for
    // each object and each water cell.
    Ground(const TrackLayout& layout, const RoadPath& path, float height, const TrackLooksSettings& looks)
        : m_Layout(layout), m_Path(path), m_Height(height), m_Looks(looks) {
        float turning = 0;
        for (const RoadFrame& f : path.Rings()) {
            m_Outline.push_back({f.Centre.x, f.Centre.z});
            turning += f.Curvature;
        }
        // A closed loop bends more one way than the other, so the sign of the summed curvature
        // tells which side is the inside. A sum of exactly zero counts as right.
        m_InsideSign = turning >= 0 ? 1.0f : -1.0f;
    }

    float Height() const { return m_Height; }
    // +1 for the right of the driving direction, -1 for the left.
    float InsideSign() const { return m_InsideSign; }
    float Edge(float width) const { return OuterEdge(m_Layout.m_Road, width); }

    // Nothing within `radius` of the point comes nearer any part of the road than the clearance.
    bool Clear(const Vector3& point, float radius) const {
        // Locate finds the place on the path nearest the point, which need not be the stretch the
        // object was laid out from. This is what catches an object that would land on a
        // neighbouring leg of the track.
        const RoadLocation at = m_Path.Locate(point);
        const float edge = Edge(m_Path.FrameAt(at.Distance).Width);
        return std::fabs(at.Lateral) - radius >= edge + Clearance;
    }

    // Land, the beach along the water's edge, or the water itself.
    enum class Zone { Land, Beach, Water };
    Zone ZoneOf(const Vector3& point) const {
        if (!m_Looks.Water) return Zone::Land;
        const RoadLocation at = m_Path.Locate(point);
        // Metres beyond the barrier's outer face, negative on the road itself, using the road
        // width at the nearest place on the path.
        const float out = std::fabs(at.Lateral) - Edge(m_Path.FrameAt(at.Distance).Width);
        // With Shore at 40 and Beach at 10, a point 25 m out is land, 35 m is beach and 45 m is
        // water. On the dry side it is land at any distance.
        if (out < m_Looks.Shore - m_Looks.Beach || !OnWaterSide(point, at.Lateral)) return Zone::Land;
        return out < m_Looks.Shore ? Zone::Beach : Zone::Water;
    }
    // The beach counts as water here, which keeps objects off the sand as well.
    bool InWater(const Vector3& point) const { return ZoneOf(point) != Zone::Land; }

private:
    bool OnWaterSide(const Vector3& point, float lateral) const {
        switch (m_Looks.WaterSide) {
        case DecorSide::Both:
            return true;
        case DecorSide::Left:
            return lateral < 0;
        case DecorSide::Right:
            return lateral > 0;
        case DecorSide::Inside:
            return InsideLoop(point);
        case DecorSide::Outside:
            return !InsideLoop(point);
        }
        return false;
    }

    // Even-odd test against the centre line seen from above.
    bool InsideLoop(const Vector3& p) const {
        bool inside = false;
        // Starting j at the last point includes the edge that closes the loop. The outline stores
        // world z in the y of each Vector2.
        for (std::size_t i = 0, j = m_Outline.size() - 1; i < m_Outline.size(); j = i++) {
            const Vector2 &a = m_Outline[i], &b = m_Outline[j];
            // The two height tests differ only when the edge crosses the point's z, so a level
            // edge is skipped before the division by b.y - a.y could be by zero. A corner exactly
            // at that z is counted with one rule for both of its edges.
            if ((a.y > p.z) != (b.y > p.z) && p.x < (b.x - a.x) * (p.z - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    }

    const TrackLayout& m_Layout;
    const RoadPath& m_Path;
    float m_Height;
    const TrackLooksSettings& m_Looks;
    std::vector<Vector2> m_Outline;
    float m_InsideSign = 1;
};

// Drops the vertical part, so on a banked road an offset is still measured horizontally and
// objects stay upright.
Vector3 Flat(const Vector3& v) {
    return Vector3{v.x, 0, v.z}.normalized();
}

// The quad of road surface between two distances and two lateral offsets, lifted off the asphalt.
void RoadQuad(Sink& sink, const RoadPath& path, float d0, float d1, float left, float right,
              const Color& colour) {
    // The quad is straight between its two frames, and takes its lift and normal from the first
    // one, so callers keep d0 and d1 close together where the road bends.
    const RoadFrame a = path.FrameAt(d0), b = path.FrameAt(d1);
    const Vector3 lift = a.Up * MarkLift;
    sink.At(DecorFinish::Marks, a.Centre)
        .Polygon({a.SurfacePoint(left) + lift, b.SurfacePoint(left) + lift, b.SurfacePoint(right) + lift,
                  a.SurfacePoint(right) + lift},
                 a.Up, colour);
}

void AddMarks(Sink& sink, const TrackLayout& layout, const RoadPath& path, const TrackLooksSettings& looks) {
    const float length = path.Length();
    const float half = looks.LineWidth * 0.5f;
    // A dash is drawn only if it ends before the lap does. On a 100 m path with 3 m dashes and 6 m
    // gaps the last one starts at 90 m; one at 99 m would run past the end.
    if (looks.CentreLine)
        for (float d = 0; d + looks.DashLength < length; d += looks.DashLength + looks.DashGap)
            RoadQuad(sink, path, d, d + looks.DashLength, -half, half, looks.LineColour);
    // A negative inset switches the edge lines off.
    if (looks.EdgeLineInset >= 0) {
        const auto& rings = path.Rings();
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const float d0 = rings[i].Distance;
            // The last ring has no successor, so its piece runs to the full path length and closes
            // the line.
            const float d1 = i + 1 < rings.size() ? rings[i + 1].Distance : length;
            for (float side : {-1.0f, 1.0f}) {
                // Offset of the line's middle from the centre line: a 12 m road with an inset of
                // 0.3 gives 5.7 m. The width at d0 serves both ends of the piece, and one piece
                // per ring lets the line follow changes in width.
                const float w = path.FrameAt(d0).Width * 0.5f - looks.EdgeLineInset;
                RoadQuad(sink, path, d0, d1, side * w - half, side * w + half, looks.LineColour);
            }
        }
    }
    // The start line: two rows of chequers across the road.
    const float start = layout.m_Route.m_StartDistance < 0 ? layout.m_Route.m_StartDistance + length
                                                           : layout.m_Route.m_StartDistance;
    const float width = path.FrameAt(start).Width;
    // About one square per metre, but at least four. A 10.5 m road gets 10 squares of 1.05 m, a 3
    // m road gets 4 of 0.75 m, and they fill the width exactly.
    const int squares = std::max(4, static_cast<int>(width));
    const float size = width / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            // Adding the row number shifts the second row by one square, which makes the chequers
            // alternate both ways.
            const Color c =
                (i + row) % 2 == 0 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.08f, 0.08f, 0.09f, 1};
            const float l = -width * 0.5f + size * static_cast<float>(i);
            RoadQuad(sink, path, start + size * static_cast<float>(row),
                     start + size * static_cast<float>(row + 1), l, l + size, c);
        }
}
// One object of a row, in its own frame: `at` on the ground, local z pointing away from the road.
struct Placement {
    Vector3 At;
    Quaternion Turn; // local z away from the road, x along it
    Vector3 Size;    // width along the road, height, depth away from the road, m
    Color Colour;
};

// Places a block given in the object's own frame. The local offset is turned along with the block,
// and its y is the height of the block's underside, which is how callers stack parts on each
// other.
BlockShape Part(const Placement& p, const Vector3& local, const Vector3& size, const Color& colour,
                const Vector2& top = {}) {
    BlockShape b;
    b.At = p.At + p.Turn * local;
    b.Size = size;
    b.Top = top;
    b.Turn = p.Turn;
    b.Colour = colour;
    return b;
}

// Alpha is kept. A factor below 1 darkens and one above 1 brightens, which sets apart parts of an
// object that share one base colour.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void AddBuilding(Sink& sink, const Placement& p, const Color& glass) {
    ShapeBuilder& matte = sink.At(DecorFinish::Matte, p.At);
    ShapeBuilder& windows = sink.At(DecorFinish::Glass, p.At);
    const Vector3 s = p.Size;
    // Floors stacked as open-ended bands, wall and window in turn, so no pixel is drawn twice.
    constexpr float Wall = 2.2f, Window = 1.2f;
    float y = 0;
    // A 10 m building gets band tops at 2.2, 3.4, 5.6, 6.8, 9 and 10 m, the last band being cut to
    // what is left. The 1 cm margin stops a rounding remainder from adding a sliver of a band.
    for (bool window = false; y < s.y - 0.01f; window = !window) {
        const float h = std::min(window ? Window : Wall, s.y - y);
        BlockShape band = Part(p, {0, y, 0}, {s.x, h, s.z}, window ? glass : p.Colour);
        band.Caps = false;
        (window ? windows : matte).Block(band);
        y += h;
    }
    // The roof slab closes the top, which the open bands leave bare, and overhangs the walls by
    // 0.15 m on each side.
    matte.Block(Part(p, {0, s.y, 0}, {s.x + 0.3f, 0.4f, s.z + 0.3f}, Shade(p.Colour, 0.8f)));
    matte.Block(Part(p, {s.x * 0.15f, s.y + 0.4f, s.z * 0.1f}, {s.x * 0.3f, 1.4f, s.z * 0.3f}, Concrete));
}

void AddTree(Sink& sink, const Placement& p, bool pine) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    const float h = p.Size.y, r = p.Size.x * 0.5f;
    out.Prism(p.At, h * 0.04f, h * 0.03f, h * 0.35f, 4, Trunk);
    if (pine) {
        out.Prism(p.At + Vector3{0, h * 0.2f, 0}, r, r * 0.35f, h * 0.45f, 6, p.Colour);
        out.Prism(p.At + Vector3{0, h * 0.5f, 0}, r * 0.75f, 0, h * 0.5f, 6, Shade(p.Colour, 1.1f));
    } else {
        out.Prism(p.At + Vector3{0, h * 0.3f, 0}, r * 0.7f, r, h * 0.3f, 6, p.Colour);
        out.Prism(p.At + Vector3{0, h * 0.6f, 0}, r, r * 0.45f, h * 0.4f, 6, Shade(p.Colour, 1.12f));
    }
}

void AddContainers(Sink& sink, const Placement& p, Random& random, const std::vector<Color>& colours) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    constexpr float Height = 2.6f; // one container, m
    // The height limits the stack: 8 m allows 3 containers, and less than 2.6 m still allows one.
    const int stack = std::max(1, static_cast<int>(p.Size.y / Height));
    // The upper bound of the integer Range is exclusive, hence the + 1; the colour pick below
    // relies on the same rule and needs at least one colour.
    const int levels = random.Range(1, stack + 1);
    for (int level = 0; level < levels; ++level) {
        const Color c = colours[static_cast<std::size_t>(random.Range(0, static_cast<int>(colours.size())))];
        const float y = Height * static_cast<float>(level);
        // The block is 5 cm lower than its level, leaving a dark joint between stacked containers.
        out.Block(Part(p, {0, y, 0}, {p.Size.x, Height - 0.05f, p.Size.z}, c));
        // Ribs along the long sides.
        for (float x = -0.3f; x <= 0.31f; x += 0.3f)
            out.Block(Part(p, {x * p.Size.x, y + 0.1f, 0}, {0.12f, Height - 0.25f, p.Size.z + 0.06f},
                           Shade(c, 0.8f)));
    }
}

// Measured from the crane's middle: at a depth of 10 m the boom is 30 m long and centred 10 m out,
// so it spans -5 to 25 m. AddRow tests the tip with the same constant, so the drawn boom and the
// check stay in step.
constexpr float BoomReach = 2.5f; // a crane's boom reaches this many crane depths away from the road

// Four legs stand on the corners of the footprint, a deck joins them at full height, and
// everything else rests on the deck's top, 1.6 m higher. Size.y is therefore the height of the
// legs, not of the whole crane.
void AddCrane(Sink& sink, const Placement& p) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    const Vector3 s = p.Size;
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f})
            out.Block(Part(p, {x * s.x, 0, z * s.z}, {0.9f, s.y, 0.9f}, p.Colour));
    out.Block(Part(p, {0, s.y, 0}, {s.x + 1.2f, 1.6f, s.z + 1.2f}, p.Colour));
    // The boom reaches out over the water, the counterweight sits behind.
    out.Block(Part(p, {0, s.y + 1.6f, s.z * (BoomReach - 0.5f) * 0.5f},
                   {1.6f, 1.2f, s.z * (BoomReach + 0.5f)}, Shade(p.Colour, 0.9f)));
    // Negative local z is the side towards the road.
    out.Block(Part(p, {0, s.y + 1.6f, -s.z * 0.7f}, {2.6f, 2.4f, 2.4f}, Steel));
    out.Block(Part(p, {0, s.y + 1.6f, s.z * 0.2f}, {2.2f, 2.4f, 3.0f}, Color{0.92f, 0.92f, 0.9f, 1}));
}

void AddStand(Sink& sink, const Placement& p, Random& random, const std::vector<Color>& colours) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    const Vector3 s = p.Size;
    constexpr int Steps = 6;
    const float step = s.z / Steps, rise = s.y / Steps;
    for (int i = 0; i < Steps; ++i) {
        // The lowest step is nearest the road. A stand 12 m deep and 6 m high has steps centred at
        // -5, -3, up to 5 m, with heights of 1 to 6 m; each step stands on the ground, so the
        // stand has no hollow underneath.
        const float z = step * (static_cast<float>(i) + 0.5f) - s.z * 0.5f;
        const float h = rise * static_cast<float>(i + 1);
        out.Block(Part(p, {0, 0, z}, {s.x, h, step}, Concrete));
        // A row of spectators along the step, one colour per row.
        const Color c = colours[static_cast<std::size_t>(random.Range(0, static_cast<int>(colours.size())))];
        out.Block(Part(p, {0, h, z - step * 0.1f}, {s.x - 0.6f, 0.5f, step * 0.4f}, c));
    }
    for (float x : {-0.45f, 0.0f, 0.45f})
        out.Block(Part(p, {x * s.x, 0, s.z * 0.5f - 0.3f}, {0.5f, s.y + 3.2f, 0.5f}, Steel));
    // The roof sits on top of the posts, which rise 3.2 m above the highest step. It takes the
    // first colour, so stands of one row have matching roofs.
    out.Block(Part(p, {0, s.y + 3.2f, 0}, {s.x + 1, 0.35f, s.z + 1.5f}, colours.front()));
}

// The arm and the lamp head have negative local z, so they lean towards the road while the post
// itself stands at the placement point.
void AddLampPost(Sink& sink, const Placement& p) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    const float h = p.Size.y;
    out.Prism(p.At, 0.14f, 0.1f, h, 6, Steel);
    out.Block(Part(p, {0, h - 0.2f, -0.9f}, {0.12f, 0.12f, 1.9f}, Steel));
    out.Block(Part(p, {0, h - 0.35f, -1.8f}, {0.35f, 0.18f, 0.7f}, LampGlow));
}

// The three tapers share radii where they meet, 0.13 and 0.1 of the height, so the outline is
// unbroken. Their heights add up to 0.96 of the height on top of the 4 cm foot.
void AddCone(Sink& sink, const Placement& p) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    const float h = p.Size.y;
    out.Block(Part(p, {}, {h * 0.55f, 0.04f, h * 0.55f}, Color{0.1f, 0.1f, 0.1f, 1}));
    out.Prism(p.At + Vector3{0, 0.04f, 0}, h * 0.22f, h * 0.13f, h * 0.45f, 8, p.Colour);
    out.Prism(p.At + Vector3{0, 0.04f + h * 0.45f, 0}, h * 0.13f, h * 0.1f, h * 0.15f, 8, Color::white());
    out.Prism(p.At + Vector3{0, 0.04f + h * 0.6f, 0}, h * 0.1f, 0.01f, h * 0.36f, 8, p.Colour);
}

void AddMountain(Sink& sink, const Placement& p) {
    ShapeBuilder& out = sink.At(DecorFinish::Matte, p.At);
    // The base is sunk by 1 m so that its lower edge does not show above the ground.
    out.Prism(p.At + Vector3{0, -1, 0}, p.Size.x * 0.5f, p.Size.x * 0.08f, p.Size.y, 9, p.Colour);
    out.Prism(p.At + Vector3{p.Size.x * 0.25f, -1, p.Size.z * 0.2f}, p.Size.x * 0.35f, 0, p.Size.y * 0.7f, 7,
              Shade(p.Colour, 0.9f));
}

// Footprint radius of an object of that size, m (how far it may reach towards the road).
float Reach(DecorKind kind, const Vector3& size) {
    switch (kind) {
    case DecorKind::Crane:
        return std::max(size.x, size.z) * 0.7f + 1.0f; // the boom points away from the road
    case DecorKind::Tree:
    case DecorKind::Pine:
        return size.x * 0.5f;
    case DecorKind::Mountain:
        return size.x * 0.62f; // the main peak and its shoulder
    case DecorKind::LampPost:
        return 0.3f; // its arm leans over the verge, never past the barrier
    default:
        // Half the diagonal encloses the footprint whichever way it is turned: 6 by 8 m gives 5 m.
        return std::sqrt(size.x * size.x + size.z * size.z) * 0.5f;
    }
}

// Walks along the path, draws a size, colour and distance for each spot, then drops the spots that
// fail the placement tests. A rejected spot stays empty and is not tried elsewhere, so a row may
// hold fewer objects than its length suggests.
void AddRow(Sink& sink, const DecorRow& row, const RoadPath& path, const Ground& ground, Random& random,
            const Color& glass) {
    const float length = path.Length();
    // A negative To means up to the end of the lap; a larger one is cut to the path length.
    const float to = row.To < 0 ? length : std::min(row.To, length);
    std::vector<float> sides;
    switch (row.Side) {
    case DecorSide::Both:
        sides = {-1, 1};
        break;
    case DecorSide::Left:
        sides = {-1};
        break;
    case DecorSide::Right:
        sides = {1};
        break;
    case DecorSide::Inside:
        sides = {ground.InsideSign()};
        break;
    case DecorSide::Outside:
        sides = {-ground.InsideSign()};
        break;
    }
    // The step varies by 15 percent so a row does not look ruled: a Spacing of 20 gives 17 to 23
    // m. Spacing must be above zero, as it alone moves the loop on. Both sides share one d.
    for (float d = row.From; d < to; d += row.Spacing * random.Range(0.85f, 1.15f))
        for (float side : sides) {
            // Every draw happens whether or not the object is placed, so one row never shifts another.
            const float chance = random.value();
            // A braced list is evaluated left to right, so x, y and z take their random values in
            // a fixed order. Function arguments would not guarantee that.
            const Vector3 size{Mathf::Lerp(row.MinSize.x, row.MaxSize.x, random.value()),
                               Mathf::Lerp(row.MinSize.y, row.MaxSize.y, random.value()),
                               Mathf::Lerp(row.MinSize.z, row.MaxSize.z, random.value())};
            const float out = random.value() * row.Depth;
            const Color colour =
                row.Colours[static_cast<std::size_t>(random.Range(0, static_cast<int>(row.Colours.size())))];
            if (chance > row.Chance) continue;
            const RoadFrame f = path.FrameAt(d);
            const Vector3 away = Flat(f.Right) * side;
            const float reach = Reach(row.Kind, size);
            // The reach is added so that the object's near side, not its middle, keeps the gap.
            // With an edge of 9 m, a clearance of 1, an offset of 2, a reach of 5 and a draw of 3,
            // the middle stands 20 m from the centre line.
            Vector3 at =
                f.Centre + away * (ground.Edge(f.Width) + TrackDecor::Clearance + row.Offset + reach + out);
            // The road may run above or below the ground plane, so the height taken from its
            // centre is replaced.
            at.y = ground.Height();
            // The sum above keeps clear only of the stretch the object was laid out from; this
            // test covers the rest of the loop.
            if (!ground.Clear(at, reach) || ground.InWater(at)) continue;
            // A crane's boom must not hang over another stretch of the road either.
            if (row.Kind == DecorKind::Crane && !ground.Clear(at + away * (size.z * BoomReach), 2.0f))
                continue;
            // Looking along `away` makes local z point from the road, which the part offsets of
            // the Add functions rely on.
            const Placement p{at, Quaternion::LookRotation(away, Vector3::up()), size, colour};
            switch (row.Kind) {
            case DecorKind::Building:
                AddBuilding(sink, p, glass);
                break;
            case DecorKind::Tree:
                AddTree(sink, p, false);
                break;
            case DecorKind::Pine:
                AddTree(sink, p, true);
                break;
            case DecorKind::Container:
                AddContainers(sink, p, random, row.Colours);
                break;
            case DecorKind::Crane:
                AddCrane(sink, p);
                break;
            case DecorKind::Stand:
                AddStand(sink, p, random, row.Colours);
                break;
            case DecorKind::LampPost:
                AddLampPost(sink, p);
                break;
            case DecorKind::Cone:
                AddCone(sink, p);
                break;
            case DecorKind::Mountain:
                AddMountain(sink, p);
                break;
            }
        }
}

// Water in cells over the whole ground, a run of neighbouring wet cells becoming one quad.
void AddWater(Sink& sink, const RoadPath& path, const Ground& ground, const TrackLayout& layout,
              const TrackLooksSettings& looks) {
    Vector3 lo = path.Rings().front().Centre, hi = lo;
    for (const RoadFrame& f : path.Rings()) {
        lo = {std::min(lo.x, f.Centre.x), lo.y, std::min(lo.z, f.Centre.z)};
        hi = {std::max(hi.x, f.Centre.x), hi.y, std::max(hi.z, f.Centre.z)};
    }
    // Uses the edge of a road 30 m wide, so the grid covers the ground margin beyond the barriers
    // without looking up the widths.
    const float margin = layout.m_Ground.m_Margin + OuterEdge(layout.m_Road, 30);
    const float cell = looks.WaterCell, y = ground.Height() + WaterLift;
    // The + 1 covers the part cell that the cast cuts off: a span of 1010 m in 20 m cells gives 51
    // columns, or 1020 m.
    const int columns = static_cast<int>((hi.x - lo.x + 2 * margin) / cell) + 1;
    const int rows = static_cast<int>((hi.z - lo.z + 2 * margin) / cell) + 1;
    using Zone = Ground::Zone;
    for (int j = 0; j < rows; ++j) {
        const float z = lo.z - margin + cell * static_cast<float>(j);
        int runStart = 0;
        Zone run = Zone::Land;
        // One step past the last column is treated as land, which closes a run that reaches the
        // grid's edge. For land, water, water, beach, land, one quad covers cells 1 and 2 and
        // another covers cell 3.
        for (int i = 0; i <= columns; ++i) {
            const float x = lo.x - margin + cell * static_cast<float>(i);
            // The zone at the cell's middle decides for the whole cell, so WaterCell sets how
            // coarse the shoreline is.
            const Zone zone = i < columns ? ground.ZoneOf({x + cell * 0.5f, y, z + cell * 0.5f}) : Zone::Land;
            if (zone == run) continue;
            if (run != Zone::Land) {
                const float x0 = lo.x - margin + cell * static_cast<float>(runStart);
                const bool wet = run == Zone::Water;
                // The beach lies 3 cm above the water level, so the two never share a plane.
                const float h = wet ? y : y + WaterLift * 0.5f;
                sink.At(wet ? DecorFinish::Water : DecorFinish::Matte, {(x0 + x) * 0.5f, h, z})
                    .Polygon({{x0, h, z}, {x0, h, z + cell}, {x, h, z + cell}, {x, h, z}}, Vector3::up(),
                             wet ? looks.WaterColour : looks.BeachColour);
            }
            run = zone;
            runStart = i;
        }
    }
    // Open water beyond the cells reaches the horizon when the water lies outside the track.
    if (looks.WaterSide != DecorSide::Outside && looks.WaterSide != DecorSide::Both) return;
    const float x0 = lo.x - margin, z0 = lo.z - margin;
    // Uses whole cells, not the margin, so the outer sheets meet the grid's far edge without a gap
    // or an overlap.
    const float x1 = x0 + cell * static_cast<float>(columns), z1 = z0 + cell * static_cast<float>(rows);
    const float r = looks.GroundReach;
    auto sea = [&](float ax, float az, float bx, float bz) {
        sink.At(DecorFinish::Water, {(ax + bx) * 0.5f, y, (az + bz) * 0.5f})
            .Polygon({{ax, y, az}, {ax, y, bz}, {bx, y, bz}, {bx, y, az}}, Vector3::up(), looks.WaterColour);
    };
    // The first two sheets run the full depth and take the corners; the last two fill only the
    // width of the grid between them. Overlapping sheets in one plane would flicker.
    sea(x0 - r, z0 - r, x0, z1 + r);
    sea(x1, z0 - r, x1 + r, z1 + r);
    sea(x0, z0 - r, x1, z0);
    sea(x0, z1, x1, z1 + r);
}

} // namespace

std::vector<DecorPiece> Build(const TrackLayout& layout, const RoadPath& path, float groundHeight,
                              const TrackLooksSettings& looks) {
    Sink sink;
    const Ground ground(layout, path, groundHeight, looks);
    AddMarks(sink, layout, path, looks);
    if (looks.Water) AddWater(sink, path, ground, layout, looks);
    // Seeded after the marks and water, which draw nothing from it, so changes to those leave the
    // objects where they are.
    Random random(looks.Seed);
    for (const DecorRow& row : looks.Rows)
        AddRow(sink, row, path, ground, random, looks.WindowColour);
    return sink.Take();
}

} // namespace TrackDecor
