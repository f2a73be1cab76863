/*
 * Renders an effect sample by sample: the pitch path drives the oscillator, whose output passes
 * through the optional filters and is then scaled by envelope and volume. Oscillator and filters
 * carry state from one sample to the next, so samples must be made in order.
 */
#include "EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "OnePoleFilter.h"

namespace soundbuilder {

namespace {

// Even an attack of 0 fades in over this long, so the clip does not start with a click.
constexpr double kMinAttack = 0.001;

double envelopeAt(const EffectRecipe& r, double t) {
    double attack = std::max(r.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    // Punch fades linearly: 0.5 starts the sustain at 1.5 times full level and ends it at 1.0.
    if (t < r.sustain) return 1.0 + r.punch * (1.0 - t / r.sustain);
    t -= r.sustain;
    if (r.decay <= 0.0) return 0.0;
    double x = std::clamp(1.0 - t / r.decay, 0.0, 1.0);
    return x * x;  // a curved fade sounds like a natural die-away; a straight one sounds cut
}

double arpeggioOffset(const EffectRecipe& r, double t) {
    if (r.arpeggio.empty() || r.arpeggioStep <= 0.0) return 0.0;
    auto step = static_cast<std::size_t>(t / r.arpeggioStep);
    return r.arpeggio[std::min(step, r.arpeggio.size() - 1)];
}

}  // namespace

Clip renderEffect(const EffectRecipe& r) {
    Clip clip;
    clip.sampleRate = r.sampleRate;
    const double rate = r.sampleRate;
    const auto count = static_cast<std::size_t>(std::ceil(r.lengthSeconds() * rate));
    clip.samples.resize(count);

    Oscillator osc(r.wave, r.seed);
    OnePoleFilter low1, low2, high;
    for (std::size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        // `tp` starts over at every repeat, while vibrato, filter slide and envelope follow `t`
        // and run on through the clip.
        double tp = r.repeat > 0.0 ? std::fmod(t, r.repeat) : t;
        // The half comes from integrating a steadily changing slide: an acceleration of 100 moves
        // the pitch 50 semitones in the first second.
        double semis = r.slide * tp + 0.5 * r.slideAccel * tp * tp + arpeggioOffset(r, tp);
        if (r.vibratoDepth > 0.0) semis += r.vibratoDepth * std::sin(2.0 * std::numbers::pi * r.vibratoSpeed * t);
        double hz = std::clamp(r.pitchHz * std::pow(2.0, semis / 12.0), r.pitchMinHz, r.pitchMaxHz);
        double duty = r.duty + r.dutySlide * tp;

        double s = osc.next(hz, duty, rate);
        if (r.lowPassHz) {
            double fc = *r.lowPassHz * std::pow(2.0, r.lowPassSlide * t);
            // Two passes in series double the slope to 12 dB per octave; each needs its own filter
            // state.
            s = low2.lowPass(low1.lowPass(static_cast<float>(s), fc, rate), fc, rate);
        }
        if (r.highPassHz) s = high.highPass(static_cast<float>(s), *r.highPassHz, rate);
        clip.samples[i] = static_cast<float>(s * envelopeAt(r, t) * r.volume);
    }
    limitPeak(clip);
    return clip;
}

}  // namespace soundbuilder
