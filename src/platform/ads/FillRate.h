#pragma once
// How often a simulated load finds an ad: always, never, or with a
// probability. Parsed from a command-line value such as "always", "never" or "0.7".
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FillRate {
    enum class Kind { Always, Never, Probability };

    Kind kind = Kind::Always;
    // Kind::Probability only: the chance, 0..1, that one load fills.
    double probability = 1.0;

    static constexpr FillRate always() { return {Kind::Always, 1.0}; }
    static constexpr FillRate never() { return {Kind::Never, 0.0}; }
    // p must lie in 0..1 (SimulatedAds reports and replaces one that does not).
    static constexpr FillRate chance(double p) { return {Kind::Probability, p}; }

    // "always" or "never" (any case), or a decimal number from 0 to 1;
    // surrounding spaces are ignored. On bad text returns none and, when
    // `error` is given, says what was wrong and what is accepted.
    static std::optional<FillRate> parse(std::string_view text, std::string* error = nullptr);

    bool valid() const;
    // The form parse() reads back: "always", "never" or the number.
    std::string toString() const;
    constexpr bool operator==(const FillRate&) const = default;
};

}  // namespace engine
