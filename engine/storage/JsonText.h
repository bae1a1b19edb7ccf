#pragma once
// Parsing the JSON text of the game's files, the player's and the designer's. The parser and the writer
// recurse once per level of nesting, so a file of a few megabytes of brackets would overflow the stack:
// text nested deeper than any file of ours is refused as not JSON before it is parsed.
#include <nlohmann/json.hpp>
#include <string_view>

namespace JsonText {

// Far deeper than any file of ours (the saved game nests three levels, a track layout four).
constexpr int MaxDepth = 64;

// True when `text` opens more than `depth` lists or objects inside each other (brackets in strings do not
// count).
bool NestsDeeperThan(std::string_view text, int depth);

// The parsed text, or a discarded value when it is not JSON or nests deeper than MaxDepth.
template <class Json = nlohmann::json> Json Parse(std::string_view text) {
    if (NestsDeeperThan(text, MaxDepth)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

} // namespace JsonText
