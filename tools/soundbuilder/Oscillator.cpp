#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundbuilder {

namespace {

// Smooths the jump of a naive waveform where the phase wraps through `t`.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

std::optional<Wave> parseWave(std::string_view text) {
    if (text == "square") return Wave::Square;
    if (text == "triangle") return Wave::Triangle;
    if (text == "saw") return Wave::Saw;
    if (text == "sine") return Wave::Sine;
    if (text == "noise") return Wave::Noise;
    return std::nullopt;
}

Oscillator::Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), rng_(seed == 0 ? 0x9E3779B9u : seed) {
    noise_ = nextNoiseLevel();
}

float Oscillator::nextNoiseLevel() {
    // xorshift32: the same sequence on every platform, unlike std distributions.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(static_cast<double>(rng_) / 2147483647.5 - 1.0);
}

float Oscillator::next(double hz, double duty, double sampleRate) {
    double dt = std::clamp(hz / sampleRate, 0.0, 0.5);
    double out = 0.0;
    switch (wave_) {
        case Wave::Square: {
            duty = std::clamp(duty, 0.01, 0.99);
            out = phase_ < duty ? 1.0 : -1.0;
            out += polyBlep(phase_, dt);
            out -= polyBlep(std::fmod(phase_ - duty + 1.0, 1.0), dt);
            // Keeps narrow duties centred, so they do not push the mix off zero.
            out -= 2.0 * duty - 1.0;
            break;
        }
        case Wave::Saw: {
            double shifted = std::fmod(phase_ + 0.5, 1.0);  // starts at zero, not at a jump
            out = 2.0 * shifted - 1.0 - polyBlep(shifted, dt);
            break;
        }
        case Wave::Triangle:
            // Starts at zero and rises, like the sine, so notes begin without a step.
            if (phase_ < 0.25) {
                out = 4.0 * phase_;
            } else if (phase_ < 0.75) {
                out = 2.0 - 4.0 * phase_;
            } else {
                out = 4.0 * phase_ - 4.0;
            }
            break;
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Noise: {
            double levels = std::min(hz * kNoiseLevelsPerPeriod / sampleRate, 1.0);
            phase_ += levels;
            if (phase_ >= 1.0) {
                phase_ -= std::floor(phase_);
                noise_ = nextNoiseLevel();
            }
            return noise_;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(out);
}

}  // namespace soundbuilder
