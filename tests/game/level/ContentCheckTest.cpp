// The content checker over a copy of the built content, pristine and broken
// one way at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "level/ContentCheck.h"
#include "support/TestFolder.h"

namespace leveltest {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives every test its own copy of the built content in a temporary folder, so a test may damage
// files without touching the real ones or another test. The helpers are public because the lambdas
// of the breakage table are not members.
class LevelContentCheckTest : public ::testing::Test {
public:
    // Helpers the breakage table calls.
    const fs::path& root() const { return root_; }
    // Parses the file as it is now in the copy. A file that is missing or is not JSON throws,
    // which fails the test.
    json read(const std::string& rel) const {
        std::ifstream in(root_ / rel);
        return json::parse(in);
    }
    void write(const std::string& rel, const json& j) const { writeFile(root_ / rel, j.dump(1)); }
    void writeText(const std::string& rel, const std::string& text) const { writeFile(root_ / rel, text); }
    void remove(const std::string& rel) const { fs::remove(root_ / rel); }
    // Reads, changes and writes back the whole file. It is const because the change is to the
    // folder, not to this object, and the table's lambdas get a const reference.
    void edit(const std::string& rel, const std::function<void(json&)>& change) const {
        json j = read(rel);
        change(j);
        write(rel, j);
    }

protected:
    void SetUp() override {
        // Broken content logs its errors; the tests read the report instead, so the log need not
        // be printed.
        engine::Log::setPrinting(false);
        // Sounds are the sound builder's; only the clip table is referenced.
        for (const auto& e : fs::recursive_directory_iterator(VESTRO_BUILT_CONTENT)) {
            // The walk gives a folder before what is in it, so the target folder exists by the
            // time a file is copied.
            auto rel = fs::relative(e.path(), VESTRO_BUILT_CONTENT);
            if (e.is_directory())
                fs::create_directories(root_ / rel);
            else if (e.path().extension() != ".wav")
                fs::copy_file(e.path(), root_ / rel);
        }
    }
    // Uses a new checker each time, so the report reflects the files at the moment of the call.
    Vestro::Game::ContentReport check() const { return Vestro::Game::ContentCheck(root_).run(); }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }

    // Must stay before root_: members are initialised in the order of declaration, and root_ takes
    // its path from folder_.
    testsupport::TestFolder folder_{"content"};
    fs::path root_ = folder_.path();
};

