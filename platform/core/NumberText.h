#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace platform {

// Floats as std::from_chars/std::to_chars read and write them; the browser's
// standard library has only the integer forms, so there strtod/snprintf stand in.
bool ParseWholeFloat(std::string_view text, double& out);
bool ParseWholeFloat(std::string_view text, float& out);
std::string FormatShortest(float value);
std::string FormatShortest(double value);

// The whole text is one number, nothing before or after it.
template <class T>
bool ParseWholeNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseWholeFloat(text, out);
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

}  // namespace platform
