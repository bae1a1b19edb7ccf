/*
 * Turns a track's looks JSON into a TrackLooksSettings. Load opens the layout's file, follows one
 * "SameAs" to another layout if there is one, and hands the reader to FromJson. FromJson starts
 * from the defaults in the struct and overwrites what the file gives, calling ReadRow for each
 * decoration row. The two ReadValue overloads let those reads take enum fields by name. An
 * AssetError from either file or from a field ends in Load, which logs it and returns nothing, so
 * a half-filled result does not get out.
 */
#include "scenery/decor/TrackLooksSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/AssetFile.h"
#include "vehicle/looks/LooksJson.h"

#include <algorithm>

// Found by the reader through argument-dependent lookup, so in the enums' own (global) namespace.
void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               DecorSide& out) {
    reader.ReadName(value, path, out,
                    {{"Both", DecorSide::Both},
                     {"Left", DecorSide::Left},
                     {"Right", DecorSide::Right},
                     {"Inside", DecorSide::Inside},
                     {"Outside", DecorSide::Outside}});
}

void ReadValue(const FieldReader& reader, const nlohmann::json& value, const std::string& path,
               DecorKind& out) {
    reader.ReadName(value, path, out,
                    {{"Building", DecorKind::Building},
                     {"Tree", DecorKind::Tree},
                     {"Pine", DecorKind::Pine},
                     {"Container", DecorKind::Container},
                     {"Crane", DecorKind::Crane},
                     {"Stand", DecorKind::Stand},
                     {"LampPost", DecorKind::LampPost},
                     {"Cone", DecorKind::Cone},
                     {"Mountain", DecorKind::Mountain}});
}

namespace {

// What the decoration can use; the layouts' own limits bound the track.
constexpr double TrackLength = 50000;          // m of centre line
const Range Reach = Range::Between(0, 10000);  // m beside the road
const Range Size = Range::Between(0.01, 1000); // m
const Range Intensity = Range::Between(0, 10);
constexpr std::size_t MaxRows = 200; // each row may place an object every half metre of the track

DecorRow ReadRow(FieldReader& reader) {
    DecorRow row;
    reader.Optional("Kind", row.Kind);
    reader.Optional("Side", row.Side);
    reader.Optional("From", row.From, Range::Between(0, TrackLength));
    reader.Optional("To", row.To, Range::Between(-1, TrackLength));
    reader.Optional("Spacing", row.Spacing, Range::Between(0.5, 10000));
    // Repeats the lower bound, so the row leaves here with a spacing of at least 0.5 m whatever
    // the read left in it. Placing objects by stepping along the road then advances on each step.
    row.Spacing = std::max(row.Spacing, 0.5f);
    reader.Optional("Offset", row.Offset, Reach);
    reader.Optional("Depth", row.Depth, Reach);
    reader.Optional("Chance", row.Chance, Range::Between(0, 1));
    reader.Optional("MinSize", row.MinSize, Size);
    // Has to stand between the two reads: a row that gives MinSize 4 and no MaxSize gets 4 for
    // both, one fixed size, and a MaxSize in the file still replaces it.
    row.MaxSize = row.MinSize;
    reader.Optional("MaxSize", row.MaxSize, Size);
    reader.Optional("Colours", row.Colours);
    // A missing list and an explicit [] both end as one white entry, so whoever picks a colour
    // from the row finds at least one.
    if (row.Colours.empty()) row.Colours.push_back(Color::white());
    reader.Finish();
    return row;
}

std::string Owner(const std::string& layout) {
    return "looks of track '" + layout + "'";
}

} // namespace

