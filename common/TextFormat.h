#pragma once
// Composite text formats as the game's designers write them: "{0}", "{1:00}", "{2:000}".
// A zero pattern pads an integer argument to that many digits; anything else prints the value as is.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using FormatArg = std::variant<long long, double, std::string>;

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);
