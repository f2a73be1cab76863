// Bad recipe lines must name the file, the line and the key, and stop the build.
#include <gtest/gtest.h>

#include <sstream>

#include "CommandLine.h"
#include "EffectRecipe.h"
#include "SongRecipe.h"
#include "TempFolder.h"
#include "support/ParamText.h"

namespace soundbuilder {
namespace {

// One row of either error table. It describes the first diagnostic the parser must report, not the
// full list, and `line` is 0 when the fault belongs to no line, as with a missing 'order'.
struct BadLine {
    const char* text;            // the recipe
    int line;                    // where the error must point
    const char* field;           // the key it must name
    const char* message;         // a fragment of the explanation
    const char* file = nullptr;  // the file it must name, when not the recipe itself
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadLine.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const BadLine& bad, std::ostream* os) {
    *os << "line " << bad.line << ", field '" << bad.field << "': " << bad.message;
}
// "Volume_OutOfRange"
std::string badLineName(const ::testing::TestParamInfo<BadLine>& info) {
    // Names must be unique within a suite, so two rows of one table may not share both field and
    // message. Where the key repeats, a longer fragment keeps them apart: the two bad include
    // paths differ just in the "got '...'" part.
    return testsupport::camelOf(info.param.field) + "_" + testsupport::camelOf(info.param.message);
}

class EffectErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(EffectErrors, NameFileLineAndField) {
    const BadLine& bad = GetParam();
    Diagnostics errors;
    parseEffectRecipe(bad.text, "Bad.sfx", errors);
    // Fatal on purpose: front() on an empty list is undefined.
    ASSERT_FALSE(errors.empty()) << bad.text;
    const Diagnostic& d = errors.front();
    EXPECT_EQ(d.file, "Bad.sfx");
    EXPECT_EQ(d.line, bad.line) << d.toString();
    EXPECT_EQ(d.field, bad.field) << d.toString();
    EXPECT_NE(d.message.find(bad.message), std::string::npos) << d.toString();
    // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
    // text begins with the prefix, such as "Bad.sfx:2: field 'loudness': ". This fixes the layout
    // of the printed line, which the field checks above do not cover.
    EXPECT_EQ(d.toString().rfind("Bad.sfx:" + std::to_string(bad.line) + ": field '" + bad.field + "': ", 0), 0u)
        << d.toString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, EffectErrors,
    ::testing::Values(BadLine{"wave square\nloudness 3\n", 2, "loudness", "unknown key"},
                      BadLine{"# a comment\n\nwave sqare\n", 3, "wave", "expected square, triangle"},
                      BadLine{"volume loud\n", 1, "volume", "expected a number, got 'loud'"},
                      BadLine{"volume 1.5\n", 1, "volume", "out of range"},
                      BadLine{"volume 0.5 0.6\n", 1, "volume", "expected 1 value, got 2"},
                      BadLine{"decay\n", 1, "decay", "expected 1 value, got 0"},
                      BadLine{"pitch H5\n", 1, "pitch", "expected a note name"},
                      BadLine{"pitch 5\n", 1, "pitch", "10-20000 Hz"},
                      BadLine{"sustain 0.1\nsustain 0.2\n", 2, "sustain", "given twice (first on line 1)"},
                      BadLine{"rate 48000\n", 1, "rate", "expected 22050 or 44100"},
                      BadLine{"arpeggio 0.05\n", 1, "arpeggio", "at least 2 values"},
                      BadLine{"arpeggio 0.05 0 x\n", 1, "arpeggio", "got 'x'"},
                      BadLine{"seed -1\n", 1, "seed", "out of range"},
                      BadLine{"slide nan\n", 1, "slide", "expected a number"},
                      BadLine{"attack 0\nsustain 0\ndecay 0\n", 2, "sustain", "would be empty"},
                      BadLine{"pitch_min 800\npitch_max 400\n", 1, "pitch_min", "above pitch_max"},
                      BadLine{"level 3\n", 1, "level", "out of range [-40, 0]"},
                      BadLine{"wave sine\nlevel soft\n", 2, "level", "expected a number, got 'soft'"}),
    badLineName);

class SongErrors : public ::testing::TestWithParam<BadLine> {};

constexpr const char* kSongHead =
    "tempo 120\n"                                         // 1
    "instrument lead\n  wave square\n  pitch C4\nend\n";  // 2-5

TEST_P(SongErrors, NameFileLineAndField) {
    const BadLine& bad = GetParam();
    Diagnostics errors;
    IncludeReader include = [](const std::string& name) -> std::optional<std::string> {
        if (name == "shared.inc") return std::string("pattern S\n  lead c5/1\nend\n");
        if (name == "broken.inc") return std::string("pattern S\n  lead c5/1 zz\nend\n");
        if (name == "nested.inc") return std::string("include shared.inc\n");
        return std::nullopt;
    };
    parseSongRecipe(std::string(kSongHead) + bad.text, "Bad.song", include, errors);
    ASSERT_FALSE(errors.empty()) << bad.text;
    // Some rows have further faults, such as 'rate 8000' with no 'order' line. They rely on the
    // bad line being reported before anything about the song as a whole.
    const Diagnostic& d = errors.front();
    EXPECT_EQ(d.line, bad.line) << d.toString();
    EXPECT_EQ(d.field, bad.field) << d.toString();
    EXPECT_NE(d.message.find(bad.message), std::string::npos) << d.toString();
    // Errors inside an included file name that file.
    EXPECT_EQ(d.file, bad.file ? bad.file : "Bad.song");
}

// Two rows rest on arithmetic. A bar is 4 beats, so 'c5/2' fills 2 of the 4 beats that 'bars 1'
// asks for. At the head's 120 beats a minute, 30 bars are 120 beats or 60 s, so 'order A A A'
// makes 180 s and passes the 120 s limit. The rows with a fifth value count lines inside the
// included file, without the head.
INSTANTIATE_TEST_SUITE_P(
    Table, SongErrors,
    ::testing::Values(
        // Lines are counted after the 5 lines of the head.
        BadLine{"speed 3\norder A\n", 6, "speed", "unknown key"},
        BadLine{"tempo 140\norder A\n", 6, "tempo", "given twice"},
        BadLine{"rate 8000\n", 6, "rate", "expected 22050 or 44100"},
        BadLine{"pattern A\n  lead c5/4 q5\nend\norder A\n", 7, "lead", "bad note 'q5' (word 2)"},
        BadLine{"pattern A\n  lead c5/5\nend\norder A\n", 7, "lead", "bad length in 'c5/5'"},
        BadLine{"pattern A\n  lead r/4 -/4 c5/2\nend\norder A\n", 7, "lead", "holds nothing"},
        BadLine{"pattern A\n  lead x/32.\nend\norder A\n", 7, "lead", "cannot be dotted"},
        BadLine{"pattern A\n  bass c3/1\nend\norder A\n", 7, "bass", "not 'bars', 'end' or an instrument"},
        BadLine{"pattern A\n  bars 1\n  lead c5/2\nend\norder A\n", 8, "lead", "lasts 2 beats but pattern 'A' lasts 4"},
        BadLine{"pattern A\n  lead c5/1\n", 6, "pattern", "has no 'end'"},
        BadLine{"pattern A\nend\norder A\n", 6, "pattern", "is empty"},
        BadLine{"pattern A\n  lead c5/1\nend\norder A B\n", 9, "order", "unknown pattern 'B'"},
        BadLine{"pattern A\n  lead c8/1\nend\norder A+13\n", 9, "order", "goes outside the notes"},
        BadLine{"pattern A\n  lead c5/1\nend\norder A+x\n", 9, "order", "bad transposition"},
        BadLine{"pattern A\n  lead c5/1\nend\n", 0, "order", "no 'order'"},
        BadLine{"instrument lead\nend\n", 6, "instrument", "defined twice"},
        BadLine{"instrument pad\n  colour blue\nend\n", 7, "colour", "unknown key in instrument 'pad'"},
        BadLine{"instrument pad\n  gate 0\nend\n", 7, "gate", "out of range"},
        BadLine{"end\n", 6, "end", "no instrument or pattern is open"},
        BadLine{"loop maybe\n", 6, "loop", "expected 'yes' or 'no'"},
        BadLine{"level -50\n", 6, "level", "out of range [-40, 0]"},
        BadLine{"include ../secret.inc\n", 6, "include", "in the recipe folder, got '../secret.inc'"},
        BadLine{"include sub/shared.inc\n", 6, "include", "in the recipe folder, got 'sub/shared.inc'"},
        BadLine{"include shared.txt\n", 6, "include", "ending in .inc"},
        BadLine{"include missing.inc\n", 6, "include", "cannot read 'missing.inc'"},
        BadLine{"include nested.inc\norder S\n", 1, "include", "cannot include another", "nested.inc"},
        BadLine{"include broken.inc\norder S\n", 2, "lead", "bad note 'zz'", "broken.inc"},
        BadLine{"pattern A\n  bars 30\n  lead c5/1\nend\norder A\n", 8, "lead", "lasts 4 beats"},
        BadLine{"pattern A\n  bars 30\nend\norder A A A\n", 9, "order", "more than 120 s"}),
    badLineName);

TEST(SongErrors, ReportsEveryBadLineNotOnlyTheFirst) {
    Diagnostics errors;
    // The bad lines are 6 and 7, and the rest of the song is valid, so exactly two errors are due.
    // The recipe includes nothing, so it needs no include reader.
    parseSongRecipe(std::string(kSongHead) + "volume x\nseed y\npattern A\n  lead c5/1\nend\norder A\n", "Bad.song",
                    nullptr, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].field, "volume");
    EXPECT_EQ(errors[1].field, "seed");
}

TEST(SongErrors, ABadBlockHeaderDoesNotFloodTheLinesInside) {
    Diagnostics errors;
    // The second 'instrument lead' is refused at its header, yet its body must still be consumed
    // as a block. Read as top-level lines, its 'end' alone would add a "no instrument or pattern
    // is open" error.
    parseSongRecipe(std::string(kSongHead) +
                        "instrument lead\n  wave saw\n  volume 0.2\nend\n"
                        "pattern A\n  lead c5/1\nend\norder A\n",
                    "Bad.song", nullptr, errors);
    ASSERT_EQ(errors.size(), 1u) << errors.back().toString();
    // The repeated header comes straight after the five lines of the head.
    EXPECT_EQ(errors[0].line, 6);
}

TEST(CommandLine, FailsAndWritesNothingWhenARecipeIsBad) {
    testing::TempFolder recipes;
    testing::TempFolder out;
    // The good recipe gives the build something it could write. The output folder stays empty only
    // if no clip is written before every recipe has been accepted.
    recipes.write("Good.sfx", "wave sine\npitch A4\n");
    recipes.write("Bad.sfx", "wave sine\nvolume 9\n");
    std::ostringstream so, se;
    int status = runCommandLine({recipes.path().string(), out.path().string()}, so, se);
    EXPECT_EQ(status, 1);
    EXPECT_NE(se.str().find("Bad.sfx:2: field 'volume': value 9 is out of range"), std::string::npos) << se.str();
    EXPECT_TRUE(std::filesystem::is_empty(out.path())) << "a failed build must not leave clips behind";
}

TEST(CommandLine, BuildsEveryRecipeIntoItsNamedFile) {
    testing::TempFolder recipes;
    testing::TempFolder out;
    recipes.write("Beep.sfx", "wave sine\npitch A4\n");
    // An instrument with no keys is valid and takes its defaults.
    recipes.write("Tune.song", "instrument lead\nend\npattern A\n  lead c5/1\nend\norder A\n");
    recipes.write("notes.txt", "not a recipe, left alone\n");
    std::ostringstream so, se;
    ASSERT_EQ(runCommandLine({recipes.path().string(), out.path().string()}, so, se), 0) << se.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(out.path() / "Beep.wav"));
    EXPECT_TRUE(std::filesystem::is_regular_file(out.path() / "Tune.wav"));
    // Counts the folder's entries up to the default-constructed end iterator. Two means that
    // notes.txt produced nothing and no extra file was left beside the clips.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), std::filesystem::directory_iterator()), 2);
}

