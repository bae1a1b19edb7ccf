/*
 * Turns one track layout's looks file into a TrackLooksSettings. Load finds the file through
 * FileOf, follows at most one redirect to another layout's file and passes the parsed JSON to
 * FromJson, which starts from the struct's defaults and overrides them key by key. ReadRow does
 * the same for each decoration row, and ReadEnum maps the words used for kinds and sides to enum
 * values.
 */
#include "scenery/decor/TrackLooksSettings.h"

#include "engine/core/Log.h"
#include "vehicle/looks/LooksJson.h"

#include <nlohmann/json.hpp>

namespace {

using LooksJson::ReadColor;
using LooksJson::ReadFloat;
using LooksJson::ReadVector3;

// E is deduced from the fallback, since the nested braces of the name list cannot supply it. Names
// are compared exactly, so "left" does not match "Left".
template <class E>
E ReadEnum(const nlohmann::json& json, const char* key, E fallback,
           std::initializer_list<std::pair<const char*, E>> names) {
    auto it = json.find(key);
    // A missing key or a value that is not a string falls back silently; only an unknown word gets
    // as far as the error below.
    if (it == json.end() || !it->is_string()) return fallback;
    for (const auto& [name, value] : names)
        if (*it == name) return value;
    Log::Error("Unknown " + std::string(key) + " in track looks: " + it->get<std::string>());
    return fallback;
}

DecorSide ReadSide(const nlohmann::json& json, const char* key, DecorSide fallback) {
    return ReadEnum(json, key, fallback,
                    {{"Both", DecorSide::Both},
                     {"Left", DecorSide::Left},
                     {"Right", DecorSide::Right},
                     {"Inside", DecorSide::Inside},
                     {"Outside", DecorSide::Outside}});
}

// Reads one entry of "Rows". Fields start at DecorRow's own defaults, which serve as fallbacks, so
// an entry needs to name only what differs.
DecorRow ReadRow(const nlohmann::json& json) {
    DecorRow row;
    row.Kind = ReadEnum(json, "Kind", row.Kind,
                        {{"Building", DecorKind::Building},
                         {"Tree", DecorKind::Tree},
                         {"Pine", DecorKind::Pine},
                         {"Container", DecorKind::Container},
                         {"Crane", DecorKind::Crane},
                         {"Stand", DecorKind::Stand},
                         {"LampPost", DecorKind::LampPost},
                         {"Cone", DecorKind::Cone},
                         {"Mountain", DecorKind::Mountain}});
    row.Side = ReadSide(json, "Side", row.Side);
    row.From = ReadFloat(json, "From", row.From);
    row.To = ReadFloat(json, "To", row.To);
    // Zero or negative spacing becomes 0.5, so a walk along the road in steps of this size always
    // moves forward.
    row.Spacing = std::max(ReadFloat(json, "Spacing", row.Spacing), 0.5f);
    row.Offset = ReadFloat(json, "Offset", row.Offset);
    row.Depth = ReadFloat(json, "Depth", row.Depth);
    row.Chance = ReadFloat(json, "Chance", row.Chance);
    row.MinSize = ReadVector3(json, "MinSize", row.MinSize);
    // Falls back to the MinSize read just above, not to the default MaxSize, so the order of these
    // two lines matters. A row giving only a MinSize of 4, 6, 4 gets the same MaxSize and
    // therefore one fixed size.
    row.MaxSize = ReadVector3(json, "MaxSize", row.MinSize);
    row.Colours = LooksJson::ReadColors(json, "Colours");
    // A row leaves here with at least one colour, so code that picks one needs no case for an
    // empty list.
    if (row.Colours.empty()) row.Colours.push_back(Color::white());
    return row;
}

} // namespace

