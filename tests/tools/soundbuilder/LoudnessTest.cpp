// Levelling: each kind of clip ships at its loudness under its peak ceiling,
// silence stays silence, and the measure sees what the ear hears.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "Loudness.h"
#include "SoundFolder.h"
#include "TempFolder.h"
#include "support/ParamText.h"

namespace soundbuilder {
namespace {

double fromDb(double db) { return std::pow(10.0, db / 20.0); }

// `seconds` of a sine at `amplitude`, from `at` seconds into a clip `length`
// long (wrapping round its end). At 440 Hz and 44100 Hz a 50 ms window holds
// exactly 22 cycles, so its RMS is exactly the amplitude over root 2.
Clip sineBurst(double amplitude, double at, double seconds, double length, int rate = 44100, bool loops = false) {
    Clip clip;
    clip.sampleRate = rate;
    clip.loops = loops;
    clip.samples.assign(static_cast<std::size_t>(std::lround(length * rate)), 0.0f);
    const auto from = static_cast<std::size_t>(std::lround(at * rate));
    const auto count = static_cast<std::size_t>(std::lround(seconds * rate));
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t k = (from + i) % clip.samples.size();
        clip.samples[k] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 440.0 * i / rate));
    }
    return clip;
}

struct KindCase {
    ClipKind kind;
    bool loops;
    double trimDb;
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << kindName(c.kind) << ", level " << c.trimDb; }

class LevelEachKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(LevelEachKind, AToneComesOutAtItsTarget) {
    const KindCase& c = GetParam();
    // Quiet and loud starting points must end up at the same place.
    for (double amplitude : {0.01, 0.9}) {
        Clip clip = sineBurst(amplitude, 0.3, 0.2, 1.0, 44100, c.loops);
        Levelling l = levelClip(clip, c.kind, c.trimDb);
        const double target = loudnessTarget(c.kind).loudnessDb + c.trimDb;
        // A steady sine's RMS is its peak over root 2, whatever window is taken inside it.
        EXPECT_NEAR(clip.peak(), fromDb(target) * std::numbers::sqrt2, 0.001 * fromDb(target)) << amplitude;
        EXPECT_NEAR(toDb(loudestWindowRms(clip)), target, 0.05) << amplitude;
        EXPECT_NEAR(l.targetDb, target, 1e-9);
        EXPECT_FALSE(l.heldByCeiling);
        EXPECT_FALSE(l.silent);
    }
}

