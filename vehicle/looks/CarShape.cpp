/*
 * Reads a car's body and wheel description into plain data, building no meshes. Load finds the
 * car's file by name, and FromJson reads the three block lists and then the wheel sizes. Lists
 * keep the order of the file.
 */
#include "vehicle/looks/CarShape.h"

#include "vehicle/looks/LooksJson.h"

namespace {

// `colour` is the finish's default, used for blocks without a valid "Colour". A missing list gives
// no blocks, so a car may leave out a whole finish.
std::vector<CarBlock> ReadBlocks(const nlohmann::json& json, const char* key, const Color& colour) {
    std::vector<CarBlock> blocks;
    auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return blocks;
    for (const nlohmann::json& b : *it) {
        CarBlock block;
        BlockShape& s = block.Shape;
        s.At = LooksJson::ReadVector3(b, "At", Vector3::zero());
        s.Size = LooksJson::ReadVector3(b, "Size", Vector3::one());
        s.Top = LooksJson::ReadVector2(b, "Top", Vector2::zero());
        s.Shift = LooksJson::ReadFloat(b, "Shift", 0);
        // Blocks have no roll: the third angle is fixed at 0.
        s.Turn = Quaternion::Euler(LooksJson::ReadFloat(b, "Pitch", 0), LooksJson::ReadFloat(b, "Yaw", 0), 0);
        s.Colour = LooksJson::ReadColor(b, "Colour", colour);
        // Only the flag is stored; the reflected copy is added when the mesh is built.
        block.Mirror = LooksJson::ReadBool(b, "Mirror", false);
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace

CarShape CarShape::FromJson(const nlohmann::json& json) {
    CarShape shape;
    shape.Paint = ReadBlocks(json, "Paint", Color::white());
    // White leaves the shared glass tint unchanged, because CarLooks multiplies the two: 1 * 0.12
    // is still 0.12 in red.
    shape.Glass = ReadBlocks(json, "Glass", Color::white());
    shape.Trim = ReadBlocks(json, "Trim", {0.08f, 0.08f, 0.09f, 1});
    // Without a "Wheels" object the defaults stay: 0.25 m tyres and 5 spokes.
    if (auto wheels = json.find("Wheels"); wheels != json.end() && wheels->is_object()) {
        shape.FrontTyreWidth = LooksJson::ReadFloat(*wheels, "FrontWidth", shape.FrontTyreWidth);
        shape.RearTyreWidth = LooksJson::ReadFloat(*wheels, "RearWidth", shape.RearTyreWidth);
        shape.RimShare = LooksJson::ReadFloat(*wheels, "RimShare", shape.RimShare);
        shape.Spokes = LooksJson::ReadInt(*wheels, "Spokes", shape.Spokes);
    }
    return shape;
}

std::filesystem::path CarShape::FileOf(const std::string& car) {
    return LooksJson::Folder() / "cars" / (car + ".json");
}

std::optional<CarShape> CarShape::Load(const std::string& car) {
    std::optional<nlohmann::json> json = LooksJson::Load(FileOf(car));
    if (!json) return std::nullopt;
    return FromJson(*json);
}
