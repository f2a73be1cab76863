// The game's sound folder: every name has its clip, the build is byte-for-byte
// repeatable, the clip table matches the recipes, and the clips are levelled
// so that the game's mix never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "ClipTable.h"
#include "Loudness.h"
#include "SoundFolder.h"
#include "TempFolder.h"
#include "WavFile.h"
#include "support/ParamText.h"

namespace soundbuilder {
namespace {

namespace fs = std::filesystem;

const fs::path kRecipes = fs::path(VESTRO_SOURCE_CONTENT) / "sounds";

// Every sound name the game plays, and which of them are music.
const std::vector<std::string> kSoundNames = {
    "click", "Spin", "Reward", "Game_lose", "Game_finish", "starbar_1", "starbar_2", "starbar_3", "Trap_destroy",
    "Item_Gold", "Item_connect", "Item_Skill", "Item_Throw", "Item_Restore_HP", "buy_sucess", "buy_no_sucess", "help",
    "Spring1_whee", "Spring2_whooo", "Spring3", "Dead", "Wow", "Active_super", "ooh", "Jump", "Laught", "feet",
    "Enemy_hit", "Enemy_shoot",
    // Not a fixed name of the game: the skill records' end sound.
    "Skill_end"};
const std::vector<std::string> kMusicNames = {"BG_Menu", "BG1", "BG2", "BG3", "BG4", "BG5", "BG6"};

class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { build_ = new FolderBuild(buildSounds(kRecipes, kRecipes / "clips.json")); }
    static void TearDownTestSuite() {
        delete build_;
        build_ = nullptr;
    }
    static const FolderBuild& build() { return *build_; }

    static const BuiltClip& clipNamed(const std::string& name) {
        for (const BuiltClip& c : build().clips) {
            if (c.name == name) return c;
        }
        throw std::runtime_error("no clip " + name);
    }

