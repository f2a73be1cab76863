#pragma once
// The tone sources of every recipe. Square and saw are band-limited
// (PolyBLEP) so high notes stay clean at 22050 Hz; noise is sample-and-hold
// white noise from a seeded generator, its pitch setting its brightness.
#include <cstdint>
#include <optional>
#include <string_view>

namespace soundbuilder {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// "square", "triangle", "saw", "sine", "noise"; nullopt for anything else.
std::optional<Wave> parseWave(std::string_view text);

class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed);

    // The next sample in [-1, 1] for a tone of `hz` at `sampleRate`. `duty`
    // (0..1, square only) is the share of each period spent high.
    float next(double hz, double duty, double sampleRate);

    // Noise draws this many new levels per period of its pitch.
    static constexpr double kNoiseLevelsPerPeriod = 16.0;

private:
    float nextNoiseLevel();

    Wave wave_;
    double phase_ = 0.0;
    std::uint32_t rng_;
    float noise_ = 0.0f;
};

}  // namespace soundbuilder
