#pragma once
// Note names as designers write them: a letter a-g (either case), an optional
// '#' (sharp) or 'b' (flat), and an octave 0-8. "C4" is middle C, "A4" 440 Hz.
#include <optional>
#include <string_view>

namespace soundbuilder {

// MIDI number of a note name ("C4" = 60), nullopt if the text is not one.
std::optional<int> parseNoteName(std::string_view text);

// Frequency in Hz of a (possibly fractional) MIDI number, equal temperament.
double midiToHz(double midi);

// A pitch given either as a note name or as a frequency in Hz; nullopt if
// the text is neither, or the frequency lies outside 10-20000 Hz.
std::optional<double> parsePitchHz(std::string_view text);

}  // namespace soundbuilder