    static std::vector<ClipEntry> table() {
        Diagnostics errors;
        std::vector<ClipEntry> t = parseClipTable(testing::readBytes(kRecipes / "clips.json"), "clips.json", errors);
        for (const Diagnostic& d : errors) ADD_FAILURE() << d.toString();
        return t;
    }

private:
    static inline FolderBuild* build_ = nullptr;
};

TEST_F(GameSounds, EveryRecipeBuildsWithoutErrors) {
    for (const Diagnostic& d : build().errors) ADD_FAILURE() << d.toString();
    EXPECT_EQ(build().clips.size(), kSoundNames.size() + kMusicNames.size());
}

TEST_F(GameSounds, TheClipTableListsEveryGameNameWithItsRecipe) {
    std::vector<ClipEntry> t = table();
    std::map<std::string, ClipEntry> byName;
    for (const ClipEntry& e : t) byName[e.name] = e;
    for (const std::string& name : kSoundNames) {
        ASSERT_TRUE(byName.count(name)) << name;
        EXPECT_FALSE(byName[name].music) << name;
    }
    for (const std::string& name : kMusicNames) {
        ASSERT_TRUE(byName.count(name)) << name;
        EXPECT_TRUE(byName[name].music) << name;
        EXPECT_TRUE(byName[name].loops) << name;
    }
    EXPECT_TRUE(byName["feet"].loops) << "the footstep sound is played as a loop";
    EXPECT_EQ(t.size(), kSoundNames.size() + kMusicNames.size());
    EXPECT_FALSE(t.front().music) << "a first request for the music at position 0 would be ignored";

    // ...and the table and the recipes agree both ways.
    Diagnostics errors;
    checkClipTable(t, build().summaries(), "clips.json", errors);
    for (const Diagnostic& d : errors) ADD_FAILURE() << d.toString();
}

bool isMusic(const std::string& name) {
    return std::find(kMusicNames.begin(), kMusicNames.end(), name) != kMusicNames.end();
}

// RMS and peak of the clip between two times, in seconds.
double rmsBetween(const Clip& clip, double from, double to) {
    auto a = static_cast<std::size_t>(from * clip.sampleRate);
    auto b = std::min(static_cast<std::size_t>(to * clip.sampleRate), clip.samples.size());
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

TEST_F(GameSounds, EveryClipShipsAtItsKindsLoudnessUnderItsCeiling) {
    for (const BuiltClip& c : build().clips) {
        SCOPED_TRACE(c.name);
        const bool music = isMusic(c.name);
        EXPECT_EQ(c.kind, music ? ClipKind::Music : c.name == "feet" ? ClipKind::Loop : ClipKind::Effect);
        const LoudnessTarget target = loudnessTarget(c.kind);
        ASSERT_TRUE(c.levelling.has_value());
        EXPECT_LE(c.levelling->targetDb, target.loudnessDb);
        // A recipe too peaky for its kind would be held well under its target
        // by the ceiling: rework the recipe rather than widen this.
        EXPECT_NEAR(toDb(loudestWindowRms(c.clip)), c.levelling->targetDb, 1.0);
        EXPECT_LE(c.clip.peak(), target.peakCeiling * (1.0 + 1e-6));
        EXPECT_GT(c.clip.seconds(), 0.02);
        EXPECT_LE(c.clip.seconds(), music ? 32.0 : 3.0);
    }
}

// Walks a looping clip at another sample rate, holding each sample for its
// time, the way the game's mixer plays it under a clip of that rate.
struct Cursor {
    const Clip& clip;
    int outRate;
    std::size_t at;
    long long carry = 0;

    float value() const { return clip.samples[at]; }
    void step() {
        carry += clip.sampleRate;
        while (carry >= outRate) {
            carry -= outRate;
            if (++at == clip.samples.size()) at = 0;
        }
    }
};

// The game plays the music, the footstep loop and effects over each other,
// all at full volume. Each effect is laid over each music track with the
// footsteps at a few offsets, and once with the loudest samples of all three
// lined up, signs alike: the sum must stay inside full scale.
TEST_F(GameSounds, MusicFootstepsAndAnEffectTogetherNeverClip) {
    const Clip& feet = clipNamed("feet").clip;
    // The sample of `clip` loudest in the direction of `sign`.
    auto loudestToward = [](const Clip& clip, float sign) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            if (clip.samples[i] * sign > clip.samples[at] * sign) at = i;
        }
        return at;
    };
    const std::size_t feetUp = loudestToward(feet, 1.0f);
    const std::size_t feetDown = loudestToward(feet, -1.0f);
    double worst = 0.0;
    std::string worstPair;
    for (const BuiltClip& m : build().clips) {
        if (m.kind != ClipKind::Music) continue;
        const Clip& music = m.clip;
        const std::size_t musicUp = loudestToward(music, 1.0f);
        const std::size_t musicDown = loudestToward(music, -1.0f);
        for (const BuiltClip& e : build().clips) {
            if (e.kind != ClipKind::Effect) continue;
            const Clip& effect = e.clip;
            std::size_t effectPeak = 0;
            for (std::size_t i = 0; i < effect.samples.size(); ++i) {
                if (std::fabs(effect.samples[i]) > std::fabs(effect.samples[effectPeak])) effectPeak = i;
            }
            const bool down = effect.samples[effectPeak] < 0.0f;
            // Offsets into the music and the footsteps, in their own samples, at the effect's start.
            auto startFor = [&](const Clip& under, std::size_t peakAt) {
                auto lead = static_cast<long long>(effectPeak) * under.sampleRate / effect.sampleRate;
                auto n = static_cast<long long>(under.samples.size());
                return static_cast<std::size_t>(((static_cast<long long>(peakAt) - lead) % n + n) % n);
            };
            std::vector<std::pair<std::size_t, std::size_t>> starts = {
                {startFor(music, down ? musicDown : musicUp), startFor(feet, down ? feetDown : feetUp)}};
            for (std::size_t k = 0; k < 4; ++k)
                starts.push_back({music.samples.size() * k / 4, feet.samples.size() * k / 3 % feet.samples.size()});
            for (const auto& [musicStart, feetStart] : starts) {
                Cursor under{music, effect.sampleRate, musicStart};
                Cursor steps{feet, effect.sampleRate, feetStart};
                for (float s : effect.samples) {
                    double sum = s + under.value() + steps.value();
                    if (std::fabs(sum) > worst) {
                        worst = std::fabs(sum);
                        worstPair = m.name + " + feet + " + e.name;
                    }
                    under.step();
                    steps.step();
                }
            }
        }
    }
    EXPECT_LE(worst, 1.0) << worstPair;
    EXPECT_GT(worst, 0.5) << "the peaks were meant to line up: " << worstPair;
}