TrackLooksSettings TrackLooksSettings::FromJson(FieldReader reader) {
    TrackLooksSettings s;
    reader.Optional("SkyTop", s.SkyTop);
    reader.Optional("SkyHorizon", s.SkyHorizon);
    reader.Optional("GroundAmbient", s.GroundAmbient);
    reader.Optional("AmbientIntensity", s.AmbientIntensity, Intensity);
    reader.Optional("FogStart", s.FogStart, Range::Between(0, 100000));
    reader.Optional("FogEnd", s.FogEnd, Range::Between(0, 100000));
    reader.Optional("SunAngles", s.SunAngles, Range::Between(-360, 360));
    reader.Optional("SunIntensity", s.SunIntensity, Intensity);
    // Presence is kept apart from the value because no colour could stand for "not given"; without
    // the flag the layout's own ground colour could not be told from a chosen one.
    s.HasGroundColour = reader.Has("GroundColour");
    reader.Optional("GroundColour", s.GroundColour);
    reader.Optional("GroundSmoothness", s.GroundSmoothness, Range::Between(0, 1));
    reader.Optional("GroundReach", s.GroundReach, Range::Between(0, 20000));
    reader.Optional("RoadMergeTolerance", s.RoadMerge.Tolerance, Range::Between(0, 10));
    reader.Optional("RoadMergeSpan", s.RoadMerge.Span, Range::Between(0.1, 10000));
    reader.Optional("CentreLine", s.CentreLine);
    reader.Optional("DashLength", s.DashLength, Range::Between(0.1, 1000));
    reader.Optional("DashGap", s.DashGap, Range::Between(0, 1000));
    reader.Optional("LineWidth", s.LineWidth, Range::Between(0, 10));
    // The range reaches below zero because a negative inset is how a file turns the edge lines
    // off.
    reader.Optional("EdgeLineInset", s.EdgeLineInset, Range::Between(-1, 50));
    reader.Optional("LineColour", s.LineColour);
    // Naming the object is what switches water on: an empty "Water" object gives water with the
    // default shore of 20 m and cells of 8 m.
    reader.OptionalObject("Water", [&](FieldReader& water) {
        s.Water = true;
        water.Optional("Side", s.WaterSide);
        water.Optional("Shore", s.Shore, Reach);
        water.Optional("Cell", s.WaterCell, Range::Between(1, 1000));
        s.WaterCell = std::max(s.WaterCell, 1.0f);
        water.Optional("Colour", s.WaterColour);
        water.Optional("Beach", s.Beach, Reach);
        water.Optional("BeachColour", s.BeachColour);
        water.Optional("Smoothness", s.WaterSmoothness, Range::Between(0, 1));
    });
    reader.Optional("WindowColour", s.WindowColour);
    reader.Optional("DecorCastsShadows", s.DecorCastsShadows);
    reader.Optional("Seed", s.Seed);
    if (reader.Has("Rows")) {
        std::vector<FieldReader> rows = reader.Objects("Rows");
        // Counted before a row is read: 200 rows pass, 201 do not. At 0.5 m spacing one row on
        // 50000 m of road can already ask for 100000 objects.
        if (rows.size() > MaxRows)
            reader.Fail("Rows", "has " + std::to_string(rows.size()) + " rows, at most " +
                                    std::to_string(MaxRows) + " are allowed");
        for (FieldReader& row : rows)
            s.Rows.push_back(ReadRow(row));
    }
    reader.Finish();
    return s;
}

std::filesystem::path TrackLooksSettings::FileOf(const std::string& layout) {
    return LooksJson::Folder() / "tracks" / (layout + ".json");
}

std::optional<TrackLooksSettings> TrackLooksSettings::Load(const std::string& layout) {
    try {
        AssetFile file(FileOf(layout), Owner(layout));
        FieldReader reader = file.Reader();
        if (!reader.Has("SameAs")) return FromJson(reader);
        std::string other;
        reader.Required("SameAs", other);
        // Beside "SameAs" nothing else is read from this file: the settings come whole from the
        // other one, and the two are not merged.
        reader.Finish();
        // One step of "SameAs" only, so two files naming each other cannot loop.
        AssetFile same(FileOf(other), Owner(other));
        return FromJson(same.Reader());
    } catch (const AssetError& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}
