/*
 * Turns the text form of a fill rate into a FillRate, checks one, and writes it back as text.
 * parse() trims the text, tries the two words, then a number; valid() applies the same 0 to 1
 * range to a rate built by hand.
 */
#include "platform/ads/FillRate.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
std::string_view trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Folds A to Z in `a` only, so `b` must already be lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}
}  // namespace

std::optional<FillRate> FillRate::parse(std::string_view text, std::string* error) {
    std::string_view t = trim(text);
    if (equalsIgnoringCase(t, "always")) return always();
    if (equalsIgnoringCase(t, "never")) return never();

    // from_chars: locale-independent, and it reads the whole token or tells us.
    double p = 0.0;
    const char* end = t.data() + t.size();
    // `ptr == end` rejects trailing text: "0.7x" stops at the x and fails, though 0.7 was read.
    // The isfinite test keeps out "nan" and "inf".
    auto [ptr, ec] = floatFromChars(t.data(), end, p);
    if (!t.empty() && ec == std::errc() && ptr == end && std::isfinite(p) && p >= 0.0 && p <= 1.0)
        return chance(p == 0.0 ? 0.0 : p);  // folds -0 into 0

    if (error)
        *error = Log::join("ad fill rate '", text,
                           "' is not valid: expected 'always', 'never' or a probability from 0 to 1 such as 0.7");
    return std::nullopt;
}

bool FillRate::valid() const {
    switch (kind) {
        case Kind::Always:
        case Kind::Never:
            return true;
        case Kind::Probability:
            return std::isfinite(probability) && probability >= 0.0 && probability <= 1.0;
    }
    // Reached only when `kind` holds a value outside the enum.
    return false;
}

std::string FillRate::toString() const {
    switch (kind) {
        case Kind::Always:
            return "always";
        case Kind::Never:
            return "never";
        case Kind::Probability:
            break;
    }
    std::ostringstream out;
    // 17 significant digits bring back the same double: 0.7 prints as 0.69999999999999996, which
    // parses to 0.7 again.
    out.precision(17);
    out << probability;
    return out.str();
}

}  // namespace engine