// The objects of a Tiled map's layer, by layer name.
json& objects(json& map, const std::string& layer) {
    // Returns a reference into the map, so a change through it changes the map that edit() writes
    // back.
    for (auto& l : map["layers"])
        if (l["name"] == layer) return l["objects"];
    // A wrong layer name in the table throws, so it cannot pass as a breakage that changed
    // nothing.
    throw std::runtime_error("no layer " + layer);
}
// Finds the first object with that name in any layer, or null. The pointer leads into the map and
// is good until its array grows or shrinks.
json* objectNamed(json& map, const std::string& name) {
    for (auto& l : map["layers"])
        for (auto& o : l["objects"])
            if (o.value("name", "") == name) return &o;
    return nullptr;
}
// Searches the components of the template's root, not those of its children; null when the type is
// not there.
json* component(json& tpl, const std::string& type) {
    for (auto& c : tpl["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// The lower bounds on the counts keep a checker that looked at nothing from passing.
TEST_F(LevelContentCheckTest, ShippedContentPasses) {
    auto report = check();
    EXPECT_TRUE(report.ok()) << joined(report.errors);
    EXPECT_GE(report.levelsChecked, 2u);
    EXPECT_GT(report.filesChecked, 10u);
}

// A track no stage plays is only a warning: nothing replays it.
TEST_F(LevelContentCheckTest, ATrackOfNoStageIsAWarning) {
    // Named like a stage's track, for a stage no world can hold (at most 10 a world).
    fs::copy_file(root_ / "levels/w0s0.track", root_ / "levels/w0s99.track");
    // The second name does not follow the pattern of world and stage at all, and must give the
    // same warning.
    fs::copy_file(root_ / "levels/w0s0.track", root_ / "levels/old.track");
    auto report = check();
    EXPECT_TRUE(report.ok()) << joined(report.errors);
    const std::string warnings = joined(report.warnings);
    EXPECT_NE(warnings.find("levels/w0s99.track: the track of no stage"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("levels/old.track: the track of no stage"), std::string::npos) << warnings;
}

// A map that does not load is its own error, said once: no follow-on lines
// about the start point, the bands or the goal that the map does hold.
TEST_F(LevelContentCheckTest, AMapThatDoesNotLoadIsReportedOnce) {
    // Stage 1 loads its map through templates/level/stage_w0s1.json. The single error must name
    // the map file and the field, and no warning may name that template.
    edit("levels/w0s1.json", [](json& m) { m["orientation"] = "isometric"; });
    auto report = check();
    ASSERT_EQ(report.errors.size(), 1u) << joined(report.errors);
    EXPECT_NE(report.errors[0].find("levels/w0s1.json"), std::string::npos) << report.errors[0];
    EXPECT_NE(report.errors[0].find("orientation"), std::string::npos) << report.errors[0];
    for (const auto& w : report.warnings) EXPECT_EQ(w.find("stage_w0s1.json"), std::string::npos) << w;
}

// A folder that does not exist is reported as one error, not thrown as an exception.
TEST_F(LevelContentCheckTest, MissingFolderIsAnError) {
    auto report = Vestro::Game::ContentCheck(root_ / "nowhere").run();
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("not a content folder"), std::string::npos);
}

// One way to damage the copy and the words that the report must use for it. The name also becomes
// part of the test's name, so it must be unique and made of letters, digits or underscores.
struct Breakage {
    const char* name;
    std::function<void(const LevelContentCheckTest&)> apply;
    std::vector<const char*> expected;  // every fragment must appear in one error line
    bool onlyAWarning = false;          // the line is a warning and the content still passes
};
// GoogleTest finds this by its argument type and prints the name; without it, a failure would show
// the bytes of the struct.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

// Joins the copied content with the table, so each row runs as a test of its own on a fresh copy.
class LevelContentBrokenTest : public LevelContentCheckTest, public ::testing::WithParamInterface<Breakage> {};

// Applies one row after SetUp has made the copy, then looks for the expected line among the
// errors, or among the warnings for a row marked as such. Other lines may be there too.
TEST_P(LevelContentBrokenTest, ReportsTheProblemWithFileAndField) {
    GetParam().apply(*this);
    auto report = check();
    const auto& lines = GetParam().onlyAWarning ? report.warnings : report.errors;
    if (GetParam().onlyAWarning)
        EXPECT_TRUE(report.ok()) << joined(report.errors);
    else
        ASSERT_FALSE(report.ok());
    // The fragments must meet in a single line. With a file name in one line and the field in
    // another, all stays false for both and the test fails.
    bool found = false;
    for (const auto& e : lines) {
        bool all = true;
        for (const char* f : GetParam().expected) all = all && e.find(f) != std::string::npos;
        found = found || all;
    }
    EXPECT_TRUE(found) << joined(lines);
}

// Sets a map property of levels/w0s0.json (the star bands are int properties).
void setMapProperty(const LevelContentCheckTest& t, const std::string& name, int value) {
    // Changes a property that is already there. A name the map lacks changes nothing, so the row
    // would fail because its line is not reported.
    t.edit("levels/w0s0.json", [&](json& m) {
        for (auto& p : m["properties"])
            if (p["name"] == name) p["value"] = value;
    });
}
// Like objectNamed, but goes by the object's type, which is a class name or the path of the placed
// template. Null when there is none.
json* firstOfClass(json& map, const std::string& type) {
    for (auto& l : map["layers"])
        for (auto& o : l["objects"])
            if (o.value("type", "") == type) return &o;
    return nullptr;
}

// Each row starts from the shipped content and breaks one thing, so the line it expects comes from
// that change. Numbers in the expected texts, such as object ids and x ranges, come from the
// shipped maps: editing a map may mean updating its rows here.
const Breakage kBreakages[] = {
    {"ALinkThatLoops",
     [](const LevelContentCheckTest& t) {
         // The link points at itself, so following it never reaches a file. The checker must
         // report the entry and go on.
         fs::create_symlink(t.root() / "templates" / "loop.json", t.root() / "templates" / "loop.json");
     },
     {"templates/loop.json", "cannot read this entry"}},
    {"NoStartPoint",
     [](const LevelContentCheckTest& t) {
         t.edit("levels/w0s0.json", [](json& m) {
             auto& items = objects(m, "Items");
             // Leaves the loop right after erasing, because the erase makes the iterator invalid.
             for (auto it = items.begin(); it != items.end(); ++it)
                 if ((*it)["name"] == "start") {
                     items.erase(it);
                     break;
                 }
         });
     },
     {"templates/level/stage_w0s0.json", "no object tagged \"PointStart\""}},
    {"TwoStartPoints",
     [](const LevelContentCheckTest& t) {
         t.edit("levels/w0s1.json", [](json& m) {
             // Copied by value before the push_back, which may move the objects of that array.
             json copy = *objectNamed(m, "start");
             // A new id, so that the message can be seen to name the added object and not the
             // first one.
             copy["id"] = 900;
             copy["x"] = 500;
             objects(m, "Items").push_back(copy);
         });
     },
     {"levels/w0s1.json: layer 'Items', object 900", "one of 2 objects tagged \"PointStart\""}},
    // The game sends such falls to the start point: the stage plays, the checkpoint does nothing.
    {"CheckpointWithoutRespawn",
     [](const LevelContentCheckTest& t) {
         // Respawn point 1 becomes number 5. Checkpoint 0 looks for number 0 + 1, which no longer
         // exists.
         t.edit("levels/w0s0.json", [](json& m) { (*objectNamed(m, "respawn 1"))["properties"][0]["value"] = 5; });
     },
     {"levels/w0s0.json: layer 'Items'", "'checkpoint 0'", "PointStartNext.numberPoint 0",
      "no respawn point numbered 1", "falls after it go back to the start point"},
     true},
    // What holds the runner forever.
    {"SlideRisingToTheRight",
     [](const LevelContentCheckTest& t) {
         // Negating the rotation tips the slide the other way: what fell to the right now rises by
         // the same 18.4 degrees.
         t.edit("levels/w0s4.json", [](json& m) {
             json& slide = *firstOfClass(m, "GroundSlide");
             slide["rotation"] = -slide["rotation"].get<double>();
         });
     },
     {"levels/w0s4.json: GroundSlide object 10", "rises 18.4 degrees to the right"}},
    {"NoFallZone",
     [](const LevelContentCheckTest& t) {
         // The fall zone is the first object of the Zones layer. With it gone, the message names
         // the first pit, from x 18 to 20.
         t.edit("levels/w0s0.json", [](json& m) {
             auto& zones = objects(m, "Zones");
             zones.erase(zones.begin());
         });
     },
     {"templates/level/stage_w0s0.json (map levels/w0s0.json)", "no fall zone (TrapDieAll",
      "the first from x 18 to 20"}},
    {"FallZoneShortOfAPit",
     [](const LevelContentCheckTest& t) {
         // The zone keeps its left edge but now ends before the pit that starts at x 87.
         t.edit("levels/w0s0.json", [](json& m) { (*objectNamed(m, "fall zone"))["width"] = 2000; });
     },
     {"(map levels/w0s0.json): the pit from x 87 to 89.5", "has no fall zone (TrapDieAll) under it"}},
    {"StartBelowTheFallZone",
     [](const LevelContentCheckTest& t) {
         // Map y grows downwards and world y upwards, so a larger number lowers the start: 700
         // becomes 4.125, under the zone's top at 8.
         t.edit("levels/w0s0.json", [](json& m) { (*objectNamed(m, "start"))["y"] = 700; });
     },
     {"levels/w0s0.json: layer 'Items', object 1 'start': the start point at (2, 4.125)",
      "not above the fall zone there (x -6 to 278, top at y 8)"}},
    {"RespawnPointBelowTheFallZone",
     [](const LevelContentCheckTest& t) {
         // The same rule for a respawn point: a runner put back under the top of the zone could
         // not get on with the run.
         t.edit("levels/w0s0.json", [](json& m) { (*objectNamed(m, "respawn 1"))["y"] = 600; });
     },
     {"object 29 'respawn 1': respawn point 1", "not above the fall zone"}},
    // Star bands: a total in two bands earns both; an empty band is never earned.
    {"StarBandsOverlapping",
     [](const LevelContentCheckTest& t) { setMapProperty(t, "limitStar2.minStar", 20); },
     {"(map levels/w0s0.json): MapDetail.limitStar2.minStar: 20 is below limitStar1.maxStar 30",
      "a total of 21 to 30 coins earns both"}},
    {"StarBandsOutOfOrder",
     [](const LevelContentCheckTest& t) { setMapProperty(t, "limitStar3.minStar", 10); },
     {"(map levels/w0s0.json): MapDetail.limitStar3.minStar: 10 is below limitStar2.maxStar 55", "out of order"}},
    {"EmptyStarBand",
     [](const LevelContentCheckTest& t) { setMapProperty(t, "limitStar1.maxStar", 0); },
     {"(map levels/w0s0.json): MapDetail.limitStar1.maxStar: 0 is not above its minStar 0"}},
    {"StarBandsWithAGap",
     [](const LevelContentCheckTest& t) { setMapProperty(t, "limitStar2.minStar", 40); },
     {"MapDetail.limitStar2.minStar: 40 is above limitStar1.maxStar 30", "a total of 31 to 40 coins earns no star"},
     true},
    // Pickups that take away.
    {"NegativeCoinTemplate",
     [](const LevelContentCheckTest& t) {
         // Breaks the template itself, so the message names the template file and its root object.
         t.edit("templates/level/coin.json", [](json& j) { (*component(j, "Coint"))["valueCoint"] = -1; });
     },
     {"templates/level/coin.json: object '(root)': Coint.valueCoint: -1"}},
    {"NegativeCoinPlacement",
     [](const LevelContentCheckTest& t) {
         // Leaves the template alone and overrides the value on one placed coin. The message must
         // then name the map and its layer.
         t.edit("levels/w0s0.json", [](json& m) {
             (*firstOfClass(m, "templates/level/coin.json"))["properties"] =
                 json::array({{{"name", "Coint.valueCoint"}, {"type", "int"}, {"value", -3}}});
         });
     },
     {"levels/w0s0.json: layer 'Items', object", "Coint.valueCoint: -3"}},
    {"NegativeHeal",
     [](const LevelContentCheckTest& t) {
         // A negative heal counts as an error just like a negative coin, and is named by component
         // and field.
         t.edit("templates/pickups/health.json", [](json& j) { (*component(j, "RestoreHP"))["numberRecoverHP"] = -1; });
     },
     {"templates/pickups/health.json: object '(root)': RestoreHP.numberRecoverHP: -1"}},
    // Sounds: every name is a clip, every clip a file (the copy holds recipes, not the built clips).
    {"ClipTableWithoutACodeName",
     [](const LevelContentCheckTest& t) {
         // The clip is looked for by its name, not by its place, so the row survives a new order
         // of the table.
         t.edit("sounds/clips.json", [](json& clips) {
             for (auto it = clips.begin(); it != clips.end(); ++it)
                 if ((*it)["name"] == "Jump") {
                     clips.erase(it);
                     break;
                 }
         });
     },
     {"sounds/clips.json: no clip \"Jump\", which the game plays as SoundName::SOUND_PLAYER_JUMP"}},
    {"ClipWithoutAFile",
     [](const LevelContentCheckTest& t) { t.remove("sounds/Jump.sfx"); },
     {"sounds/clips.json: [24].name: clip \"Jump\" has no file"}},
    {"SkillSoundWithoutAClip",
     [](const LevelContentCheckTest& t) {
         // The record at index 2 gets a name that is in no clip, and the message must carry that
         // index.
         t.edit("scene/skills.json",
                [](json& j) { (*component(j, "SkillManager"))["skillInfos"][2]["nameDeactiveSound"] = "Skill_over"; });
     },
     {"SkillManager.skillInfos[2].nameDeactiveSound: \"Skill_over\" is not a clip of sounds/clips.json"}},
    {"CharacterSoundWithoutAClip",
     [](const LevelContentCheckTest& t) {
         // The clip names inside a character's info are checked in the same way as those of the
         // skills.
         t.edit("characters/pip.json", [](json& j) { (*component(j, "VestroFirst"))["info"]["SoundJump"] = "Hop"; });
     },
     {"characters/pip.json: VestroFirst.info.SoundJump: \"Hop\" is not a clip of sounds/clips.json"}},
    {"BandOfTheWrongType",
     [](const LevelContentCheckTest& t) {
         t.edit("levels/w0s0.json", [](json& m) {
             // Replaces the whole property, so both its type and its value are text. Even a text
             // that reads as a number, such as "9", is refused for a band.
             for (auto& p : m["properties"])
                 if (p["name"] == "limitStar2.maxStar")
                     p = {{"name", "limitStar2.maxStar"}, {"type", "string"}, {"value", "9"}};
         });
     },
     {"levels/w0s0.json, property 'limitStar2.maxStar'", "must be an int"}},
    {"LevelWithoutMapDetail",
     [](const LevelContentCheckTest& t) {
         // The new template still has an object tagged PointStart, so a missing start point is not
         // what is being reported.
         t.write("templates/level/stage_w0s1.json",
                 json{{"name", "Plain"}, {"children", json::array({{{"name", "S"}, {"tag", "PointStart"}}})}});
     },
     {"templates/level/stage_w0s1.json", "no MapDetail"}},
    {"UntaggedRespawnComponent",
     [](const LevelContentCheckTest& t) {
         // The child gets the tag but no component. A tag alone must not pass for a respawn point.
         t.edit("templates/level/start.json", [](json& j) {
             j["children"].push_back({{"name", "Marker"}, {"tag", "PointStartNext"}});
         });
     },
     {"layer 'Items'", "'start'", "tagged \"PointStartNext\" but has no PointStartNext"}},
    {"CharacterNamedLikeASavedKey",
     [](const LevelContentCheckTest& t) {
         // "Coin" is the key under which the balance is saved, so a character of that name would
         // clash with it.
         t.edit("characters/pip.json", [](json& j) { (*component(j, "VestroFirst"))["info"]["Name"] = "Coin"; });
     },
     {"characters/pip.json: VestroFirst.info.Name", "\"Coin\" is also a saved progress key"}},
    {"CharactersSharingAName",
     [](const LevelContentCheckTest& t) {
         // Nova takes the name of Pip. The message names the second file and points to the first.
         t.edit("characters/nova.json", [](json& j) { (*component(j, "VestroFirst"))["info"]["Name"] = "Pip"; });
     },
     {"characters/nova.json: VestroFirst.info.Name", "also the name of characters/pip.json"}},
    {"UnknownSkillId",
     [](const LevelContentCheckTest& t) {
         // No record has the id 77, so the character's reference leads nowhere.
         t.edit("characters/nova.json", [](json& j) { (*component(j, "VestroFirst"))["info"]["IdSkill"] = 77; });
     },
     {"characters/nova.json: VestroFirst.info.IdSkill", "no skill record has IdSkill 77"}},
    {"TooFewSkills",
     [](const LevelContentCheckTest& t) {
         // Erases the last of six records, which leaves five and shifts no other index.
         t.edit("scene/skills.json", [](json& j) { (*component(j, "SkillManager"))["skillInfos"].erase(5); });
     },
     {"SkillManager.skillInfos", "5 skill records; the game needs 6"}},
    {"UpgradeRowsOutOfStep",
     [](const LevelContentCheckTest& t) {
         // The first upgrade row must lead to level 2; starting at 3 skips a level.
         t.edit("scene/skills.json",
                [](json& j) { (*component(j, "SkillManager"))["skillInfos"][0]["upgrades"][0]["level"] = 3; });
     },
     {"SkillManager.skillInfos[0].upgrades[0].level is 3, expected 2"}},
    {"NoCharacters",
     [](const LevelContentCheckTest& t) {
         // The controller sits on a child of the scene's root, where component() does not look, so
         // the children are searched by name.
         t.edit("scene/game.json", [](json& j) {
             for (auto& c : j["children"])
                 if (c["name"] == "CharacterController") c["components"][0]["listCurCharacter"] = json::array();
         });
     },
     {"CharacterController.listCurCharacter", "no character"}},
    {"WorldWithoutStages",
     [](const LevelContentCheckTest& t) {
         // The world stays in the catalogue but its list of stages is empty.
         t.edit("catalogue.json", [](json& j) { j["worldsInfo"][0]["listStage"] = json::array(); });
     },
     {"catalogue.json", "worldsInfo[0]"}},
    {"UnknownTemplateField",
     [](const LevelContentCheckTest& t) {
         // A field that the component does not know is an error and is not passed over, so a
         // misspelt name is noticed.
         t.edit("templates/level/goal.json", [](json& j) { (*component(j, "Portal"))["speed"] = 3; });
     },
     {"templates/level/goal.json", "Portal.speed: unknown field"}},
    {"BrokenJson",
     [](const LevelContentCheckTest& t) { writeFile(t.root() / "templates/level/extra.json", "{ \"name\": "); },
     {"templates/level/extra.json: name: not valid JSON"}},
    {"NumberTooLargeInATemplate",
     [](const LevelContentCheckTest& t) {
         // 1e400 is beyond the range of a double, which ends near 1.8e308. It is written as raw
         // text because a json value could not hold it.
         writeFile(t.root() / "templates/level/extra.json", R"({"name": "Extra", "position": [0, 1e400]})");
     },
     {"templates/level/extra.json: position[1]: number out of range: 1e400"}},
    {"NumberTooLargeInTheCatalogue",
     [](const LevelContentCheckTest& t) {
         // Puts a marker in the right place first, then swaps it in the text. The three characters
         // replaced are the marker and its two quotes, so the file ends up with a bare number.
         t.edit("catalogue.json", [](json& j) { j["worldsInfo"][0]["listStage"][1]["cashUnlockPrice"] = "@"; });
         std::ifstream in(t.root() / "catalogue.json");
         std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
         writeFile(t.root() / "catalogue.json", text.replace(text.find("\"@\""), 3, "1e400"));
     },
     {"catalogue.json: worldsInfo[0].listStage[1].cashUnlockPrice: number out of range: 1e400"}},
    {"TrapKindOutOfRange",
     [](const LevelContentCheckTest& t) {
         // The template still parses with a kind of 7; it is the value that is out of range.
         t.edit("templates/hazards/spikes.json", [](json& j) { (*component(j, "TrapCore"))["Kind"] = 7; });
     },
     {"templates/hazards/spikes.json", "TrapCore.Kind"}},
    {"BobbingTrapWithNoSpeed",
     [](const LevelContentCheckTest& t) {
         // A trap of this kind moves by its speed, so 0 is reported as an error.
         t.edit("templates/hazards/spike_ball.json", [](json& j) { (*component(j, "TrapCore"))["MoveSpeed"] = 0; });
     },
     {"templates/hazards/spike_ball.json: object '(root)'", "TrapCore.MoveSpeed: 0"}},
    {"TrapWithoutCollider",
     [](const LevelContentCheckTest& t) {
         // The collider is found by its type. The trap's other parts stay, so the missing collider
         // is the problem reported.
         t.edit("templates/hazards/saw.json", [](json& j) {
             auto& cs = j["components"];
             for (auto it = cs.begin(); it != cs.end(); ++it)
                 if ((*it)["type"] == "CircleCollider") {
                     cs.erase(it);
                     break;
                 }
         });
     },
     {"templates/hazards/saw.json", "TrapCore: no collider"}},
    {"EnemyWithoutRenderer",
     [](const LevelContentCheckTest& t) {
         // An explicit null, not a missing field: the reference is there and empty.
         t.edit("templates/enemies/walker.json", [](json& j) { (*component(j, "EnemyWalk"))["renderer"] = nullptr; });
     },
     {"templates/enemies/walker.json", "EnemyWalk.renderer: empty"}},
    {"WalkerWithoutItsBody",
     [](const LevelContentCheckTest& t) {
         // The same for the body, with the renderer left in place, so each reference is seen to be
         // checked by itself.
         t.edit("templates/enemies/walker.json", [](json& j) { (*component(j, "EnemyWalk"))["rigibody2D"] = nullptr; });
     },
     {"templates/enemies/walker.json", "EnemyWalk.rigibody2D: empty"}},
    {"EmptyEnemyPlacer",
     [](const LevelContentCheckTest& t) {
         // A placer that has nothing to choose from is reported on its list, in the template's own
         // file.
         t.edit("templates/enemies/random.json",
                [](json& j) { (*component(j, "EnemyController"))["enemyPerfabs"] = json::array(); });
     },
     {"templates/enemies/random.json", "EnemyController.enemyPerfabs: empty"}},
    {"LevelOverrideStopsAnEnemy",
     [](const LevelContentCheckTest& t) {
         // Places a bird from a template that is left as it is and sets its speed to 0 in the map.
         // This shows that the check sees the values after the map's overrides, and that the error
         // names the placed object.
         t.edit("levels/w0s0.json", [](json& m) {
             objects(m, "Items")
                 .push_back(
                     {{"id", 900},
                      {"name", "bird"},
                      {"type", "templates/enemies/bird.json"},
                      {"point", true},
                      {"x", 600},
                      {"y", 400},
                      {"rotation", 0},
                      {"width", 0},
                      {"height", 0},
                      {"visible", true},
                      {"properties",
                       json::array({{{"name", "EnemyFlyToPlayer.flySpeed"}, {"type", "float"}, {"value", 0}}})}});
         });
     },
     {"levels/w0s0.json: layer 'Items', object 900 'bird'", "EnemyFlyToPlayer.flySpeed: 0"}},
    {"ZeroShotInterval",
     [](const LevelContentCheckTest& t) {
         // The time between two shots must be above zero, and so a delay of 0 is an error.
         t.edit("templates/enemies/shooter_fly.json",
                [](json& j) { (*component(j, "EnemyFlyToPlayerAndAtt"))["timeShotDelay"] = 0; });
     },
     {"templates/enemies/shooter_fly.json", "EnemyFlyToPlayerAndAtt.timeShotDelay: 0"}},
    {"ZeroRiseTime",
     [](const LevelContentCheckTest& t) {
         // A rise that takes no time is refused as well.
         t.edit("templates/enemies/riser_att.json", [](json& j) { (*component(j, "EnemyUpAndAtt"))["timeFlyUp"] = 0; });
     },
     {"templates/enemies/riser_att.json", "EnemyUpAndAtt.timeFlyUp: 0"}},
    {"ZeroAimedShotInterval",
     [](const LevelContentCheckTest& t) {
         // Here the value is below zero, where the rows before it use exactly 0.
         t.edit("templates/enemies/riser_shot.json",
                [](json& j) { (*component(j, "EnemyUpAndShot"))["shootInterval"] = -1; });
     },
     {"templates/enemies/riser_shot.json", "EnemyUpAndShot.shootInterval: -1"}},
    {"ShooterWithoutABullet",
     [](const LevelContentCheckTest& t) {
         // The path leads to a real template that loads, so the error is about what it lacks: a
         // BulletEnemy.
         t.edit("templates/enemies/shooter_walk.json",
                [](json& j) { (*component(j, "EnemyWalkToPlayer"))["bulletFly"] = "templates/enemies/walker.json"; });
     },
     {"templates/enemies/shooter_walk.json", "EnemyWalkToPlayer.bulletFly", "has no BulletEnemy"}},
    {"JumperWithoutASensor",
     [](const LevelContentCheckTest& t) {
         // The jumper refers to a separate object that notices the player; with the reference
         // empty it is reported by field.
         t.edit("templates/enemies/jumper.json",
                [](json& j) { (*component(j, "EnemyJump"))["catchPlayer"] = nullptr; });
     },
     {"templates/enemies/jumper.json", "EnemyJump.catchPlayer: empty"}},
    // Each stage's input track: the replay tests play the catalogue's stages.
    {"StageWithoutATrack",
     [](const LevelContentCheckTest& t) { t.remove("levels/w0s3.track"); },
     {"levels/w0s3.track: missing", "stage 0:3 of the catalogue"}},
    {"NewStageWithoutATrack",
     [](const LevelContentCheckTest& t) {
         // Appends a copy of the first stage. The world then has a stage at index 6, and the
         // missing track is named after that index, not after the stage it was copied from.
         t.edit("catalogue.json", [](json& c) {
             auto& stages = c["worldsInfo"][0]["listStage"];
             stages.push_back(stages[0]);
         });
     },
     {"levels/w0s6.track: missing"}},
    {"TrackOfAnotherStage",
     [](const LevelContentCheckTest& t) { t.writeText("levels/w0s1.track", "fps 60\nplay 0:2:0\n10 tap\n"); },
     {"levels/w0s1.track: plays stage 0:2, not stage 0:1"}},
    {"TrackWithoutAPlayLine",
     [](const LevelContentCheckTest& t) { t.writeText("levels/w0s2.track", "10 tap\n"); },
     {"levels/w0s2.track", "no 'play W:S:C' line"}},
    {"TrackWithABadLine",
     [](const LevelContentCheckTest& t) { t.writeText("levels/w0s4.track", "play 0:4:0\n10 tap\n12 jump\n"); },
     {"levels/w0s4.track:3"}},
    {"TrackOfACharacterTheSceneLacks",
     [](const LevelContentCheckTest& t) { t.writeText("levels/w0s5.track", "play 0:5:99\n10 tap\n"); },
     {"levels/w0s5.track: plays character 99"}},
};

// Takes each test's name from its row, so a failure names the breakage and a single row can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, LevelContentBrokenTest, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
