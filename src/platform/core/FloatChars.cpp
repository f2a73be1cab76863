/*
 * Turns float and double values into text and back, through the standard functions or the portable
 * ones as the compile-time test decides. The portable reader measures the number's prefix, then
 * hands just that much to the C library. The portable writer tries one precision after another and
 * reads each text back through the same parser, so both directions depend on one grammar.
 */
#include "platform/core/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

#if defined(__cpp_lib_to_chars)
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return portable::floatFromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return portable::floatFromChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
    return portable::floatToChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, double value) {
    return portable::floatToChars(first, last, value);
}
#endif

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix that from_chars' general format reads:
// -?digits[.digits][e[+-]digits], with a digit before or after the point.
std::size_t numberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* fraction = ++p;
        while (p != last && isDigit(*p)) ++p;
        any = any || p != fraction;
    }
    if (!any) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        // The exponent is scanned with its own pointer and taken only if it has a digit: for
        // "12.5e+x" p stays after the 5 and the length is 4.
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        const char* exponent = e;
        while (e != last && isDigit(*e)) ++e;
        if (e != exponent) p = e;
    }
    return static_cast<std::size_t>(p - first);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    std::size_t n = numberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    // The C functions need a terminator, which the caller's range may lack. Cutting at n also
    // keeps them within the grammar: "0x1A" has n = 1 and reads as 0.
    std::string text(first, n);
    // strtof and strtod set errno on a range error but do not clear it, so an old ERANGE would
    // pass for this call's.
    errno = 0;
    char* end = nullptr;
    T v;
    // strtof rounds once to float; going through double could round twice and miss the nearest
    // float.
    if constexpr (std::is_same_v<T, float>)
        v = std::strtof(text.c_str(), &end);
    else
        v = std::strtod(text.c_str(), &end);
    // ERANGE on a subnormal result is no error: only overflow and underflow to 0 are.
    if (errno == ERANGE &&
        (v == T(0) || v == std::numeric_limits<T>::infinity() || v == -std::numeric_limits<T>::infinity()))
        return {first + n, std::errc::result_out_of_range};
    // Reached only on success, so a failed read leaves the caller's value as it was.
    value = v;
    return {first + n, std::errc()};
}

template <class T>
std::to_chars_result format(char* first, char* last, T value) {
    // The shortest of the texts that read back exactly, fixed or exponent.
    char best[64] = {};
    int bestLength = 0;
    // The loop goes on after the first exact text, since more digits can be shorter: 100 gives
    // "1e+02" at one and two digits but "100" at three.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        char text[64];
        int n = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        T back;
        if (n <= 0 || !(parse(text, text + n, back).ec == std::errc()) || !(back == value)) continue;
        if (bestLength == 0 || n < bestLength) {
            std::memcpy(best, text, static_cast<std::size_t>(n));
            bestLength = n;
        }
    }
    // Infinity and NaN end up here, as parse refuses their names; they are printed without the
    // read-back test.
    if (bestLength == 0)
        bestLength =
            std::snprintf(best, sizeof best, "%.*g", std::numeric_limits<T>::max_digits10, static_cast<double>(value));
    // Tested before copying, so a short buffer is left untouched. No terminator is written; the
    // end is the returned pointer.
    if (last - first < bestLength) return {last, std::errc::value_too_large};
    std::memcpy(first, best, static_cast<std::size_t>(bestLength));
    return {first + bestLength, std::errc()};
}
}  // namespace

namespace portable {
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) { return format(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return format(first, last, value); }
}  // namespace portable

}  // namespace engine