TEST_F(GameSounds, TheSpinLastsAsLongAsTheWheelAndStopsAsItLands) {
    // The wheel's last card lands 2.33 s after the spin sound starts, and
    // Reward plays there.
    const Clip& spin = clipNamed("Spin").clip;
    EXPECT_NEAR(spin.seconds(), 2.33, 0.03);
    // Still ticking just before the landing...
    EXPECT_GT(toDb(rmsBetween(spin, 2.15, 2.3)), -35.0);
    // ...and died away by then, not cut off.
    EXPECT_LT(toDb(rmsBetween(spin, spin.seconds() - 0.02, spin.seconds())), -70.0);
}

// Sounds heard over and over: on every slide touch, every jump, every coin,
// every button. They must be short and sit under the other effects.
struct RepeatedCase {
    const char* name;
    double maxSeconds;
    double maxLevelDb;  // relative to the effects' loudness
};

void PrintTo(const RepeatedCase& c, std::ostream* out) { *out << c.name; }

class RepeatedSounds : public GameSounds, public ::testing::WithParamInterface<RepeatedCase> {};

TEST_P(RepeatedSounds, AreShortAndSoft) {
    const Clip& clip = clipNamed(GetParam().name).clip;
    EXPECT_LE(clip.seconds(), GetParam().maxSeconds);
    EXPECT_LE(toDb(loudestWindowRms(clip)), loudnessTarget(ClipKind::Effect).loudnessDb + GetParam().maxLevelDb + 0.1);
}

