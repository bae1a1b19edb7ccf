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

DecorRow ReadRow(FieldReader& reader) {
    DecorRow row;
    reader.Optional("Kind", row.Kind);
    reader.Optional("Side", row.Side);
    reader.Optional("From", row.From);
    reader.Optional("To", row.To);
    reader.Optional("Spacing", row.Spacing);
    row.Spacing = std::max(row.Spacing, 0.5f);
    reader.Optional("Offset", row.Offset);
    reader.Optional("Depth", row.Depth);
    reader.Optional("Chance", row.Chance);
    reader.Optional("MinSize", row.MinSize);
    row.MaxSize = row.MinSize;
    reader.Optional("MaxSize", row.MaxSize);
    reader.Optional("Colours", row.Colours);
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
    reader.Optional("AmbientIntensity", s.AmbientIntensity);
    reader.Optional("FogStart", s.FogStart);
    reader.Optional("FogEnd", s.FogEnd);
    reader.Optional("SunAngles", s.SunAngles);
    reader.Optional("SunIntensity", s.SunIntensity);
    s.HasGroundColour = reader.Has("GroundColour");
    reader.Optional("GroundColour", s.GroundColour);
    reader.Optional("GroundSmoothness", s.GroundSmoothness);
    reader.Optional("GroundReach", s.GroundReach);
    reader.Optional("RoadMergeTolerance", s.RoadMerge.Tolerance);
    reader.Optional("RoadMergeSpan", s.RoadMerge.Span);
    reader.Optional("CentreLine", s.CentreLine);
    reader.Optional("DashLength", s.DashLength);
    reader.Optional("DashGap", s.DashGap);
    reader.Optional("LineWidth", s.LineWidth);
    reader.Optional("EdgeLineInset", s.EdgeLineInset);
    reader.Optional("LineColour", s.LineColour);
    reader.OptionalObject("Water", [&](FieldReader& water) {
        s.Water = true;
        water.Optional("Side", s.WaterSide);
        water.Optional("Shore", s.Shore);
        water.Optional("Cell", s.WaterCell);
        s.WaterCell = std::max(s.WaterCell, 1.0f);
        water.Optional("Colour", s.WaterColour);
        water.Optional("Beach", s.Beach);
        water.Optional("BeachColour", s.BeachColour);
        water.Optional("Smoothness", s.WaterSmoothness);
    });
    reader.Optional("WindowColour", s.WindowColour);
    reader.Optional("DecorCastsShadows", s.DecorCastsShadows);
    reader.Optional("Seed", s.Seed);
    if (reader.Has("Rows"))
        for (FieldReader& row : reader.Objects("Rows"))
            s.Rows.push_back(ReadRow(row));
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
        reader.Finish();
        // One step of "SameAs" only, so two files naming each other cannot loop.
        AssetFile same(FileOf(other), Owner(other));
        return FromJson(same.Reader());
    } catch (const AssetError& error) {
        Log::Error(error.what());
        return std::nullopt;
    }
}
