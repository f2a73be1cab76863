#pragma once
// A synthesised clip: mono float samples in [-1, 1] at a sample rate.
#include <vector>

namespace soundbuilder {

struct Clip {
    int sampleRate = 44100;
    bool loops = false;  // seamless: the last sample runs on into the first
    std::vector<float> samples;

    double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
    float peak() const;
};

// Mixes louder than this are scaled down to it, so that no clip clips.
inline constexpr float kPeakLimit = 0.95f;

// Scales the clip down to kPeakLimit if its peak is above it; returns the
// factor applied (1 when the clip was left alone).
float limitPeak(Clip& clip);

}  // namespace soundbuilder
