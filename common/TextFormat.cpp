/*
 * Expands numbered placeholders by scanning the format once from left to right and appending to a
 * single output string. Doubled braces are resolved first, then a placeholder is split at its
 * colon into an index and a pattern, and Render turns the chosen argument into text. Text that
 * forms no usable placeholder is copied through, so a malformed format still gives a result.
 */
#include "common/TextFormat.h"

#include <cstdio>

namespace {

// A string argument ignores the pattern. Numbers go through a fixed buffer, where snprintf cuts
// the text at 63 characters.
std::string Render(const FormatArg& arg, std::string_view pattern) {
    if (const auto* s = std::get_if<std::string>(&arg)) return *s;
    char buffer[64];
    if (const auto* i = std::get_if<long long>(&arg)) {
        // Only the pattern's length counts here: 7 with "000" gives "007", and an empty pattern
        // means width 0, so no padding.
        int width = static_cast<int>(pattern.size());
        std::snprintf(buffer, sizeof buffer, "%0*lld", width, *i);
        return buffer;
    }
    double d = std::get<double>(arg);
    if (!pattern.empty()) {
        // "0.00": as many decimals as zeros after the point.
        auto dot = pattern.find('.');
        // For "0.00" the dot is at 1 and the size is 4, so 4 - 1 - 1 = 2 decimals; a pattern
        // without a dot rounds to a whole number.
        int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, d);
    } else {
        std::snprintf(buffer, sizeof buffer, "%g", d);
    }
    return buffer;
}

} // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Must run before the placeholder search, so that "{{0}}" comes out as the literal "{0}"
        // and not as an argument.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        // An opening brace that is never closed falls into the plain-character branch below.
        auto close = c == '{' ? format.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        std::string_view field = format.substr(i + 1, close - i - 1);
        auto colon = field.find(':');
        // Without a colon the count is npos, so substr takes the whole field as the index.
        std::string_view indexText = field.substr(0, colon);
        std::string_view pattern =
            colon == std::string_view::npos ? std::string_view{} : field.substr(colon + 1);
        size_t index = 0;
        // An empty index, as in "{}" or "{:00}", is invalid from the start.
        bool valid = !indexText.empty();
        for (char d : indexText) {
            if (d < '0' || d > '9')
                valid = false;
            else
                index = index * 10 + static_cast<size_t>(d - '0');
        }
        // An unknown placeholder stays in the text so a designer's typo is visible, not a crash.
        if (!valid || index >= args.size())
            out.append(format.substr(i, close - i + 1));
        else
            out += Render(args[index], pattern);
        // Continue from the closing brace; the loop's increment then steps past it.
        i = close;
    }
    return out;
}
