// Effects: the envelope sets the length, the pitch path is heard, and the noise is seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "EffectRecipe.h"
#include "EffectSynth.h"

namespace soundbuilder {
namespace {

// Each diagnostic becomes a non-fatal failure, so the recipe still comes back and the test runs on
// after a parse error.
EffectRecipe parseOk(const std::string& text, const std::string& name = "Test.sfx") {
    Diagnostics errors;
    EffectRecipe r = parseEffectRecipe(text, name, errors);
    for (const Diagnostic& d : errors) ADD_FAILURE() << d.toString();
    return r;
}

// Reads a recipe from the source content folder. A missing file fails the test here, then parses
// as empty text.
EffectRecipe gameRecipe(const std::string& name) {
    std::ifstream in(std::string(VESTRO_SOURCE_CONTENT) + "/sounds/" + name + ".sfx");
    EXPECT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    return parseOk(text.str(), name + ".sfx");
}

// Sign changes per second over [from, to) of the clip, skipping exact zeros.
double crossingRate(const Clip& clip, double from, double to) {
    // The bounds are fractions of the clip, not seconds: in a 1.1 s clip at 44100 Hz, 0.9 is
    // sample 43659, or 0.99 s.
    auto a = static_cast<std::size_t>(from * clip.samples.size());
    auto b = static_cast<std::size_t>(to * clip.samples.size());
    int crossings = 0;
    float last = 0.0f;
    for (std::size_t i = a; i < b; ++i) {
        float s = clip.samples[i];
        if (s == 0.0f) continue;
        // The first non-zero sample has nothing to compare with, so it is not counted. As zeros
        // leave `last` alone, a wave passing through an exact zero still counts once.
        if (last != 0.0f && (s > 0.0f) != (last > 0.0f)) ++crossings;
        last = s;
    }
    // The divisor is the window's length in seconds; an empty window would give 0/0, not a rate.
    return crossings / (static_cast<double>(b - a) / clip.sampleRate);
}

TEST(EffectPitch, JumpRises) {
    Clip jump = renderEffect(gameRecipe("Jump"));
    double first = crossingRate(jump, 0.0, 0.25);
    double last = crossingRate(jump, 0.75, 1.0);
    // A ratio of 1.3 is about 4.5 semitones, so a small wobble in the count cannot pass as a rise.
    EXPECT_GT(last, first * 1.3) << "first quarter " << first << "/s, last quarter " << last << "/s";
}

TEST(EffectPitch, TheMeasureSeesAFallToo) {
    // Guards the measure itself: the shot "pew" falls, so the same check must fail for it.
    Clip shot = renderEffect(gameRecipe("Laught"));
    EXPECT_LT(crossingRate(shot, 0.75, 1.0), crossingRate(shot, 0.0, 0.25));
}

TEST(EffectPitch, ASteadyToneHasItsPitch) {
    Clip tone = renderEffect(parseOk("wave sine\npitch A4\nsustain 1\ndecay 0\n"));
    EXPECT_NEAR(crossingRate(tone, 0.1, 0.9), 880.0, 5.0);  // two crossings a period
}

TEST(EffectPitch, SlideIsInSemitonesPerSecond) {
    // 12 semitones a second from 220 Hz: one octave up after one second.
    Clip tone = renderEffect(parseOk("wave sine\npitch 220\nslide 12\nsustain 1.1\ndecay 0\n"));
    double atStart = crossingRate(tone, 0.0, 0.05) / 2;
    double atOne = crossingRate(tone, 0.9, 0.95) / 2;  // around 1.0 s to 1.05 s
    // Each window's middle: 0.0275 s and 1.0175 s; a window counts to about ±9 Hz.
    EXPECT_NEAR(atStart, 220.0 * std::exp2(0.0275), 12.0);
    // At 12 semitones a second the exponent is simply the time in seconds: 220 * 2^1.0175 is about
    // 445 Hz.
    EXPECT_NEAR(atOne, 220.0 * std::exp2(1.0175), 12.0);
}

TEST(EffectPitch, ArpeggioStepsThroughItsOffsets) {
    Clip tone = renderEffect(parseOk("wave sine\npitch 440\narpeggio 0.25 0 12\nsustain 0.5\ndecay 0\n"));
    // The first arpeggio value is the step time, the rest are semitone offsets. In a 0.5 s clip
    // the windows cover 0.025-0.225 s and 0.275-0.475 s, clear of the step at 0.25 s.
    EXPECT_NEAR(crossingRate(tone, 0.05, 0.45) / 2, 440.0, 10.0);
    EXPECT_NEAR(crossingRate(tone, 0.55, 0.95) / 2, 880.0, 15.0);
}

TEST(EffectEnvelope, LengthIsAttackSustainAndDecay) {
    Clip clip = renderEffect(parseOk("rate 22050\nattack 0.05\nsustain 0.1\ndecay 0.25\n"));
    EXPECT_EQ(clip.sampleRate, 22050);
    // 0.05 + 0.1 + 0.25 s at 22050 samples a second.
    EXPECT_EQ(clip.samples.size(), 8820u);  // 0.4 s
    EXPECT_FALSE(clip.loops);
    EXPECT_EQ(clip.samples.front(), 0.0f);  // starts from silence: no click
    EXPECT_LT(std::fabs(clip.samples.back()), 1e-3f);
}

TEST(EffectEnvelope, VolumeScalesAndLoudMixesAreLimitedNotClipped) {
    Clip quiet = renderEffect(parseOk("wave square\nvolume 0.2\n"));
    EXPECT_NEAR(quiet.peak(), 0.2f, 0.02f);
    Clip loud = renderEffect(parseOk("wave square\nduty 0.1\nvolume 1\npunch 1\n"));
    EXPECT_LE(loud.peak(), kPeakLimit + 1e-6f);
    // With the line above, this pins the peak just under the limit, so turning the mix down too
    // far fails too.
    EXPECT_GT(loud.peak(), kPeakLimit - 1e-3f);
}

TEST(EffectNoise, IsSeededSoTheSameSeedGivesTheSameSound) {
    Clip a = renderEffect(parseOk("wave noise\npitch 2000\nseed 5\n"));
    Clip b = renderEffect(parseOk("wave noise\npitch 2000\nseed 5\n"));
    Clip c = renderEffect(parseOk("wave noise\npitch 2000\nseed 6\n"));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    // Near-silent clips could also pass the two comparisons, so the noise must be audible.
    EXPECT_GT(a.peak(), 0.1f);
}

TEST(EffectFilter, LowPassDarkensANoiseBurst) {
    Clip open = renderEffect(parseOk("wave noise\npitch 5000\nseed 3\n"));
    Clip dark = renderEffect(parseOk("wave noise\npitch 5000\nseed 3\nlowpass 500\n"));
    // Seed and pitch match, so the filter alone accounts for the lower crossing rate.
    EXPECT_LT(crossingRate(dark, 0.1, 0.5), crossingRate(open, 0.1, 0.5) / 3);
}

TEST(EffectParse, KeysAndDefaults) {
    EffectRecipe r = parseOk("# comment\nwave saw   # trailing comment\nslide +12\npitch c#5\narpeggio 0.1 0 -5 7\n");
    EXPECT_EQ(r.wave, Wave::Saw);
    EXPECT_EQ(r.slide, 12.0);
    // C#5 lies four semitones above A4: 440 * 2^(4/12) = 554.365 Hz.
    EXPECT_NEAR(r.pitchHz, 554.365, 0.01);
    EXPECT_EQ(r.arpeggio, (std::vector<double>{0, -5, 7}));
    // The recipe sets neither rate nor volume, so these two are the defaults.
    EXPECT_EQ(r.sampleRate, 44100);
    EXPECT_EQ(r.volume, 0.5);
}

}  // namespace
}  // namespace soundbuilder
