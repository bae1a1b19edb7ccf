#pragma once
// The body of one car as designers write it (assets/looks/cars/<Car>.json): solid blocks in car space
// (x right, y up from the ground at rest, z forward, metres) in three finishes, and the wheels' widths.
// The paint blocks become the paintable part; glass and trim keep their own colours.
#include "vehicle/looks/ShapeBuilder.h"

#include "engine/storage/FieldReader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CarBlock {
    BlockShape Shape;    // in car space
    bool Mirror = false; // also placed mirrored across x = 0
};

struct CarShape {
    std::vector<CarBlock> Paint;  // body panels: take the car's colour preset
    std::vector<CarBlock> Glass;  // windows and visors: glossy, their own colour
    std::vector<CarBlock> Trim;   // bumpers, wings, grilles, lights, seats: matte, their own colours
    float FrontTyreWidth = 0.25f; // m
    float RearTyreWidth = 0.25f;  // m
    float RimShare = 0.6f;        // rim radius over tyre radius
    int Spokes = 5;

    // Blocks read "At", "Size", "Top", "Shift", "Yaw", "Pitch", "Colour" and "Mirror"; missing keys keep
    // their defaults.
    static CarShape FromJson(FieldReader reader);
    // assets/looks/cars/<car>.json, or none with the error logged.
    static std::optional<CarShape> Load(const std::string& car);
    static std::filesystem::path FileOf(const std::string& car);
};
