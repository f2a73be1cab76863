// A music loop must be exactly as long as its patterns at its tempo, and loop without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "SongRecipe.h"
#include "SongSynth.h"
#include "support/ParamText.h"

namespace soundbuilder {
namespace {

// Checks song timing by writing small recipes as text, parsing and rendering them, and comparing
// sample counts, note ticks and single samples with values worked out in the tests. The short
// recipes go through one helper that records each parse error as a test failure. Some tests stop
// at the parsed song and look at its order and notes, while others go on to the rendered samples.
// The last group reads the game's own song files from the content folder and resolves their
// includes there. Recipes with no rate or loop line are expected to come out at 22050 Hz and
// looping.
SongRecipe parseOk(const std::string& text) {
    Diagnostics errors;
    // No include reader is passed, so the text has to be complete in itself.
    SongRecipe song = parseSongRecipe(text, "Test.song", nullptr, errors);
    // ADD_FAILURE does not end the test: the caller still gets a song back, and one run shows all
    // the parse errors.
    for (const Diagnostic& d : errors) ADD_FAILURE() << d.toString();
    return song;
}

// Patterns built on this must call their track "lead" to match the instrument.
constexpr const char* kInstrument = "instrument lead\n  wave sine\n  release 0.01\nend\n";

struct LoopCase {
    int rate;
    double tempo;
    int bars;
    long long samples;  // worked out by hand: bars * 4 beats * 60 / tempo * rate, rounded
};
// GoogleTest finds this overload through the argument's namespace and describes a failing case
// with it; otherwise the struct would print as raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.bars << " bars at " << c.tempo << " bpm, " << c.rate << " Hz: " << c.samples << " samples";
}

class LoopLength : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopLength, IsThePatternLengthAtTheTempo) {
    const LoopCase& c = GetParam();
    std::ostringstream text;
    text << "rate " << c.rate << "\ntempo " << c.tempo << "\n"
         << kInstrument << "pattern A\n  bars " << c.bars << "\n  lead c5/4 r/4 e5/2";
    // The first bar is already full (1/4 + 1/4 + 1/2), so each further bar takes one whole rest: 3
    // bars get two of them.
    for (int i = 1; i < c.bars; ++i) text << " r/1";
    text << "\nend\norder A\n";
    SongRecipe song = parseOk(text.str());
    Clip clip = renderSong(song);
    EXPECT_TRUE(clip.loops);
    EXPECT_EQ(static_cast<long long>(clip.samples.size()), c.samples);
}

INSTANTIATE_TEST_SUITE_P(Table, LoopLength,
                         ::testing::Values(LoopCase{22050, 120.0, 2, 88200},    // exactly 4 s
                                           LoopCase{44100, 90.0, 3, 352800},    // exactly 8 s
                                           LoopCase{22050, 132.0, 1, 40091},    // 40090.909...
                                           LoopCase{22050, 150.0, 16, 564480},  // 25.6 s
                                           LoopCase{22050, 97.5, 5, 271385}),   // 12.3077 s
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, and a tempo such as 97.5 has a dot. Names must also be
                             // unique, so a new row has to differ in bars, tempo or rate.
                             const LoopCase& c = info.param;
                             return testsupport::nameOf("Bars" + std::to_string(c.bars) + "_Tempo" +
                                                        testsupport::numberText(c.tempo) + "_Rate" +
                                                        std::to_string(c.rate));
                         });

// The order gives 1 + 1/2 + 1 + 1/2 = 3 bars. The -3 on the last entry shifts its pitch and must
// add no time.
TEST(LoopLength, TheOrderAddsUpItsPatterns) {
    SongRecipe song = parseOk(std::string("tempo 120\n") + kInstrument +
                              "pattern One\n  lead c5/1\nend\n"
                              "pattern Half\n  lead c5/2\nend\n"
                              "order One Half One Half-3\n");
    EXPECT_EQ(song.lengthTicks(), 3 * kTicksPerBar);
    EXPECT_EQ(renderSong(song).samples.size(), 6u * 22050u);  // 3 bars at 120 bpm = 6 s
}

