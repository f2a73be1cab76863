/*
 * Loads catalogues through CatalogueLoader and checks both what arrives in the data and the exact
 * text of the errors. The tests start from validCatalogue() as JSON, change it where needed, and
 * pass it to the fixture, which writes it to a temporary content folder, opens a new template
 * library on that folder and runs the loader. A load with errors gives no catalogue but a list of
 * messages, each naming the file and the field path. Level templates are the exception: their
 * contents are read when a ref is first used, so mistakes inside them show up on the ref and not
 * in the load result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TempContent.h"
#include "data/CatalogueLoader.h"
#include "data/MapDetail.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using nlohmann::json;
using Vestro::Game::Data::CatalogueLoader;
using Vestro::Game::Data::CatalogueLoadResult;

namespace {

// Puts one error on each line for failure messages, so a load that fails unexpectedly shows what
// the loader complained about and not just that ok() was false.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Becomes levels/level1.json in the temporary folder. The bands meet at 10 and 20, and the numbers
// differ enough for ALevelTemplateRefIsLoadedAndBuildsItsStarBands to tell one band from another,
// so a change here must be followed there.
const char* kLevelTemplate = R"({
  "name": "Level1",
  "components": [{"type": "MapDetail",
                  "limitStar1": {"minStar": 0, "maxStar": 10, "reward": 50},
                  "limitStar2": {"minStar": 10, "maxStar": 20, "reward": 100},
                  "limitStar3": {"minStar": 20, "maxStar": 0, "reward": 200}}]
})";

// A small catalogue that loads: each broken copy below changes one thing.
json validCatalogue() {
    // Several values are here for one test each: the "./" in the main image path has to be
    // normalised away, stage 2 has a null template while stage 3 has no template field, and
    // isOnBg1, starBonus and the second gift's icon are left out to show their defaults. The
    // broken cases also count on three stages, two gifts and one shop item being present.
    return json::parse(R"({
      "worldsInfo": [{
        "title": "Test World",
        "spriteMainImage": "sprites/./world.svg",
        "bonus": {"diamondBonus": 120},
        "listStage": [
          {"level": 1, "spriteIcon": "sprites/stage.svg", "prefabLevelMap": "levels/level1.json", "cashUnlockPrice": 0},
          {"level": 2, "prefabLevelMap": null, "cashUnlockPrice": 80},
          {"level": 3, "cashUnlockPrice": 90}
        ],
        "isOnBg2": false, "bg2": "sprites/world.svg", "offsetBg2": [1.5, -2]
      }],
      "spinGifts": [{"nameGift": "5", "icon": "sprites/stage.svg", "rewardCoin": 5}, {"nameGift": "9", "rewardCoin": 9}],
      "itemShops": [{"name": "Heart", "price": 100, "goItem": null}]
    })");
}

// Owns the temporary folder and the library of the latest load. Tests keep their results in
// locals, which are destroyed before these members, so refs in a result still have their library
// and files behind them while a test runs.
class CatalogueLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader reports a sprite whose file does not exist, so both pictures named by
        // validCatalogue() have to be on disk before any load. An empty svg element is enough
        // here, as the tests look at paths and never at pixels.
        content.write("sprites/world.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        content.write("sprites/stage.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
        content.write("levels/level1.json", kLevelTemplate);
        // The text "x" stands where minStar needs a whole number. validCatalogue() does not refer
        // to this file, so it affects just the test that points a stage at it.
        content.write("levels/broken.json",
                      R"({"name": "Broken", "components": [{"type": "MapDetail", "limitStar1": {"minStar": "x"}}]})");
        engine::Log::setPrinting(false);
    }
    // Printing is a setting of the log as a whole and not of this fixture, so it is put back for
    // whatever test runs next in the same process.
    void TearDown() override { engine::Log::setPrinting(true); }

    // The library is kept in a member because template refs are resolved at first use, which comes
    // after this method has returned. A second call in one test replaces both the file and the
    // library, so finish with the refs of one result before loading again.
    CatalogueLoadResult loadText(const std::string& text) {
        content.write("catalogue.json", text);
        library = content.library();
        return CatalogueLoader(*library).load();
    }
    // The json type keeps object keys sorted, so the file written lists itemShops before spinGifts
    // and worldsInfo, whatever order validCatalogue() has them in.
    CatalogueLoadResult loadJson(const json& j) { return loadText(j.dump(2)); }

    datatest::TempContent content;
    std::unique_ptr<engine::TemplateLibrary> library;
};

TEST_F(CatalogueLoaderTest, TheShippedCatalogueLoads) {
    // Reads the game's own content folder and not the temporary one, so this test fails when the
    // real catalogue is edited into something the loader refuses. The library is declared before
    // the result and so outlives the refs inside it.
    engine::TemplateLibrary shipped{engine::ContentFolder(VESTRO_SOURCE_CONTENT)};
    auto result = CatalogueLoader(shipped).load();
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    EXPECT_TRUE(result.errors.empty());
    const auto& data = *result.catalogue;
    ASSERT_GE(data.worldsInfo.size(), 1u);
    for (const auto& world : data.worldsInfo) {
        EXPECT_FALSE(world.title.empty());
        EXPECT_GE(world.listStage.size(), 1u);
        // Nothing run-time comes from the file: totals start from zero whatever is saved.
        EXPECT_EQ(world.allStar, 0);
        EXPECT_EQ(world.GetTotalStars(), 0);
        EXPECT_TRUE(world.nameKey.empty());
        for (const auto& stage : world.listStage) {
            EXPECT_FALSE(stage.isUnlock);
            EXPECT_TRUE(stage.nameKeyUnlock.empty());
        }
    }
    // These are exact counts: adding or removing a prize or a shop item in the real catalogue
    // means changing the number here too.
    EXPECT_EQ(data.spinGifts.size(), 8u);
    EXPECT_EQ(data.itemShops.size(), 3u);
    for (const auto& gift : data.spinGifts) EXPECT_GT(gift.rewardCoin, 0) << gift.nameGift;
    for (const auto& item : data.itemShops) EXPECT_GT(item.price, 0) << item.name;
}

TEST_F(CatalogueLoaderTest, AuthoredFieldsArriveAndTheRestKeepTheirDefaults) {
    auto result = loadJson(validCatalogue());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    const auto& world = result.catalogue->worldsInfo.at(0);
    EXPECT_EQ(world.title, "Test World");
    EXPECT_EQ(world.spriteMainImage.path, "sprites/world.svg");  // normalised
    EXPECT_EQ(world.bonus.diamondBonus, 120);
    // Left out of the JSON bonus, so it keeps its default, while diamondBonus beside it arrives as
    // 120. A partly filled object must not disturb the fields it does not mention.
    EXPECT_EQ(world.bonus.starBonus, 0);
    EXPECT_TRUE(world.bonus.nameKey.empty());
    // The file says nothing of isOnBg1, so this is the default of true, while isOnBg2 is false
    // because the file says so. The bg2 path below is still kept although its layer is switched
    // off.
    EXPECT_TRUE(world.isOnBg1);
    EXPECT_FALSE(world.isOnBg2);
    EXPECT_EQ(world.offsetBg2, (engine::Vec2{1.5f, -2.0f}));
    EXPECT_EQ(world.bg2.path, "sprites/world.svg");
    EXPECT_TRUE(world.bg1.empty());
    ASSERT_EQ(world.listStage.size(), 3u);
    EXPECT_EQ(world.listStage[1].cashUnlockPrice, 80);
    EXPECT_EQ(world.listStage[2].level, 3);
    EXPECT_TRUE(world.listStage[2].spriteIcon.empty());
    // Stage 2 writes null and stage 3 leaves the field out; both must read as no template, without
    // an error.
    EXPECT_FALSE(world.listStage[1].prefabLevelMap);
    EXPECT_FALSE(world.listStage[2].prefabLevelMap);
    ASSERT_EQ(result.catalogue->spinGifts.size(), 2u);
    EXPECT_EQ(result.catalogue->spinGifts[1].rewardCoin, 9);
    EXPECT_TRUE(result.catalogue->spinGifts[1].icon.empty());
    EXPECT_FALSE(result.catalogue->itemShops.at(0).goItem);
}

TEST_F(CatalogueLoaderTest, ALevelTemplateRefIsLoadedAndBuildsItsStarBands) {
    auto result = loadJson(validCatalogue());
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    const auto& ref = result.catalogue->worldsInfo[0].listStage[0].prefabLevelMap;
    // Testing the ref is its first use, so the template file is read and parsed here and not
    // during load().
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.path, "levels/level1.json");

    engine::Scene scene;
    engine::GameObject* level = ref->instantiate(scene, {0, 0});
    ASSERT_NE(level, nullptr);
    auto* detail = level->getComponent<Vestro::Game::Controller::MapDetail>();
    ASSERT_NE(detail, nullptr);
    // One value from each band, all from kLevelTemplate, shows that the three were filled
    // separately and not from the same entry.
    EXPECT_EQ(detail->limitStar1.maxStar, 10);
    EXPECT_EQ(detail->limitStar2.minStar, 10);
    EXPECT_EQ(detail->limitStar3.reward, 200);
}

// One way to spoil a valid catalogue, with the errors it must cause. The function edits the copy
// in place and may replace the whole document, as the case that turns it into a list does.
struct BrokenCase {
    const char* what;
    std::function<void(json&)> breakIt;
    std::vector<std::string> errors;  // exactly these, in this order
};

// Counts from zero, as the error paths do, while the "level" values count from one: stage(j, 2) is
// the stage with level 3. It returns a reference, so a caller can change one field or replace the
// entire stage.
json& stage(json& j, int s) { return j["worldsInfo"][0]["listStage"][s]; }

TEST_F(CatalogueLoaderTest, BrokenCopiesNameTheFileAndTheFieldPath) {
    // Fields the game fills in while running share this ending. They are known names, so they get
    // this advice and not the "unknown field" message.
    const std::string runTime = ": filled in at run time; remove it from the catalogue";
    // Some cases sit close to a limit. 3000000000 is a valid JSON integer but above the int
    // maximum of 2147483647, so it is out of range and not of the wrong type. The path
    // "levels/../../x.json" starts inside the content folder, yet goes down one and up two, which
    // ends outside. An empty list and a missing one give the same message, both for worlds and for
    // stages.
    const BrokenCase cases[] = {
        {"a price as text",
         [](json& j) { stage(j, 2)["cashUnlockPrice"] = "cheap"; },
         {"catalogue.json: worldsInfo[0].listStage[2].cashUnlockPrice: expected a whole number, got a string"}},
        {"an unknown stage field",
         [](json& j) { stage(j, 0)["price"] = 5; },
         {"catalogue.json: worldsInfo[0].listStage[0].price: unknown field"}},
        {"a misspelt world field",
         [](json& j) { j["worldsInfo"][0]["titel"] = "x"; },
         {"catalogue.json: worldsInfo[0].titel: unknown field"}},
        {"a stage that is not an object",
         [](json& j) { stage(j, 1) = 7; },
         {"catalogue.json: worldsInfo[0].listStage[1]: expected an object, got a whole number"}},
        {"a run-time world total",
         [](json& j) { j["worldsInfo"][0]["allStar"] = 9; },
         {"catalogue.json: worldsInfo[0].allStar" + runTime}},
        {"a run-time world key",
         [](json& j) { j["worldsInfo"][0]["nameKey"] = "World0"; },
         {"catalogue.json: worldsInfo[0].nameKey" + runTime}},
        {"a run-time bonus flag",
         [](json& j) { j["worldsInfo"][0]["bonus"]["isGetBonus"] = true; },
         {"catalogue.json: worldsInfo[0].bonus.isGetBonus" + runTime}},
        {"run-time stage fields",
         [](json& j) {
             // Two stages are spoiled in one copy, so the expected list also shows that the loader
             // goes on after the first error and reports in stage order.
             stage(j, 1)["starFinish"] = 3;
             stage(j, 2)["nameKeyUnlock"] = "StageUnlock02";
         },
         {"catalogue.json: worldsInfo[0].listStage[1].starFinish" + runTime,
          "catalogue.json: worldsInfo[0].listStage[2].nameKeyUnlock" + runTime}},
        {"an offset that is not a pair",
         [](json& j) { j["worldsInfo"][0]["offsetBg2"] = {1}; },
         {"catalogue.json: worldsInfo[0].offsetBg2: expected [x, y], got a list"}},
        {"a layer flag as a number",
         [](json& j) { j["worldsInfo"][0]["isOnBg1"] = 1; },
         {"catalogue.json: worldsInfo[0].isOnBg1: expected true or false, got a whole number"}},
        {"a title of null",
         [](json& j) { j["worldsInfo"][0]["title"] = nullptr; },
         {"catalogue.json: worldsInfo[0].title: expected a string, got null"}},
        {"a bonus beyond int",
         [](json& j) { j["worldsInfo"][0]["bonus"]["diamondBonus"] = 3000000000LL; },
         {"catalogue.json: worldsInfo[0].bonus.diamondBonus: number out of range"}},
        {"a fractional prize",
         [](json& j) { j["spinGifts"][1]["rewardCoin"] = 1.5; },
         {"catalogue.json: spinGifts[1].rewardCoin: expected a whole number, got a number"}},
        {"shop items not a list",
         [](json& j) { j["itemShops"] = json::object(); },
         {"catalogue.json: itemShops: expected a list, got an object"}},
        {"an unknown top-level field",
         [](json& j) { j["shops"] = json::array(); },
         {"catalogue.json: shops: unknown field"}},
        {"a sprite outside the content folder",
         [](json& j) { j["worldsInfo"][0]["spriteMainImage"] = "../secret.svg"; },
         {"catalogue.json: worldsInfo[0].spriteMainImage: content path '../secret.svg' leaves the content folder"}},
        {"an absolute sprite path",
         [](json& j) { j["worldsInfo"][0]["bg1"] = "/etc/passwd"; },
         {"catalogue.json: worldsInfo[0].bg1: content path '/etc/passwd' must be relative to the content folder"}},
        {"a missing sprite",
         [](json& j) { j["spinGifts"][0]["icon"] = "sprites/none.svg"; },
         {"catalogue.json: spinGifts[0].icon: content file 'sprites/none.svg' does not exist"}},
        {"a missing shop template",
         [](json& j) { j["itemShops"][0]["goItem"] = "items/none.json"; },
         {"catalogue.json: itemShops[0].goItem: content file 'items/none.json' does not exist"}},
        {"a template ref as a number",
         [](json& j) { stage(j, 1)["prefabLevelMap"] = 4; },
         {"catalogue.json: worldsInfo[0].listStage[1].prefabLevelMap: expected a template path, got a whole number"}},
        {"a level template outside the content folder",
         [](json& j) { stage(j, 1)["prefabLevelMap"] = "levels/../../x.json"; },
         {"catalogue.json: worldsInfo[0].listStage[1].prefabLevelMap: content path 'levels/../../x.json' leaves the "
          "content folder"}},
        {"no world",
         [](json& j) { j["worldsInfo"] = json::array(); },
         {"catalogue.json: worldsInfo: needs at least one world"}},
        {"no world list",
         [](json& j) { j.erase("worldsInfo"); },
         {"catalogue.json: worldsInfo: needs at least one world"}},
        {"a world without stages",
         [](json& j) { j["worldsInfo"][0]["listStage"] = json::array(); },
         {"catalogue.json: worldsInfo[0].listStage: needs at least one stage"}},
        {"a world without a stage list",
         [](json& j) { j["worldsInfo"][0].erase("listStage"); },
         {"catalogue.json: worldsInfo[0].listStage: needs at least one stage"}},
        {"a catalogue that is a list",
         [](json& j) { j = json::array(); },
         {"catalogue.json: expected an object with worldsInfo, spinGifts and itemShops, got a list"}},
    };
    // Each case starts from a new valid copy, so one case's damage cannot reach the next.
    // Comparing the whole error list also catches a single mistake that sets off extra messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json broken = validCatalogue();
        c.breakIt(broken);
        auto result = loadJson(broken);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.catalogue, nullptr);
        EXPECT_EQ(result.errors, c.errors);
    }
}

// The load succeeds because the loader checks that the template file exists but does not look
// inside it; a missing file, by contrast, is an error of the load itself.
TEST_F(CatalogueLoaderTest, ABrokenLevelTemplateLoadsAtFirstUseAndReadsAsNoneWithItsErrors) {
    json broken = validCatalogue();
    stage(broken, 2)["prefabLevelMap"] = "levels/broken.json";
    auto result = loadJson(broken);
    ASSERT_TRUE(result.ok()) << joined(result.errors);
    const auto& ref = result.catalogue->worldsInfo[0].listStage[2].prefabLevelMap;
    EXPECT_EQ(ref.path, "levels/broken.json");
    // Must stay ahead of the checks below: converting the ref to bool is what triggers reading the
    // file, and from then on loadError() has text.
    EXPECT_TRUE(ref.loadError().empty()) << "not loaded before it is used";
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(
        ref.loadError().find("levels/broken.json: (root): MapDetail.limitStar1: minStar: expected a whole number"),
        std::string::npos)
        << ref.loadError();
    EXPECT_FALSE(ref) << "asked again, still none";
}

// Four mistakes in different parts of the document must all come back from one load. The order
// expected is worlds, then gifts, then shop items, although the written text has its keys sorted
// and so starts with itemShops.
TEST_F(CatalogueLoaderTest, EveryBrokenRecordIsReportedInOneLoad) {
    json broken = validCatalogue();
    stage(broken, 0)["level"] = "one";
    broken["worldsInfo"][0]["allStar"] = 6;
    broken["spinGifts"][0]["rewardCoin"] = "lots";
    broken["itemShops"][0]["price"] = true;
    auto result = loadJson(broken);
    EXPECT_EQ(result.errors,
              (std::vector<std::string>{
                  "catalogue.json: worldsInfo[0].allStar: filled in at run time; remove it from the catalogue",
                  "catalogue.json: worldsInfo[0].listStage[0].level: expected a whole number, got a string",
                  "catalogue.json: spinGifts[0].rewardCoin: expected a whole number, got a string",
                  "catalogue.json: itemShops[0].price: expected a whole number, got a bool",
              }));
}

TEST_F(CatalogueLoaderTest, AFileThatCannotBeReadIsNamed) {
    // Nothing has written catalogue.json yet in this test, so the library opens on a folder
    // without it. These messages have no field path, since no document was ever read.
    library = content.library();
    EXPECT_EQ(CatalogueLoader(*library).load().errors,
              std::vector<std::string>{"content file 'catalogue.json' does not exist"});
    EXPECT_EQ(CatalogueLoader(*library).load("../catalogue.json").errors,
              std::vector<std::string>{"content path '../catalogue.json' leaves the content folder"});

    // The text is 16 characters long and stops just after the bracket, so the parser fails at
    // column 17, while waiting for the first world; hence the path worldsInfo[0]. Comparing with
    // rfind at position 0 checks the start only and leaves the JSON library's own wording free.
    auto result = loadText("{\"worldsInfo\": [");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("catalogue.json: worldsInfo[0]: not valid JSON: line 1, column 17: ", 0), 0u)
        << result.errors[0];
}

TEST_F(CatalogueLoaderTest, ValuesTheJsonLibraryRefusesNameTheirField) {
    // The valid catalogue with the value `mark` sets written as the raw text `raw`.
    auto withRaw = [](const std::function<void(json&)>& mark, const std::string& raw) {
        // The mark function puts "@" in one field, and the three characters of that quoted text
        // are then swapped for the raw text. This goes through text because a json value cannot
        // hold 1e400, and dump() throws on invalid UTF-8. No earlier value may be "@", as the
        // first match is the one replaced.
        json j = validCatalogue();
        mark(j);
        std::string text = j.dump(2);
        return text.replace(text.find("\"@\""), 3, raw);
    };
    auto price = [](json& j) { stage(j, 2)["cashUnlockPrice"] = "@"; };
    auto offsetY = [](json& j) { j["worldsInfo"][0]["offsetBg2"][1] = "@"; };
    auto title = [](json& j) { j["worldsInfo"][0]["title"] = "@"; };
    // 1e400 and -1e999 are too large for a double, so parsing itself refuses them and the path
    // reaches the element, offsetBg2[1]. 1e39 fits a double but not a float, whose maximum is
    // about 3.4e38, so it is refused later and the path names the pair. The byte e9 followed by a
    // quote is not valid UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {withRaw(price, "1e400"),
         "catalogue.json: worldsInfo[0].listStage[2].cashUnlockPrice: number out of range: 1e400"},
        {withRaw(offsetY, "-1e999"), "catalogue.json: worldsInfo[0].offsetBg2[1]: number out of range: -1e999"},
        {withRaw(offsetY, "1e39"), "catalogue.json: worldsInfo[0].offsetBg2: number out of range for a float: 1e+39"},
        {withRaw(price, "\"90\""),
         "catalogue.json: worldsInfo[0].listStage[2].cashUnlockPrice: expected a whole number"},
        {withRaw(title, "\"Caf\xe9\""), "catalogue.json: worldsInfo[0].title: not valid JSON: line "},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        auto result = loadText(text);
        EXPECT_FALSE(result.ok());
        ASSERT_EQ(result.errors.size(), 1u) << joined(result.errors);
        EXPECT_EQ(result.errors[0].rfind(message, 0), 0u) << result.errors[0];
    }
}

// Keys join the world and stage indices with nothing between them, so two different stages can end
// up with one saved value. The loader has to refuse such a shape, or progress in one stage would
// show in the other.
TEST_F(CatalogueLoaderTest, StagesThatWouldShareSavedKeysAreRefused) {
    // Twelve worlds: world 1 stage 12 and world 11 stage 2 both save under StageUnlock112.
    json j = validCatalogue();
    json world = j["worldsInfo"][0];
    world["listStage"] = json::array();
    for (int s = 0; s < 3; ++s) world["listStage"].push_back({{"level", s + 1}});
    j["worldsInfo"] = json::array();
    for (int w = 0; w < 12; ++w) j["worldsInfo"].push_back(world);
    // World 1 grows from 3 to 13 stages, indices 0 to 12, while the other worlds keep 0 to 2. Its
    // stages 10, 11 and 12 give 110, 111 and 112, the same digits as world 11 with stages 0, 1 and
    // 2.
    for (int s = 3; s < 13; ++s) j["worldsInfo"][1]["listStage"].push_back({{"level", s + 1}});

    auto result = loadJson(j);
    ASSERT_FALSE(result.ok());
    // 1,10 / 11,0 ... 1,12 / 11,2: three stage pairs meet.
    EXPECT_EQ(result.errors.size(), 3u) << joined(result.errors);
    EXPECT_NE(std::find(result.errors.begin(), result.errors.end(),
                        "catalogue.json: worldsInfo[11].listStage[2]: saves under the same keys as "
                        "worldsInfo[1].listStage[12] (StageUnlock112, StageStar112); keep to at most 10 worlds or at "
                        "most 10 stages in every world"),
              result.errors.end())
        << joined(result.errors);
}

TEST_F(CatalogueLoaderTest, ManyWorldsOrManyStagesAloneLoad) {
    // In the first shape world indices stay within 0 to 9, so the first digit is the world; in the
    // second the stage indices do, so the last digit is the stage. Either way the digits can be
    // split in just one way and no keys meet.
    const std::pair<int, int> shapes[] = {{10, 14}, {14, 10}};  // worlds, stages per world
    for (const auto& [worlds, stages] : shapes) {
        json j = validCatalogue();
        json world = j["worldsInfo"][0];
        world["listStage"] = json::array();
        for (int s = 0; s < stages; ++s) world["listStage"].push_back({{"level", s + 1}});
        j["worldsInfo"] = json::array();
        for (int w = 0; w < worlds; ++w) j["worldsInfo"].push_back(world);
        auto result = loadJson(j);
        EXPECT_TRUE(result.ok()) << worlds << "x" << stages << "\n" << joined(result.errors);
    }
}

}  // namespace
