#pragma once
// A short sound effect: one voice with an envelope, a pitch path and optional
// filters, in the manner of the classic 8-bit effect generators. Units are
// seconds, Hz and semitones; the defaults below are what a recipe gets for a
// key it leaves out.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"
#include "Oscillator.h"

namespace soundbuilder {

struct EffectRecipe {
    int sampleRate = 44100;  // 22050 or 44100
    double volume = 0.5;     // 0..1, the level at full envelope (before levelling)
    double levelDb = 0.0;    // dB under its kind's loudness the clip ships at (0 or less)
    Wave wave = Wave::Square;
    double duty = 0.5;         // square: share of the period spent high
    double dutySlide = 0.0;    // change of duty per second
    double attack = 0.0;       // seconds from silence to full
    double sustain = 0.1;      // seconds held at full
    double punch = 0.0;        // 0..1: extra level at the start of the sustain, fading over it
    double decay = 0.2;        // seconds from full to silence
    double pitchHz = 440.0;    // start pitch
    double slide = 0.0;        // semitones per second (negative falls)
    double slideAccel = 0.0;   // semitones per second, per second
    double pitchMinHz = 20.0;  // the pitch path is held inside [min, max]
    double pitchMaxHz = 20000.0;
    double vibratoDepth = 0.0;     // semitones
    double vibratoSpeed = 6.0;     // Hz
    double arpeggioStep = 0.0;     // seconds per step; 0: no arpeggio
    std::vector<double> arpeggio;  // semitone offsets, one per step; the last one holds
    double repeat = 0.0;           // seconds; restarts pitch, duty and arpeggio this often
    std::optional<double> lowPassHz;
    double lowPassSlide = 0.0;  // octaves per second
    std::optional<double> highPassHz;
    std::uint32_t seed = 1;  // noise generator seed

    double lengthSeconds() const { return attack + sustain + decay; }
};

// Parses an effect recipe. Every problem is appended to `errors` with
// `fileName` and its line and key; the result is meaningful only when none
// was added.
EffectRecipe parseEffectRecipe(std::string_view text, const std::string& fileName, Diagnostics& errors);

}  // namespace soundbuilder