TEST_P(LevelEachKind, ASpikeIsHeldAtTheCeiling) {
    const KindCase& c = GetParam();
    // A quiet tone with one full-scale click: reaching the target would
    // take the click far past the ceiling.
    Clip clip = sineBurst(0.01, 0.3, 0.2, 1.0, 44100, c.loops);
    clip.samples[100] = -1.0f;
    Levelling l = levelClip(clip, c.kind, c.trimDb);
    const double ceiling = loudnessTarget(c.kind).peakCeiling;
    EXPECT_TRUE(l.heldByCeiling);
    EXPECT_NEAR(clip.peak(), ceiling, 1e-6);
    EXPECT_LE(clip.peak(), ceiling * (1.0 + 1e-6));
    EXPECT_LT(toDb(loudestWindowRms(clip)), l.targetDb - 1.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LevelEachKind,
                         ::testing::Values(KindCase{ClipKind::Music, true, 0.0}, KindCase{ClipKind::Loop, true, 0.0},
                                           KindCase{ClipKind::Effect, false, 0.0},
                                           KindCase{ClipKind::Effect, false, -8.0},
                                           KindCase{ClipKind::Music, true, -3.0}),
                         [](const auto& info) {
                             return testsupport::camelOf(kindName(info.param.kind)) + "_Level" +
                                    testsupport::nameOf(testsupport::numberText(info.param.trimDb));
                         });

TEST(LoudnessPlan, MusicSitsUnderEffectsAndTheCeilingsLeaveHeadroom) {
    const LoudnessTarget music = loudnessTarget(ClipKind::Music);
    const LoudnessTarget loop = loudnessTarget(ClipKind::Loop);
    const LoudnessTarget effect = loudnessTarget(ClipKind::Effect);
    EXPECT_LT(music.loudnessDb, effect.loudnessDb);
    EXPECT_LT(loop.loudnessDb, music.loudnessDb);
    EXPECT_GE(loop.loudnessDb, music.loudnessDb - 6.0) << "the footsteps must stay audible under the music";
    // All three play at once in a run: together they must stay under full scale.
    EXPECT_LE(music.peakCeiling + loop.peakCeiling + effect.peakCeiling, 1.0);
    // Every target must be reachable by a plain tone (crest 3 dB) under its own ceiling.
    for (const LoudnessTarget& t : {music, loop, effect}) EXPECT_LT(t.loudnessDb + 3.02, toDb(t.peakCeiling));
}

TEST(LevelSilence, IsLeftAloneWithoutDividingByZero) {
    Clip empty;
    Clip zeros;
    zeros.samples.assign(22050, 0.0f);
    Clip hum = sineBurst(1e-9, 0.0, 0.5, 0.5);  // far under 16-bit resolution
    for (Clip* clip : {&empty, &zeros, &hum}) {
        const std::vector<float> before = clip->samples;
        Levelling l = levelClip(*clip, ClipKind::Effect);
        EXPECT_TRUE(l.silent);
        EXPECT_EQ(l.gain, 1.0);
        EXPECT_EQ(clip->samples, before);
        for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
    }
}

TEST(LoudestWindow, AClipShorterThanTheWindowCountsAsPaddedWithSilence) {
    // 25 ms of tone in a 50 ms window is half the energy: 3 dB down.
    Clip shortClip = sineBurst(0.5, 0.0, 0.025, 0.025);
    Clip longClip = sineBurst(0.5, 0.0, 0.2, 0.2);
    EXPECT_NEAR(toDb(loudestWindowRms(longClip)), toDb(0.5 / std::numbers::sqrt2), 0.05);
    EXPECT_NEAR(toDb(loudestWindowRms(shortClip)), toDb(loudestWindowRms(longClip)) - 3.01, 0.1);
}

TEST(LoudestWindow, ALoopIsMeasuredAcrossItsSeam) {
    // 40 ms of tone split by the seam: 20 ms at the end, 20 ms at the start.
    Clip split = sineBurst(0.5, 0.98, 0.04, 1.0, 44100, true);
    Clip whole = sineBurst(0.5, 0.5, 0.04, 1.0, 44100, true);
    EXPECT_NEAR(loudestWindowRms(split), loudestWindowRms(whole), 0.002);
    // As a one-shot, the two halves never meet in one window.
    split.loops = false;
    EXPECT_LT(toDb(loudestWindowRms(split)), toDb(loudestWindowRms(whole)) - 2.0);
}

TEST(LoudestWindow, ALoopShorterThanTheWindowRepeatsRatherThanFadingOut) {
    // Padded with silence it would measure 4 dB down.
    Clip loop = sineBurst(0.5, 0.0, 0.02, 0.02, 44100, true);
    EXPECT_NEAR(toDb(loudestWindowRms(loop)), toDb(0.5 / std::numbers::sqrt2), 0.1);
}

// The folder build: the clip table decides what is music, the recipe's
// `level` trims, and the clips come out levelled by kind.
TEST(LevelFolder, EachClipGetsItsKindFromTheTableAndItsTrimFromTheRecipe) {
    testing::TempFolder recipes;
    const std::string tune = "instrument lead\n  wave square\nend\npattern A\n  lead c5/1\nend\norder A\n";
    recipes.write("Beep.sfx", "wave sine\npitch A4\n");
    recipes.write("Soft.sfx", "wave sine\npitch A4\nlevel -6\n");
    recipes.write("Steps.song", tune);
    recipes.write("Theme.song", "level -2\n" + tune);
    recipes.write("clips.json", R"([
        {"name": "Beep", "file": "Beep.wav", "music": false, "loops": false},
        {"name": "Soft", "file": "Soft.wav", "music": false, "loops": false},
        {"name": "Steps", "file": "Steps.wav", "music": false, "loops": true},
        {"name": "Theme", "file": "Theme.wav", "music": true, "loops": true}])");

    struct Expected {
        ClipKind kind;
        double loudnessDb;
    };
    const std::map<std::string, Expected> expected = {
        {"Beep", {ClipKind::Effect, loudnessTarget(ClipKind::Effect).loudnessDb}},
        {"Soft", {ClipKind::Effect, loudnessTarget(ClipKind::Effect).loudnessDb - 6.0}},
        {"Steps", {ClipKind::Loop, loudnessTarget(ClipKind::Loop).loudnessDb}},
        {"Theme", {ClipKind::Music, loudnessTarget(ClipKind::Music).loudnessDb - 2.0}},
    };
    FolderBuild build = buildSounds(recipes.path(), recipes.path() / "clips.json");
    for (const Diagnostic& d : build.errors) ADD_FAILURE() << d.toString();
    ASSERT_EQ(build.clips.size(), expected.size());
    for (const BuiltClip& c : build.clips) {
        SCOPED_TRACE(c.name);
        const Expected& e = expected.at(c.name);
        EXPECT_EQ(c.kind, e.kind);
        ASSERT_TRUE(c.levelling.has_value());
        EXPECT_NEAR(toDb(loudestWindowRms(c.clip)), e.loudnessDb, 0.1);
        EXPECT_LE(c.clip.peak(), loudnessTarget(c.kind).peakCeiling * (1.0 + 1e-6));
    }

    // Without the table nothing says "music", so the theme is levelled as a loop.
    FolderBuild bare = buildSounds(recipes.path(), std::nullopt);
    ASSERT_TRUE(bare.errors.empty());
    for (const BuiltClip& c : bare.clips) {
        if (c.name == "Theme") {
            EXPECT_EQ(c.kind, ClipKind::Loop);
        }
    }
}

TEST(LevelFolder, ABadTableLevelsAndWritesNothing) {
    testing::TempFolder recipes;
    recipes.write("Beep.sfx", "wave sine\n");
    recipes.write("clips.json", "[]");
    FolderBuild build = buildSounds(recipes.path(), recipes.path() / "clips.json");
    ASSERT_FALSE(build.errors.empty());
    for (const BuiltClip& c : build.clips) EXPECT_FALSE(c.levelling.has_value()) << c.name;
}

}  // namespace
}  // namespace soundbuilder
