#pragma once
// Counting and stepping over the characters of UTF-8 text (a character may take one to four bytes).
#include <string_view>

namespace Utf8 {

// Characters in `text`.
int Length(std::string_view text);
// Byte offset of character `index` (the end for an index past the last).
std::size_t Offset(std::string_view text, int index);

} // namespace Utf8
