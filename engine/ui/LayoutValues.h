#pragma once
// The value kinds layout and style files share beyond plain numbers and strings: [x, y] pairs,
// colours (a palette name or [r, g, b, a]), edge lists and the names of enumerations.
#include "engine/math/Color.h"
#include "engine/storage/FieldReader.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/Text.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>

using ColorPalette = std::map<std::string, Color, std::less<>>;

namespace LayoutValues {

Vector2 ReadVector2(FieldReader& reader, const std::string& key);
// A palette name or [r, g, b] / [r, g, b, a]; components up to `maxComponent` (state tints go above 1).
Color ReadColor(FieldReader& reader, const std::string& key, const ColorPalette& palette,
                float maxComponent = 1);
// One number for all four edges, or [left, bottom, right, top].
void ReadEdges(FieldReader& reader, const std::string& key, float (&edges)[4]);

// A name out of `names` (pairs of text and value); anything else fails listing the choices.
template <class E, std::size_t N>
E ReadEnum(FieldReader& reader, const std::string& key, const std::pair<std::string_view, E> (&names)[N]) {
    std::string text;
    reader.Required(key, text);
    std::string_view allowed[N];
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i].first == text) return names[i].second;
        allowed[i] = names[i].first;
    }
    reader.FailNotOneOf(reader.Path(key), text, allowed);
}

inline constexpr std::pair<std::string_view, TextAnchor> TextAnchorNames[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};
inline constexpr std::pair<std::string_view, FillMethod> FillMethodNames[] = {
    {"Horizontal", FillMethod::Horizontal},
    {"Vertical", FillMethod::Vertical},
    {"Radial360", FillMethod::Radial360}};
inline constexpr std::pair<std::string_view, FillOrigin> FillOriginNames[] = {{"Bottom", FillOrigin::Bottom},
                                                                              {"Right", FillOrigin::Right},
                                                                              {"Top", FillOrigin::Top},
                                                                              {"Left", FillOrigin::Left}};

} // namespace LayoutValues
