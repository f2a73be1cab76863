// The clip table file: reading it, bad input, and tables other than the
// shipped one (a music track at position 0, unreadable entries).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "sound/ClipTableLoader.h"
#include "support/TestFolder.h"

namespace soundtest {
namespace {

using Vestro::Game::Manager::ClipTableLoader;

// Reduces a clip list to its names so that whole tables can be compared at once, with unreadable
// entries showing as empty strings.
std::vector<std::string> names(const std::vector<Vestro::Game::Data::AudioInfo>& clips) {
    std::vector<std::string> out;
    for (const auto& c : clips) out.push_back(c.audioclip);
    return out;
}

TEST(SoundClipTableLoaderTest, ReadsTheNamesInOrder) {
    auto r = ClipTableLoader::parse(R"([
        {"name": "click", "file": "click.wav", "music": false, "loops": false},
        {"name": "BG1", "file": "BG1.wav", "music": true, "loops": true}])",
                                    "sounds/clips.json");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(names(r.clips), (std::vector<std::string>{"click", "BG1"}));
}

TEST(SoundClipTableLoaderTest, BadInputIsReportedWithFileAndField) {
    struct Case {
        std::string json;
        std::vector<std::string> clips;   // what is left, in place
        std::vector<std::string> errors;  // how each error begins
    };
    // There are two kinds of failure. Text that is not valid JSON, or not a list, leaves no clips
    // at all, even if an earlier entry was fine. A wrong entry in a valid list keeps its place
    // with an empty name, so the clips after it do not move: "a", 5, "b" gives "a", "", "b".
    const Case cases[] = {
        {"[", {}, {"t.json: [0]: not valid JSON: line 1, column 2: "}},
        {"", {}, {"t.json: not valid JSON: line 1, column 1: "}},
        {R"([{"name": "a"}, {"name": 1e400}])", {}, {"t.json: [1].name: number out of range: 1e400"}},
        {"[{\"name\": \"a\xff\"}]", {}, {"t.json: [0].name: not valid JSON: line 1, column 13: "}},
        {R"({"name": "click"})", {}, {"t.json: expected a list of clips, got an object"}},
        {"[]", {}, {}},
        {R"([{"name": "a"}, 5, {"name": "b"}])",
         {"a", "", "b"},
         {"t.json: [1]: expected an object, got a whole number"}},
        {R"([{"file": "a.wav"}, {"name": "b"}])", {"", "b"}, {"t.json: [0].name: missing"}},
        {R"([{"name": 3}, {"name": ""}, {"name": null}])",
         {"", "", ""},
         {"t.json: [0].name: expected a non-empty string, got a whole number",
          "t.json: [1].name: expected a non-empty string", "t.json: [2].name: expected a non-empty string, got null"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto r = ClipTableLoader::parse(c.json, "t.json");
        EXPECT_EQ(names(r.clips), c.clips);
        // Stops the test when the counts differ, because the loop below indexes both lists by the
        // same number. The first error is printed to show what was reported.
        ASSERT_EQ(r.errors.size(), c.errors.size()) << (r.errors.empty() ? "" : r.errors.front());
        for (std::size_t i = 0; i < c.errors.size(); ++i)
            EXPECT_EQ(r.errors[i].rfind(c.errors[i], 0), 0u) << r.errors[i];
    }
}

// A content folder of its own, removed with the test: a base of its own so
// that the folder exists before the fixture is built over it.
struct ContentDir {
    // The member folder is already built when this body runs, so its path can be used here.
    ContentDir() { std::filesystem::create_directories(folder.path() / "sounds"); }
    testsupport::TestFolder folder{"content"};
    // Must stay below `folder`: members are initialised in the order they are declared, and this
    // one reads the folder's path.
    std::string dir = folder.string();
};

// ContentDir has to stay the first base. Bases are built in the order listed here, and
// SoundFixture is given `dir` in its constructor. Destruction runs the other way, so the folder
// outlasts the fixture.
class SoundClipTableTest : private ContentDir, public SoundFixture {
protected:
    SoundClipTableTest() : ContentDir(), SoundFixture(dir) {}
    void write(const std::string& relative, const std::string& text) {
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before a manager reads it.
        std::ofstream(std::filesystem::path(dir) / relative, std::ios::binary) << text;
    }
};

TEST_F(SoundClipTableTest, MusicAtPositionZeroStartsOnItsFirstRequest) {
    write("sounds/clips.json", R"([{"name": "Theme"}, {"name": "click"}])");
    SoundManager* m = makeManagerWithTable("sounds/clips.json");
    ASSERT_EQ(m->GetIndexSound("Theme"), 0);
    // Index 0 is a real track. A service that took 0 to mean "no music yet" would skip this first
    // request; the second one must start nothing.
    m->PlayMusic("Theme");
    m->PlayMusic("Theme");
    EXPECT_EQ(audio.musicHistory(), std::vector<std::string>{"Theme"});
    EXPECT_EQ(audio.clipOf(audio.currentMusic()), "Theme");
}

TEST_F(SoundClipTableTest, TheFirstOfTwoEqualNamesIsPlayed) {
    write("sounds/clips.json", R"([{"name": "click"}, {"name": "Jump"}, {"name": "Jump"}])");
    SoundManager* m = makeManagerWithTable("sounds/clips.json");
    EXPECT_EQ(m->GetIndexSound("Jump"), 1);
}

TEST_F(SoundClipTableTest, EntriesAfterABrokenOneKeepTheirIndices) {
    // The second entry has a misspelt field, so it gets no name but still takes up index 1. That
    // keeps "BG1" at index 2.
    write("sounds/clips.json", R"([{"name": "click"}, {"nam": "Jump"}, {"name": "BG1"}])");
    SoundManager* m = makeManagerWithTable("sounds/clips.json");
    EXPECT_TRUE(engine::Log::contains("sounds/clips.json: [1].name: missing", engine::LogLevel::Error));
    EXPECT_EQ(m->GetIndexSound("BG1"), 2);
    // The broken entry has an empty name in the table, yet looking up an empty name must not find
    // it.
    EXPECT_EQ(m->GetIndexSound(""), SoundManager::kNotFound);
    m->PlayMusic("BG1");
    EXPECT_EQ(audio.musicHistory(), std::vector<std::string>{"BG1"});
}

TEST_F(SoundClipTableTest, AnUnusableTableIsLoggedAndNothingPlays) {
    write("sounds/bad.json", "{ not json");
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {
        {"sounds/bad.json", "sounds/bad.json: not valid JSON"},
        {"sounds/none.json", "does not exist"},
        {"../outside.json", "leaves the content folder"},
        {"/etc/passwd", "must be relative"},
        {"", "field 'clipTable' is empty"},
    };
    for (const auto& c : cases) {
        // Log and recorded events are emptied for each case, so that a message or sound from the
        // previous table can't satisfy or spoil the checks.
        engine::Log::clear();
        audio.clearEvents();
        SoundManager* m = makeManagerWithTable(c.path);
        EXPECT_TRUE(engine::Log::contains(c.logged, engine::LogLevel::Error)) << c.path;
        EXPECT_TRUE(m->audioControls().empty()) << c.path;
        m->PlaySound("click");
        m->PlayMusic("BG_Menu");
        m->PlayRunSound();
        // The three calls above would each cause a different action, so a sum of zero covers
        // one-shots, music and loops together.
        EXPECT_EQ(audio.count(Action::PlayOnce) + audio.count(Action::PlayMusic) + audio.count(Action::PlayLoop), 0u)
            << c.path;
        EXPECT_TRUE(engine::Log::contains("no clip named 'click'", engine::LogLevel::Error)) << c.path;
        // The service must be gone before the next case. The first one registered wins, so a later
        // one would remove itself as a copy.
        scene->destroy(m->gameObject());
        frame();
    }
}

}  // namespace
}  // namespace soundtest
