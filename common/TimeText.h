#pragma once
// The shared race-time texts "mm:ss:hh" (and a designer format with thousandths).
#include <string>
#include <string_view>

namespace OtherExtentions {

// "{0:00}:{1:00}:{2:00}" of |t|: minutes, seconds, hundredths, truncated once the float's representation
// error is taken off (64.94 stored a hair below still shows 94). 75.456 -> "01:15:45".
std::string ToStringTime(float t);
// The same parts with thousandths instead of hundredths, laid out by `format` ("{0:00}:{1:00}.{2:000}").
std::string ToStringTime(float t, std::string_view format);

} // namespace OtherExtentions
