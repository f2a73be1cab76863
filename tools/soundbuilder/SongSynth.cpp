/*
 * Builds a song by walking its play order and adding each note's samples onto one shared buffer.
 * renderSong works out a note's start, held time and pitch, and addNote then runs a fresh
 * oscillator through pitch bend, filters and envelope. A looping song keeps its buffer length,
 * while a one-shot grows it to fit the tails. Peaks are limited last, because only the finished
 * sum shows how loud overlapping notes get.
 */
#include "SongSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "NoteName.h"
#include "OnePoleFilter.h"

namespace soundbuilder {

namespace {

// Floors under the envelope times: a note that starts or stops in zero time clicks.
constexpr double kMinAttack = 0.002;
constexpr double kMinRelease = 0.004;
constexpr double kVibratoFadeIn = 0.15;

// Scrambles the song seed with the note's number, so neighbouring notes get very different seeds
// but a rerun gets the same ones. Unsigned overflow just wraps.
std::uint32_t noteSeed(std::uint32_t songSeed, std::uint32_t noteNumber) {
    std::uint32_t h = songSeed * 0x9E3779B9u + noteNumber * 0x85EBCA6Bu + 0x68E31DA4u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return h;
}

// Envelope level `t` seconds into a held note: up to 1, down to the sustain level, then flat. With
// attack 0.01, decay 0.1 and sustain 0.5, t = 0.06 is halfway through the decay and gives 0.75.
double heldLevel(const Instrument& in, double t) {
    double attack = std::max(in.attack, kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    if (in.decay > 0.0 && t < in.decay) return 1.0 - (1.0 - in.sustainLevel) * (t / in.decay);
    return in.sustainLevel;
}

// Adds one note into `mix` from sample `start`; `wrap` folds what passes
// the end back to the start instead of growing the mix.
void addNote(std::vector<float>& mix, bool wrap, long long start, const Instrument& in, double midi, double heldSeconds,
             double rate, double gain, std::uint32_t seed) {
    double release = std::max(in.release, kMinRelease);
    auto count = static_cast<long long>(std::ceil((heldSeconds + release) * rate));
    if (!wrap && static_cast<long long>(mix.size()) < start + count)
        mix.resize(static_cast<std::size_t>(start + count));
    // Read only after the resize above, so it covers the whole note.
    const auto size = static_cast<long long>(mix.size());

    Oscillator osc(in.wave, seed);
    OnePoleFilter low1, low2, high;
    const double baseHz = midiToHz(midi);
    const bool steady = in.slide == 0.0 && in.vibratoDepth == 0.0;
    // The release starts from the level really reached: a note held 0.05 s with a 0.1 s attack
    // fades from 0.5, not from the sustain level, so there is no jump.
    const double releaseFrom = heldLevel(in, heldSeconds);
    for (long long i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double level;
        if (t < heldSeconds) {
            level = heldLevel(in, t);
        } else {
            double x = std::clamp(1.0 - (t - heldSeconds) / release, 0.0, 1.0);
            level = releaseFrom * x * x;
        }
        double hz = baseHz;
        if (!steady) {
            double semis = in.slide * t;
            if (in.vibratoDepth > 0.0 && t > in.vibratoDelay) {
                // The depth grows from zero at the delay, so the pitch does not jump wherever the
                // sine happens to be.
                double fade = std::min((t - in.vibratoDelay) / kVibratoFadeIn, 1.0);
                semis += fade * in.vibratoDepth * std::sin(2.0 * std::numbers::pi * in.vibratoSpeed * t);
            }
            hz = std::clamp(baseHz * std::exp2(semis / 12.0), 10.0, 20000.0);
        }
        float s = osc.next(hz, in.duty, rate);
        if (in.lowPassHz) s = low2.lowPass(low1.lowPass(s, *in.lowPassHz, rate), *in.lowPassHz, rate);
        if (in.highPassHz) s = high.highPass(s, *in.highPassHz, rate);
        long long at = start + i;
        // With 1000 samples, position 1150 lands on 150; a very long tail goes round more than
        // once. Needs a size above zero, which renderSong's early return ensures.
        if (wrap) at %= size;
        mix[static_cast<std::size_t>(at)] += static_cast<float>(s * level * gain);
    }
}

}  // namespace

Clip renderSong(const SongRecipe& song) {
    Clip clip;
    clip.sampleRate = song.sampleRate;
    clip.loops = song.loop;
    const double rate = song.sampleRate;
    const long long length = song.lengthSamples();
    clip.samples.assign(static_cast<std::size_t>(length), 0.0f);
    if (length == 0) return clip;

    long long patternStart = 0;
    std::uint32_t noteNumber = 0;
    for (const OrderStep& step : song.order) {
        const Pattern& pattern = song.patterns[step.pattern];
        const int shift = song.transpose + step.transpose;
        for (const Track& track : pattern.tracks) {
            const Instrument& in = song.instruments[track.instrument];
            for (const Note& note : track.notes) {
                long long tick = patternStart + note.startTick;
                // Taken from the absolute tick rather than by adding up note lengths, so rounding
                // does not build up along the song.
                long long start = song.sampleAtTick(tick);
                double held = note.lengthTicks * song.secondsPerTick() * in.gate;
                double midi = note.midi + (note.transposes ? shift : 0);
                // The number runs on through the whole song, so a pattern played twice gets new
                // seeds the second time.
                addNote(clip.samples, song.loop, start, in, midi, held, rate, in.volume * song.volume,
                        noteSeed(song.seed, noteNumber++));
            }
        }
        patternStart += pattern.lengthTicks;
    }
    limitPeak(clip);
    return clip;
}

}  // namespace soundbuilder
