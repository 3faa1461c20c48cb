/*
 * Converts doubles to and from text through <charconv> where the library announces support, and
 * otherwise through strtod and snprintf, reporting results in the same structs.
 */
#include "engine/base/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}

std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }

#else

// strtod and printf in the "C" locale, which is the only one the program uses.
std::from_chars_result FromChars(const char* first, const char* last, double& out) {
    const char* digits = first;
    if (digits < last && *digits == '-') ++digits;
    // strtod takes hexadecimal, leading spaces and a plus sign, so these are turned away before it
    // sees them.
    bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) || hex)
        return {first, std::errc::invalid_argument};
    // The range need not end in a null character, which strtod needs, so it works on a copy;
    // `stop` maps its end position back to the caller's buffer.
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // `out` keeps its old value on every error path.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    out = value;
    return {stop, std::errc()};
}

std::to_chars_result ToChars(char* first, char* last, double value) {
    char text[32];
    int length = 0;
    // Seventeen significant digits always identify a double, so the loop stops there at the
    // latest. 0.25 fails at one digit and succeeds at two. NaN never equals itself, so it runs
    // through all the precisions and its text is still written.
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    // No terminator is copied; the end of the text is known only from the returned pointer.
    std::memcpy(first, text, static_cast<size_t>(length));
    return {first + length, std::errc()};
}

#endif

}  // namespace engine
