#include "vehicle/looks/CarShape.h"

#include "engine/storage/AssetFile.h"
#include "vehicle/looks/LooksJson.h"

namespace {

std::vector<CarBlock> ReadBlocks(FieldReader& reader, const char* key, const Color& colour) {
    std::vector<CarBlock> blocks;
    if (!reader.Has(key)) return blocks;
    for (FieldReader& b : reader.Objects(key)) {
        CarBlock block;
        BlockShape& s = block.Shape;
        s.At = Vector3::zero();
        s.Size = Vector3::one();
        s.Top = Vector2::zero();
        s.Shift = 0;
        s.Colour = colour;
        float pitch = 0, yaw = 0;
        b.Optional("At", s.At);
        b.Optional("Size", s.Size);
        b.Optional("Top", s.Top);
        b.Optional("Shift", s.Shift);
        b.Optional("Pitch", pitch);
        b.Optional("Yaw", yaw);
        b.Optional("Colour", s.Colour);
        b.Optional("Mirror", block.Mirror);
        b.Finish();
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
        wheels.Optional("FrontWidth", shape.FrontTyreWidth);
        wheels.Optional("RearWidth", shape.RearTyreWidth);
        wheels.Optional("RimShare", shape.RimShare);
        wheels.Optional("Spokes", shape.Spokes);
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