TEST(CommandLine, RejectsClipNamesThatCollideOrCannotBeFileNames) {
    testing::TempFolder recipes;
    recipes.write("Jump.sfx", "wave sine\n");
    recipes.write("jump.sfx", "wave sine\n");
    // Jump.sfx and Jump.song share a stem, so both would become Jump.wav. This pair still collides
    // on a file system that ignores case, where jump.sfx just overwrites Jump.sfx.
    recipes.write("Jump.song", "instrument lead\nend\npattern A\n  lead c5/1\nend\norder A\n");
    recipes.write("two words.sfx", "wave sine\n");
    std::ostringstream so, se;
    // With --check the command takes the recipe folder alone, with no output folder.
    EXPECT_EQ(runCommandLine({"--check", recipes.path().string()}, so, se), 1);
    EXPECT_NE(se.str().find("two words.sfx: a clip name takes only"), std::string::npos) << se.str();
    // One colliding pair is enough to pass; the test does not say which pair was reported.
    EXPECT_NE(se.str().find("makes the same clip as"), std::string::npos) << se.str();
}

TEST(CommandLine, LevelsAreReportedWithTheMusicTakenFromTheClipTable) {
    testing::TempFolder recipes;
    recipes.write("Beep.sfx", "wave sine\npitch A4\nlevel -3\n");
    recipes.write("Theme.song", "instrument lead\nend\npattern A\n  lead c5/1\nend\norder A\n");
    recipes.write("clips.json", R"([{"name": "Beep", "file": "Beep.wav", "music": false, "loops": false},
                                    {"name": "Theme", "file": "Theme.wav", "music": true, "loops": true}])");
    std::ostringstream so, se;
    const std::string table = (recipes.path() / "clips.json").string();
    // The table is what makes Theme music: its recipe does not say so, and without the table a
    // looping song is levelled as a loop.
    ASSERT_EQ(runCommandLine({"--clips", table, "--levels", "--check", recipes.path().string()}, so, se), 0)
        << se.str();
    // The -19.0 includes the recipe's 'level -3', so the untrimmed effect target is -16. Theme has
    // no trim and shows the music target of -18 as it is. The column spacing is part of the
    // expected text, so changing the report's widths breaks both checks.
    EXPECT_NE(so.str().find("Beep             effect loudest 50 ms  -19.0 dB (target -19.0)"), std::string::npos)
        << so.str();
    EXPECT_NE(so.str().find("Theme            music  loudest 50 ms  -18.0 dB (target -18.0)"), std::string::npos)
        << so.str();
    // Only the start of the summary is matched, so the peak values themselves are not fixed here.
    EXPECT_NE(so.str().find("loudest peaks: music "), std::string::npos) << so.str();
}

TEST(CommandLine, BadUsageIsStatusTwo) {
    std::ostringstream so, se;
    // Three kinds of misuse: no arguments, an unknown option, and an option without its value.
    // Status 2 keeps these apart from status 1, which reports bad recipes or folders. `se`
    // collects the output of all three calls, so the last check needs the usage text from just one
    // of them.
    EXPECT_EQ(runCommandLine({}, so, se), 2);
    EXPECT_EQ(runCommandLine({"--frobnicate", "a", "b"}, so, se), 2);
    EXPECT_EQ(runCommandLine({"--clips"}, so, se), 2);
    EXPECT_NE(se.str().find("usage:"), std::string::npos);
}

TEST(CommandLine, AMissingRecipeFolderIsAnError) {
    std::ostringstream so, se;
    // The arguments are well formed and only the folder is missing, so the status is 1 and not the
    // 2 of bad usage.
    EXPECT_EQ(runCommandLine({"--check", "/nonexistent/vestro/sounds"}, so, se), 1);
    EXPECT_NE(se.str().find("is not a folder"), std::string::npos);
}

}  // namespace
}  // namespace soundbuilder
