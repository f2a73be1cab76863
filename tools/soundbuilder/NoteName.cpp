/*
 * Reads a pitch as a note name first and as a plain frequency otherwise, giving Hz either way.
 */
#include "NoteName.h"

#include <cmath>

#include "RecipeText.h"

namespace soundbuilder {

std::optional<int> parseNoteName(std::string_view text) {
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = text[0];
    if (letter >= 'A' && letter <= 'G') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int semitone = kSemitoneOfLetter[letter - 'a'];
    std::size_t i = 1;
    if (text.size() == 3) {
        if (text[1] == '#') {
            semitone += 1;
        } else if (text[1] == 'b') {
            semitone -= 1;
        } else {
            return std::nullopt;
        }
        i = 2;
    }
    char octave = text[i];
    if (octave < '0' || octave > '8') return std::nullopt;
    // Octave 4 starts at (4 + 1) * 12 = 60, so "Bb3" is 48 + 11 - 1 = 58. "Cb4" gives 59, a
    // semitone below C4, without changing octave digit.
    return (octave - '0' + 1) * 12 + semitone;
}

// Twelve semitones double the frequency, counted from 69.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::optional<double> parsePitchHz(std::string_view text) {
    if (std::optional<int> note = parseNoteName(text)) return midiToHz(*note);
    std::optional<double> hz = parseNumber(text);
    if (!hz || *hz < 10.0 || *hz > 20000.0) return std::nullopt;
    return hz;
}

}  // namespace soundbuilder