TrackLooksSettings TrackLooksSettings::FromJson(const nlohmann::json& json) {
    TrackLooksSettings s;
    s.SkyTop = ReadColor(json, "SkyTop", s.SkyTop);
    s.SkyHorizon = ReadColor(json, "SkyHorizon", s.SkyHorizon);
    s.GroundAmbient = ReadColor(json, "GroundAmbient", s.GroundAmbient);
    s.AmbientIntensity = ReadFloat(json, "AmbientIntensity", s.AmbientIntensity);
    s.FogStart = ReadFloat(json, "FogStart", s.FogStart);
    s.FogEnd = ReadFloat(json, "FogEnd", s.FogEnd);
    s.SunAngles = ReadVector3(json, "SunAngles", s.SunAngles);
    s.SunIntensity = ReadFloat(json, "SunIntensity", s.SunIntensity);
    // The flag records that the key is present, because GroundColour alone cannot tell a colour
    // from the file from its default.
    s.HasGroundColour = json.contains("GroundColour");
    s.GroundColour = ReadColor(json, "GroundColour", s.GroundColour);
    s.GroundSmoothness = ReadFloat(json, "GroundSmoothness", s.GroundSmoothness);
    s.GroundReach = ReadFloat(json, "GroundReach", s.GroundReach);
    s.RoadMerge.Tolerance = ReadFloat(json, "RoadMergeTolerance", s.RoadMerge.Tolerance);
    s.RoadMerge.Span = ReadFloat(json, "RoadMergeSpan", s.RoadMerge.Span);
    s.CentreLine = LooksJson::ReadBool(json, "CentreLine", s.CentreLine);
    s.DashLength = ReadFloat(json, "DashLength", s.DashLength);
    s.DashGap = ReadFloat(json, "DashGap", s.DashGap);
    s.LineWidth = ReadFloat(json, "LineWidth", s.LineWidth);
    s.EdgeLineInset = ReadFloat(json, "EdgeLineInset", s.EdgeLineInset);
    s.LineColour = ReadColor(json, "LineColour", s.LineColour);
    // The presence of a "Water" object turns the water on, so an empty one is enough and gives the
    // defaults, a 20 m shore and 8 m cells. Any other type, even true, leaves it off.
    if (auto water = json.find("Water"); water != json.end() && water->is_object()) {
        s.Water = true;
        s.WaterSide = ReadSide(*water, "Side", s.WaterSide);
        s.Shore = ReadFloat(*water, "Shore", s.Shore);
        // The number of cells over an area grows with the inverse square of their size: 1 m cells
        // are already 64 times as many as 8 m ones, so smaller values are raised to 1.
        s.WaterCell = std::max(ReadFloat(*water, "Cell", s.WaterCell), 1.0f);
        s.WaterColour = ReadColor(*water, "Colour", s.WaterColour);
        s.Beach = ReadFloat(*water, "Beach", s.Beach);
        s.BeachColour = ReadColor(*water, "BeachColour", s.BeachColour);
        s.WaterSmoothness = ReadFloat(*water, "Smoothness", s.WaterSmoothness);
    }
    s.WindowColour = ReadColor(json, "WindowColour", s.WindowColour);
    s.DecorCastsShadows = LooksJson::ReadBool(json, "DecorCastsShadows", s.DecorCastsShadows);
    s.Seed = LooksJson::ReadInt(json, "Seed", s.Seed);
    if (auto rows = json.find("Rows"); rows != json.end() && rows->is_array())
        for (const nlohmann::json& row : *rows)
            s.Rows.push_back(ReadRow(row));
    return s;
}

std::filesystem::path TrackLooksSettings::FileOf(const std::string& layout) {
    return LooksJson::Folder() / "tracks" / (layout + ".json");
}

// The file named by "SameAs" replaces the first one completely: the two are not merged, so other
// keys beside "SameAs" have no effect.
std::optional<TrackLooksSettings> TrackLooksSettings::Load(const std::string& layout) {
    std::optional<nlohmann::json> json = LooksJson::Load(FileOf(layout));
    // One step of "SameAs" only, so two files naming each other cannot loop.
    if (json && json->contains("SameAs") && json->at("SameAs").is_string())
        json = LooksJson::Load(FileOf(json->at("SameAs").get<std::string>()));
    // Also reached when the "SameAs" file fails to load; the first file's own settings are not
    // used instead.
    if (!json) return std::nullopt;
    return FromJson(*json);
}
