#pragma once
// A sequenced piece: instruments, patterns of notes, and an order of
// patterns, played at a tempo. Used for the looping music tracks, for the
// footstep loop and for short jingles (`loop no`).
//
// Time is counted in ticks: 24 to a beat (a quarter note), 4 beats to a bar,
// so a whole note is 96 ticks and every length down to 1/32, triplets
// included, is a whole number of ticks.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"
#include "Oscillator.h"

namespace soundbuilder {

inline constexpr int kTicksPerBeat = 24;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kTicksPerBar = kTicksPerBeat * kBeatsPerBar;

struct Instrument {
    std::string name;
    Wave wave = Wave::Square;
    double duty = 0.5;
    double volume = 0.5;
    double attack = 0.005;      // seconds
    double decay = 0.1;         // seconds from full down to the sustain level
    double sustainLevel = 0.7;  // 0..1
    double release = 0.05;      // seconds to silence once the note lets go
    double gate = 0.9;          // share of the written length the note is held
    double vibratoDepth = 0.0;  // semitones
    double vibratoSpeed = 5.5;  // Hz
    double vibratoDelay = 0.0;  // seconds into the note before vibrato fades in
    double slide = 0.0;         // semitones per second from the note's start (drums)
    std::optional<double> lowPassHz;
    std::optional<double> highPassHz;
    std::optional<double> hitMidi;  // what an `x` plays; never transposed
};

struct Note {
    int startTick = 0;  // from the start of its pattern
    int lengthTicks = 0;
    double midi = 60.0;
    bool transposes = true;  // false for `x` hits
};

struct Track {
    std::size_t instrument = 0;  // index into SongRecipe::instruments
    std::vector<Note> notes;
};

struct Pattern {
    std::string name;
    int lengthTicks = 0;
    std::vector<Track> tracks;
};

struct OrderStep {
    std::size_t pattern = 0;  // index into SongRecipe::patterns
    int transpose = 0;        // semitones, on top of the song's
};

struct SongRecipe {
    int sampleRate = 22050;
    double tempo = 120.0;  // beats per minute
    double volume = 1.0;   // master level (before levelling)
    double levelDb = 0.0;  // dB under its kind's loudness the clip ships at (0 or less)
    bool loop = true;      // a seamless loop exactly as long as the order
    int transpose = 0;     // semitones for every note (not hits)
    std::uint32_t seed = 1;
    std::vector<Instrument> instruments;
    std::vector<Pattern> patterns;
    std::vector<OrderStep> order;

    long long lengthTicks() const;
    double secondsPerTick() const { return 60.0 / (tempo * kTicksPerBeat); }
    // Sample index at which a tick starts: rounded from the exact time, so
    // that notes never drift however long the song.
    long long sampleAtTick(long long tick) const;
    // The loop length in samples (for `loop no`, where the notes end; tails run on).
    long long lengthSamples() const { return sampleAtTick(lengthTicks()); }
};

// Gives the text of an included file by its name, or nullopt if there is none.
using IncludeReader = std::function<std::optional<std::string>(const std::string& name)>;

// Parses a song recipe, appending every problem to `errors` with the file
// (the song's or the included one's), line and key. The result is
// meaningful only when none was added.
SongRecipe parseSongRecipe(std::string_view text, const std::string& fileName, const IncludeReader& include,
                           Diagnostics& errors);

}  // namespace soundbuilder
