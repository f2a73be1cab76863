// The game's sound folder: every name has its clip, the build is byte-for-byte
// repeatable, and the clip table matches the recipes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ClipTable.h"
#include "SoundFolder.h"
#include "TempFolder.h"
#include "WavFile.h"

namespace soundbuilder {
namespace {

namespace fs = std::filesystem;

const fs::path kRecipes = fs::path(VESTRO_SOURCE_CONTENT) / "sounds";

// Every sound name the game plays, and which of them are music.
const std::vector<std::string> kSoundNames = {
    "click",      "Spin",          "Reward",    "Game_lose",    "Game_finish",   "starbar_1",  "starbar_2",
    "starbar_3",  "Trap_destroy",  "Item_Gold", "Item_connect", "Item_Skill",    "Item_Throw", "Item_Restore_HP",
    "buy_sucess", "buy_no_sucess", "help",      "Spring1_whee", "Spring2_whooo", "Spring3",    "Dead",
    "Wow",        "Active_super",  "ooh",       "Jump",         "Laught",        "feet",       "Enemy_hit",
    "Enemy_shoot",
    // Not a fixed name of the game: the skill records' end sound.
    "Skill_end"};
const std::vector<std::string> kMusicNames = {"BG_Menu", "BG1", "BG2", "BG3", "BG4", "BG5", "BG6"};

class GameSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { build_ = new FolderBuild(buildFolder(kRecipes)); }
    static void TearDownTestSuite() {
        delete build_;
        build_ = nullptr;
    }
    static const FolderBuild& build() { return *build_; }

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

TEST_F(GameSounds, EveryClipIsAudibleAndNeverClips) {
    for (const BuiltClip& c : build().clips) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(c.clip.peak(), 0.2f) << "too quiet to hear";
        EXPECT_LE(c.clip.peak(), kPeakLimit + 1e-6f);
        EXPECT_GT(c.clip.seconds(), 0.02);
        bool music = std::find(kMusicNames.begin(), kMusicNames.end(), c.name) != kMusicNames.end();
        EXPECT_LE(c.clip.seconds(), music ? 32.0 : 3.0);
    }
}

TEST_F(GameSounds, BuildingTwiceWritesTheSameBytes) {
    testing::TempFolder first;
    testing::TempFolder second;
    FolderBuild again = buildFolder(kRecipes);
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
        TableCase{R"([{"file": "click.wav", "music": false, "loops": false}])", "[0].name", "non-empty string"},
        TableCase{R"([{"name": "click", "file": "click.wav", "music": false, "loops": false},])", "", "not valid JSON"},
        TableCase{R"({"clips": []})", "", "expected an array"}, TableCase{R"([3])", "[0]", "expected an object"}));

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