TEST(NoteTiming, NotesStartOnTheirTickWithoutDrift) {
    // One hit at the start of the 16th bar of a long pattern at an awkward tempo.
    SongRecipe song = parseOk(std::string("tempo 133\nloop no\n") +
                              "instrument tick\n  wave square\n  attack 0\n  pitch 1000\nend\n"
                              "pattern A\n  tick r/1 r r r r r r r r r r r r r r x/16\nend\norder A\n");
    Clip clip = renderSong(song);
    // 3600 / 133 * 22050 is 596842.1, so the hit belongs to sample 596842. Adding up bars rounded
    // to 39789 samples each would put it at 596835, 7 samples early.
    long long start = std::llround(15.0 * 4 * 60.0 / 133.0 * 22050);
    std::size_t first = 0;
    while (first < clip.samples.size() && clip.samples[first] == 0.0f) ++first;
    // The envelope rises from silence on the note's own first sample.
    EXPECT_EQ(static_cast<long long>(first), start + 1);
}

TEST(LoopFolding, TailsPastTheEndAreFoldedOntoTheStart) {
    // A note with a long release right at the end of the bar: rendered once as
    // a one-shot (tail hanging out) and once as a loop (tail folded).
    const std::string body = std::string("tempo 120\n") +
                             "instrument pad\n  wave triangle\n  release 0.6\n  gate 1\nend\n"
                             "pattern A\n  pad c4/4 r/4 r/4 g4/4\nend\norder A\n";
    // Only the loop line differs between the two recipes, so any other difference in the samples
    // comes from the folding.
    Clip once = renderSong(parseOk("loop no\n" + body));
    Clip loop = renderSong(parseOk(body));
    const std::size_t n = loop.samples.size();
    ASSERT_EQ(n, 44100u);
    ASSERT_GT(once.samples.size(), n + 10000) << "the release must ring past the loop's end";
    // No peak limiting in play at this level, so the fold is an exact sum.
    ASSERT_LT(once.peak(), kPeakLimit);
    // One added term per sample is enough: the 0.6 s release is 13230 samples, shorter than the
    // loop's 44100, so the tail wraps only once. Where the one-shot has already ended, the tail
    // adds 0. A release longer than the bar would need more terms here.
    for (std::size_t i = 0; i < n; ++i) {
        float expected = once.samples[i] + (i + n < once.samples.size() ? once.samples[i + n] : 0.0f);
        ASSERT_NEAR(loop.samples[i], expected, 1e-6f) << "sample " << i;
    }
    // The first sample carries the tail, so the seam has no jump to silence.
    EXPECT_NE(loop.samples[0], 0.0f);
    EXPECT_NEAR(loop.samples[0], loop.samples[n - 1], 0.05f);
}

// With gate 1 the note holds for its full written length, so the release starts at 2 s. The
// expected 2.25 * 22050 is 49612.5, not a whole number, hence the small tolerance on the length.
TEST(LoopFolding, AOneShotSongEndsWhenItsLastNoteHasDiedAway) {
    SongRecipe song = parseOk(std::string("tempo 120\nloop no\n") +
                              "instrument lead\n  wave sine\n  gate 1\n  release 0.25\nend\n"
                              "pattern A\n  lead c5/1\nend\norder A\n");
    Clip clip = renderSong(song);
    EXPECT_FALSE(clip.loops);
    // 2 s of note and 0.25 s of release.
    EXPECT_NEAR(static_cast<double>(clip.samples.size()), 2.25 * 22050, 2.0);
    EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
}

// Notes keep the pitch they were written with: a4 stays at 69 in the pattern although the song and
// two order entries carry shifts. The pattern is shared by all three entries, so a shift stored in
// its notes would reach every one of them.
TEST(Transpose, SongAndOrderTranspositionsAddUpAndLeaveHitsAlone) {
    SongRecipe song = parseOk(std::string("tempo 120\ntranspose 2\n") +
                              "instrument lead\nend\ninstrument drum\n  wave noise\n  pitch 200\nend\n"
                              "pattern A\n  lead a4/1\n  drum x/1\nend\norder A A+3 A-14\n");
    ASSERT_EQ(song.order.size(), 3u);
    EXPECT_EQ(song.order[1].transpose, 3);
    EXPECT_EQ(song.order[2].transpose, -14);
    const Pattern& a = song.patterns[song.order[0].pattern];
    for (const Track& t : a.tracks) {
        const Instrument& in = song.instruments[t.instrument];
        ASSERT_EQ(t.notes.size(), 1u);
        // Tracks are told apart by instrument name, so the test does not depend on their order.
        if (in.name == "lead") {
            EXPECT_TRUE(t.notes[0].transposes);
            EXPECT_EQ(t.notes[0].midi, 69.0);
        } else {
            EXPECT_FALSE(t.notes[0].transposes);
            // The hit takes its pitch from the instrument: 200 Hz lies about 13.65 semitones under
            // a4 (440 Hz, 69), which gives about 55.35.
            EXPECT_NEAR(t.notes[0].midi, 69.0 + 12.0 * std::log2(200.0 / 440.0), 1e-9);
        }
    }
}

