/*
 * Finds characters by counting the bytes that are not UTF-8 continuation bytes (10xxxxxx).
 */
#include "engine/ui/Utf8.h"

namespace {
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

namespace Utf8 {

int Length(std::string_view text) {
    int count = 0;
    for (char c : text)
        if (!Continuation(c)) ++count;
    return count;
}

std::size_t Offset(std::string_view text, int index) {
    int seen = 0;
    // `seen` counts only first bytes: in "aéb", index 2 gives byte 3.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!Continuation(text[i]) && seen++ == index) return i;
    return text.size();
}

} // namespace Utf8