INSTANTIATE_TEST_SUITE_P(Game, RepeatedSounds,
                         ::testing::Values(RepeatedCase{"ooh", 0.2, -6.0}, RepeatedCase{"Jump", 0.25, -3.0},
                                           RepeatedCase{"Item_Gold", 0.3, -3.0}, RepeatedCase{"click", 0.1, -3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSounds, BuildingTwiceWritesTheSameBytes) {
    testing::TempFolder first;
    testing::TempFolder second;
    FolderBuild again = buildSounds(kRecipes, kRecipes / "clips.json");
    FolderBuild once = build();
    ASSERT_TRUE(writeClips(once, first.path()));
    ASSERT_TRUE(writeClips(again, second.path()));
    std::size_t files = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(first.path())) {
        ++files;
        SCOPED_TRACE(e.path().filename().string());
        ASSERT_TRUE(fs::exists(second.path() / e.path().filename()));
        EXPECT_TRUE(testing::readBytes(e.path()) == testing::readBytes(second.path() / e.path().filename()));
    }
    EXPECT_EQ(files, kSoundNames.size() + kMusicNames.size());
    EXPECT_FALSE(fs::exists(first.path() / "Jump.wav.part")) << "temporary files are renamed into place";
}

TEST_F(GameSounds, TheWrittenFilesAreTheEncodedClips) {
    testing::TempFolder out;
    FolderBuild once = build();
    ASSERT_TRUE(writeClips(once, out.path()));
    for (const BuiltClip& c : once.clips) {
        std::vector<std::uint8_t> bytes = encodeWav(c.clip);
        EXPECT_EQ(testing::readBytes(out.path() / clipFileName(c.name)), std::string(bytes.begin(), bytes.end()))
            << c.name;
    }
}

// The clip table's own checks, each on a small table.
struct TableCase {
    const char* json;
    const char* field;    // the field the first error must name
    const char* message;  // a fragment of it
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << "field '" << c.field << "': " << c.message; }

class ClipTableErrors : public ::testing::TestWithParam<TableCase> {};

TEST_P(ClipTableErrors, AreReportedWithTheEntryAndField) {
    const std::vector<RecipeSummary> recipes = {{"click", false}, {"feet", true}, {"BG1", true}};
    Diagnostics errors;
    std::vector<ClipEntry> t = parseClipTable(GetParam().json, "clips.json", errors);
    if (errors.empty()) checkClipTable(t, recipes, "clips.json", errors);
    ASSERT_FALSE(errors.empty()) << GetParam().json;
    EXPECT_EQ(errors.front().file, "clips.json");
    EXPECT_EQ(errors.front().field, GetParam().field) << errors.front().toString();
    EXPECT_NE(errors.front().message.find(GetParam().message), std::string::npos) << errors.front().toString();
}

#define CLICK R"({"name": "click", "file": "click.wav", "music": false, "loops": false})"
#define FEET R"({"name": "feet", "file": "feet.wav", "music": false, "loops": true})"
#define BG1 R"({"name": "BG1", "file": "BG1.wav", "music": true, "loops": true})"

INSTANTIATE_TEST_SUITE_P(
    Table, ClipTableErrors,
    ::testing::Values(
        TableCase{"[" BG1 "," CLICK "," FEET "]", "[0].music", "position 0 must not be a music track"},
        TableCase{"[" CLICK "," FEET "]", "", "the recipe 'BG1' is not in the table"},
        TableCase{"[" CLICK "," FEET "," BG1
                  R"(, {"name": "Jump", "file": "Jump.wav", "music": false, "loops": false}])",
                  "[3].name", "no recipe makes the clip 'Jump'"},
        TableCase{"[" CLICK "," FEET "," BG1
                  R"(, {"name": "Click", "file": "Click.wav", "music": false, "loops": false}])",
                  "[3].name", "already entry 0"},
        TableCase{R"([{"name": "click", "file": "../click.wav", "music": false, "loops": false},)" FEET "," BG1 "]",
                  "[0].file", "expected 'click.wav'"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": false, "loops": true},)" FEET "," BG1 "]",
                  "[0].loops", "makes a one-shot clip"},
        TableCase{"[" CLICK "," FEET R"(, {"name": "BG1", "file": "BG1.wav", "music": true, "loops": false}])",
                  "[2].loops", "makes a loop"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": "no", "loops": false}])", "[0].music",
                  "expected true or false"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": false, "loops": false, "volume": 1}])",
                  "[0].volume", "unknown field"},
        TableCase{R"([{"file": "click.wav", "music": false, "loops": false}])", "[0].name", "missing"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": false, "loops": false},])", "[1]",
                  "not valid JSON"},
        TableCase{R"({"clips": []})", "", "expected an array"}, TableCase{R"([3])", "[0]", "expected an object"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": false, "loops": 1e400}])", "[0].loops",
                  "number out of range: 1e400"},
        TableCase{"[{\"name\": \"cl\xff"
                  "ck\", \"file\": \"click.wav\", \"music\": false, \"loops\": false}]",
                  "[0].name", "not valid JSON"},
        TableCase{R"([{"name": "click", "file": )", "[0].file", "not valid JSON"}),
    [](const auto& info) {
        // "[0].music" and "position 0 must ..." -> "Entry0Music_Position0Must..."
        const std::string field = info.param.field;
        return (field.empty() ? std::string("Table") : "Entry" + testsupport::camelOf(field)) + "_" +
               testsupport::camelOf(info.param.message);
    });

TEST(ClipTableFile, AMissingTableIsAnError) {
    testing::TempFolder recipes;
    recipes.write("click.sfx", "wave sine\n");
    FolderBuild build = buildFolder(recipes.path());
    ASSERT_TRUE(build.errors.empty());
    checkClipTableFile(recipes.path() / "clips.json", build);
    ASSERT_EQ(build.errors.size(), 1u);
    EXPECT_NE(build.errors[0].toString().find("clips.json: the clip table is missing"), std::string::npos);
}

}  // namespace
}  // namespace soundbuilder
