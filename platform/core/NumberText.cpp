/*
 * Reads and writes floating-point numbers through from_chars and to_chars where the library has
 * them, and otherwise through strtod and snprintf held to the same rules. Parsing accepts a text
 * only if the number fills it; formatting looks for the shortest text that reads back as the same
 * value.
 */
#include "platform/core/NumberText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

#if !defined(__cpp_lib_to_chars)
// from_chars takes no leading space or plus sign, and no hex without asking.
bool PlainDecimal(std::string_view text) {
    if (text.empty()) return false;
    const char first = text[0];
    if (first == '+' || std::isspace(static_cast<unsigned char>(first))) return false;
    const std::string_view digits = first == '-' ? text.substr(1) : text;
    // strtod would read "0x10" as 16, where from_chars stops after the 0.
    return !(digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}
#endif

template <class T>
bool ParseFloat(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars)
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // A number followed by anything else, such as "1.5a", stops short of `end` and is refused.
    return ec == std::errc() && ptr == end;
#else
    if (!PlainDecimal(text)) return false;
    // strtod needs a terminating null, which a string_view doesn't promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success.
    errno = 0;
    const T value = std::is_same_v<T, float> ? std::strtof(copy.c_str(), &end)
                                             : std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
#endif
}

}  // namespace

bool ParseWholeFloat(std::string_view text, double& out) {
    return ParseFloat(text, out);
}
bool ParseWholeFloat(std::string_view text, float& out) {
    return ParseFloat(text, out);
}

namespace {

template <class T>
std::string Shortest(T value) {
    char buffer[48];
#if defined(__cpp_lib_to_chars)
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // The fewest digits that read back as the same number.
    const int most = std::is_same_v<T, float> ? 9 : 17;
    // 0.25 gives "0.2" with one digit, which reads back differently, then "0.25" with two, which
    // matches. 9 digits for a float and 17 for a double are enough for any finite value.
    for (int digits = 1; digits <= most; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? std::strtof(buffer, nullptr)
                                                : static_cast<T>(std::strtod(buffer, nullptr));
        // NaN doesn't equal itself, so without its own test it would run through every digit
        // count.
        if (back == value || std::isnan(value)) break;
    }
    return buffer;
#endif
}

}  // namespace

std::string FormatShortest(float value) {
    return Shortest(value);
}
std::string FormatShortest(double value) {
    return Shortest(value);
}

}  // namespace platform