TEST(Notation, LengthsCarryOnAndTiesAndChordsWork) {
    SongRecipe song = parseOk(std::string("tempo 120\n") + kInstrument +
                              "pattern A\n  lead c5/8 d5 e5/16 f5 -/8. g5+b5+d6/4 -\n  lead r/8.\nend\norder A\n");
    const Pattern& p = song.patterns[0];
    // The second "lead" line continues the first one's track: 54 ticks up to the chord, 48 for the
    // chord and 18 for the dotted eighth rest make 120, which is a bar of 96 plus 24.
    ASSERT_EQ(p.lengthTicks, kTicksPerBar + 24);
    const std::vector<Note>& n = p.tracks[0].notes;
    ASSERT_EQ(n.size(), 7u);
    EXPECT_EQ(n[0].lengthTicks, 12);      // c5/8
    EXPECT_EQ(n[1].lengthTicks, 12);      // d5 carries /8
    EXPECT_EQ(n[2].lengthTicks, 6);       // e5/16
    EXPECT_EQ(n[3].lengthTicks, 6 + 18);  // f5 (/16) held by -/8.
    // The chord's three notes share one start, 12 + 12 + 6 + 24 = 54, and the tie after the chord
    // lengthens all of them, not just the last.
    for (int k = 4; k < 7; ++k) {
        EXPECT_EQ(n[k].startTick, 54);
        EXPECT_EQ(n[k].lengthTicks, 48);  // the chord, /4 held by another /4
    }
    EXPECT_EQ(n[4].midi, 79.0);  // g5
    EXPECT_EQ(n[6].midi, 86.0);  // d6
}

// The game's music: real tracks of a sensible length, exactly their bars long.
struct MusicCase {
    const char* name;
    int bars;
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name << ", " << c.bars << " bars"; }

class GameMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(GameMusic, LoopsForItsBarsAtItsTempo) {
    const std::string dir = std::string(VESTRO_SOURCE_CONTENT) + "/sounds/";
    std::ifstream in(dir + GetParam().name + ".song");
    ASSERT_TRUE(in) << GetParam().name;
    std::stringstream text;
    text << in.rdbuf();
    // Returning nullopt keeps a file that cannot be opened apart from one that is merely empty.
    // The lambda holds dir by reference, so it must not outlive this test body.
    IncludeReader include = [&](const std::string& name) -> std::optional<std::string> {
        std::ifstream f(dir + name);
        if (!f) return std::nullopt;
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    };
    Diagnostics errors;
    SongRecipe song = parseSongRecipe(text.str(), std::string(GetParam().name) + ".song", include, errors);
    // The message is evaluated only when the assertion fails, so front() is never called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().toString();
    EXPECT_TRUE(song.loop);
    EXPECT_EQ(song.lengthTicks(), GetParam().bars * kTicksPerBar);
    Clip clip = renderSong(song);
    // For 16 bars this is 3840 / tempo seconds, so the 15 to 32 s limits below admit tempos from
    // 120 to 256.
    double seconds = GetParam().bars * kBeatsPerBar * 60.0 / song.tempo;
    EXPECT_EQ(static_cast<long long>(clip.samples.size()), std::llround(seconds * song.sampleRate));
    EXPECT_GE(clip.seconds(), 15.0);
    EXPECT_LE(clip.seconds(), 32.0);
}

// Each name serves both as the file's stem and as the test's name, so it must be valid as both.
INSTANTIATE_TEST_SUITE_P(Table, GameMusic,
                         ::testing::Values(MusicCase{"BG_Menu", 16}, MusicCase{"BG1", 16}, MusicCase{"BG2", 16},
                                           MusicCase{"BG3", 16}, MusicCase{"BG4", 16}, MusicCase{"BG5", 16},
                                           MusicCase{"BG6", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace soundbuilder
