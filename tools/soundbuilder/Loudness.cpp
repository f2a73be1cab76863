#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace soundbuilder {

std::string_view kindName(ClipKind kind) {
    switch (kind) {
        case ClipKind::Music:
            return "music";
        case ClipKind::Loop:
            return "loop";
        case ClipKind::Effect:
            return "effect";
    }
    return "effect";
}

LoudnessTarget loudnessTarget(ClipKind kind) {
    // Effects lead, the music sits under them, the footsteps just under the
    // music. The ceilings share out full scale (0.33 + 0.20 + 0.45 = 0.98),
    // keeping a little spare for the game's resampling.
    switch (kind) {
        case ClipKind::Music:
            return {-18.0, 0.33};
        case ClipKind::Loop:
            return {-21.0, 0.20};
        case ClipKind::Effect:
            return {-16.0, 0.45};
    }
    return {-16.0, 0.45};
}

double toDb(double linear) {
    return linear > 0.0 ? 20.0 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

double loudestWindowRms(const Clip& clip) {
    const std::size_t size = clip.samples.size();
    const auto window = static_cast<std::size_t>(std::max(1L, std::lround(clip.sampleRate * kLoudnessWindowSeconds)));
    if (size == 0) return 0.0;
    // A loop is heard over and over, so its windows run on over the seam.
    const std::size_t span = clip.loops ? size + std::min(window, size) : size;
    std::vector<double> energy(span + 1, 0.0);
    for (std::size_t i = 0; i < span; ++i) {
        double s = clip.samples[i % size];
        energy[i + 1] = energy[i] + s * s;
    }
    if (span <= window) {
        // A loop shorter than the window fills it with repeats; a one-shot
        // leaves the rest silent.
        double mean =
            clip.loops ? energy[span] / static_cast<double>(span) : energy[span] / static_cast<double>(window);
        return std::sqrt(mean);
    }
    double loudest = 0.0;
    for (std::size_t i = 0; i + window <= span; ++i) loudest = std::max(loudest, energy[i + window] - energy[i]);
    return std::sqrt(loudest / static_cast<double>(window));
}

Levelling levelClip(Clip& clip, ClipKind kind, double trimDb) {
    const LoudnessTarget target = loudnessTarget(kind);
    Levelling out;
    out.targetDb = target.loudnessDb + std::min(trimDb, 0.0);
    const double loudness = loudestWindowRms(clip);
    const double peak = clip.peak();
    if (!(toDb(loudness) > kSilenceDb) || peak <= 0.0) {
        out.silent = true;
        out.loudnessDb = toDb(loudness);
        out.peak = peak;
        return out;
    }
    out.gain = std::pow(10.0, out.targetDb / 20.0) / loudness;
    if (peak * out.gain > target.peakCeiling) {
        out.gain = target.peakCeiling / peak;
        out.heldByCeiling = true;
    }
    for (float& s : clip.samples) s = static_cast<float>(s * out.gain);
    out.loudnessDb = toDb(loudestWindowRms(clip));
    out.peak = clip.peak();
    return out;
}

}  // namespace soundbuilder
