/*
 * Turns a car's JSON file into lists of blocks for three finishes, plus wheel proportions. Load
 * resolves the path with FileOf and parses through FromJson, which runs ReadBlocks once per
 * finish. Only data is produced here; no mesh is built.
 */
#include "vehicle/looks/CarShape.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/looks/LooksJson.h"

namespace {

// A car's blocks stay near its body: metres from its origin.
constexpr double CarReach = 20;
const Range Reach = Range::Between(-CarReach, CarReach);

// A missing key gives an empty list, so a car may leave out a whole finish. `colour` is what a
// block without its own "Colour" gets.
std::vector<CarBlock> ReadBlocks(FieldReader& reader, const char* key, const Color& colour) {
    std::vector<CarBlock> blocks;
    if (!reader.Has(key)) return blocks;
    for (FieldReader& b : reader.Objects(key)) {
        CarBlock block;
        BlockShape& s = block.Shape;
        // The defaults describe a 1 m cube standing on the car's origin: At is the bottom face's
        // centre, so it spans y 0 to 1, and a zero Top repeats the bottom's size.
        s.At = Vector3::zero();
        s.Size = Vector3::one();
        s.Top = Vector2::zero();
        s.Shift = 0;
        s.Colour = colour;
        float pitch = 0, yaw = 0;
        b.Optional("At", s.At, Reach);
        b.Optional("Size", s.Size, Range::Between(0, CarReach));
        b.Optional("Top", s.Top);
        b.Optional("Shift", s.Shift, Reach);
        b.Optional("Pitch", pitch, Range::Between(-360, 360));
        b.Optional("Yaw", yaw, Range::Between(-360, 360));
        b.Optional("Colour", s.Colour);
        // Only recorded: a mirrored pair stays one entry in the list.
        b.Optional("Mirror", block.Mirror);
        b.Finish();
        // Built after both angles are read; roll is fixed at 0.
        s.Turn = Quaternion::Euler(pitch, yaw, 0);
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace

CarShape CarShape::FromJson(FieldReader reader) {
    CarShape shape;
    shape.Paint = ReadBlocks(reader, "Paint", Color::white());
    shape.Glass = ReadBlocks(reader, "Glass", Color::white());
    shape.Trim = ReadBlocks(reader, "Trim", {0.08f, 0.08f, 0.09f, 1});
    reader.OptionalObject("Wheels", [&](FieldReader& wheels) {
        wheels.Optional("FrontWidth", shape.FrontTyreWidth, Range::Between(0.01, 3));
        wheels.Optional("RearWidth", shape.RearTyreWidth, Range::Between(0.01, 3));
        // With 0.6, a tyre of radius 0.35 m has a 0.21 m rim.
        wheels.Optional("RimShare", shape.RimShare, Range::Between(0, 1));
        wheels.Optional("Spokes", shape.Spokes, Range::Between(0, 64));
    });
    reader.Finish();
    return shape;
}

std::filesystem::path CarShape::FileOf(const std::string& car) {
    return LooksJson::Folder() / "cars" / (car + ".json");
}

std::optional<CarShape> CarShape::Load(const std::string& car) {
    return AssetFile::ReadOrLog(FileOf(car), "shape of car '" + car + "'", FromJson);
}
