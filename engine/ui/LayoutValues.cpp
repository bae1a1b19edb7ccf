/*
 * Turns the JSON forms a layout file may use for pairs, colours and edges into engine values. The
 * functions go through the caller's FieldReader, so keys are taken and errors reported by the same
 * object that reads the plain fields.
 */
#include "engine/ui/LayoutValues.h"

#include <nlohmann/json.hpp>

namespace LayoutValues {

Vector2 ReadVector2(FieldReader& reader, const std::string& key) {
    Vector2 out;
    reader.Required(key, out);
    return out;
}

Color ReadColor(FieldReader& reader, const std::string& key, const ColorPalette& palette,
                float maxComponent) {
    const nlohmann::json& value = reader.Take(key);
    // A string is looked up as a palette name and is not tried as any other colour form.
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (auto it = palette.find(name); it != palette.end()) return it->second;
        reader.Fail(key, "no colour '" + name + "' in the style sheet");
    }
    Color colour;
    if (maxComponent <= 1 || !value.is_array()) { // the reader's own colour rule
        reader.Read(value, reader.Path(key), colour);
        return colour;
    }
    if (value.size() != 3 && value.size() != 4)
        reader.Fail(key, "expected a colour name or [r, g, b, a], got " + value.dump());
    // Alpha starts at 1, so a three-number colour comes out opaque.
    float c[4]{1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string path = FieldReader::ElementPath(reader.Path(key), i);
        reader.Read(value[i], path, c[i]);
        // A raised `maxComponent` applies to red, green and blue; alpha still stops at 1.
        if (c[i] < 0 || c[i] > (i == 3 ? 1.0f : maxComponent))
            reader.FailAt(path, "must be between 0 and " +
                                    std::to_string(i == 3 ? 1 : static_cast<int>(maxComponent)));
    }
    return {c[0], c[1], c[2], c[3]};
}

void ReadEdges(FieldReader& reader, const std::string& key, float (&edges)[4]) {
    const nlohmann::json& value = reader.Take(key);
    if (value.is_number()) {
        float all = 0;
        reader.Read(value, reader.Path(key), all);
        for (float& e : edges)
            e = all;
        return;
    }
    // Exactly four entries are needed, since a shorter list would leave some edges at the caller's
    // old values.
    if (!value.is_array() || value.size() != 4)
        reader.Fail(key, "expected a number or [left, bottom, right, top], got " + value.dump());
    for (std::size_t i = 0; i < 4; ++i)
        reader.Read(value[i], FieldReader::ElementPath(reader.Path(key), i), edges[i]);
}

} // namespace LayoutValues
