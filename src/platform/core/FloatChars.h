#pragma once
// Locale-independent floating-point text, as std::from_chars and
// std::to_chars give it. An older standard library (libc++ 13, the browser
// build's) has those for integers only; there these are an equivalent built
// on strtod and snprintf under the "C" locale the engine runs in: the same
// grammar for what is read (no leading '+' or space, no hex; "inf" and "nan"
// are not read) and the shortest text that reads back to the same value.
#include <charconv>

namespace engine {

std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);

// The equivalent, built everywhere so that tests hold it to std's results.
namespace portable {
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
}  // namespace portable

}  // namespace engine
