// The records that live on templates (characters, skills, sounds, star
// bands) authored the way level and character templates author them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempContent.h"
#include "data/AudioInfo.h"
#include "data/CharacterInfor.h"
#include "data/MapDetail.h"
#include "data/SkillInfo.h"
#include "data/SkillInfor.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace datatest {

// Gives each record a field on a component, since templates author components and not bare
// records.
class DataRecordProbe : public engine::Component {
    ENGINE_COMPONENT(DataRecordProbe)
public:
    Vestro::Game::Data::CharacterInfor info;
    std::vector<Vestro::Game::Data::SkillInfo> skillInfos;
    std::vector<Vestro::Game::Data::AudioInfo> sounds;
    // A type of its own beside SkillInfo: here Name, Level, MaxLevel and timeLife are authored
    // directly as numbers.
    Vestro::Game::Data::SkillInfor legacy;
    // These strings are the keys the tests' JSON uses under the component, and they come back in
    // error paths such as "DataRecordProbe.skillInfos: [0]: level". Renaming one breaks both.
    static void describe(engine::ClassBuilder<DataRecordProbe>& c) {
        c.field("info", &DataRecordProbe::info)
            .field("skillInfos", &DataRecordProbe::skillInfos)
            .field("sounds", &DataRecordProbe::sounds)
            .field("legacy", &DataRecordProbe::legacy);
    }
};
ENGINE_REGISTER_COMPONENT(DataRecordProbe, engine::Component);

}  // namespace datatest

namespace {

using datatest::DataRecordProbe;
using Vestro::Game::Controller::MapDetail;

class RecordAuthoringTest : public ::testing::Test {
protected:
    // The printing switch is static, so TearDown has to turn it back on or the tests that run
    // afterwards would stay silent.
    void SetUp() override { engine::Log::setPrinting(false); }
    void TearDown() override { engine::Log::setPrinting(true); }

    // The template's problems, or none with `built` holding the instance.
    std::string build(const std::string& componentJson, engine::GameObject*& built) {
        // Wraps one component in an object named "T". Each call overwrites the same t.json, so a
        // test can load several variants in a loop.
        content.write("t.json", R"({"name": "T", "components": [)" + componentJson + "]}");
        // Held in a member so the library outlives this call, as the instance does. Assigning a
        // new one destroys the library of the call before.
        library = content.library();
        std::string error;
        auto tpl = library->load("t.json", error);
        // Set on both paths: a failed load resets the caller's pointer to null, so no instance
        // from an earlier call is mistaken for this one's.
        built = tpl ? tpl->instantiate(scene, {0, 0}) : nullptr;
        return error;
    }

    datatest::TempContent content;
    // Members are destroyed in reverse order: the scene with its instances goes first, then this
    // library, then the folder it was built over.
    std::unique_ptr<engine::TemplateLibrary> library;
    engine::Scene scene;
};

// Absent and zero are different prices. The first case leaves moneyToUnlock out and gets the
// default of 999, while an authored 0 is kept and not replaced by that default.
TEST_F(RecordAuthoringTest, ACharacterAuthoredWithoutAPriceCosts999AndZeroMarksAFreeOne) {
    const std::pair<const char*, int> cases[] = {
        {R"({"Name": "Vestro", "Health": 3})", 999},
        {R"({"Name": "Vestro", "moneyToUnlock": 0})", 0},
        {R"({"Name": "Vestro", "moneyToUnlock": 1500})", 1500},
    };
    for (const auto& [info, price] : cases) {
        engine::GameObject* obj = nullptr;
        // Asserted before the instance is read, because obj is null when the load fails. The
        // failing record is printed with the error.
        ASSERT_EQ(build(std::string(R"({"type": "DataRecordProbe", "info": )") + info + "}", obj), "") << info;
        const auto& c = obj->getComponent<DataRecordProbe>()->info;
        EXPECT_EQ(c.Name, "Vestro");
        EXPECT_EQ(c.moneyToUnlock, price) << info;
    }
}

TEST_F(RecordAuthoringTest, EveryCharacterFieldIsAuthoredInOrder) {
    // The avatar below names this file, so a minimal SVG is put in the content folder before the
    // template is loaded.
    content.write("sprites/ana.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    engine::GameObject* obj = nullptr;
    // An unknown key would make the error non-empty, so the load itself covers the keys that are
    // not read back below, such as SoundRun.
    ASSERT_EQ(build(R"({"type": "DataRecordProbe", "info": {
        "IdSkill": 4, "SpriteAvatar": "sprites/ana.svg", "Descriptions": "Quick", "Name": "Ana",
        "MoveSpeed": 6, "ForceJump": 11, "Health": 3, "moneyToUnlock": 250,
        "SoundRun": "r", "SoundDie": "d", "SoundJump": "j", "SoundTakeDame": "t"}})",
                    obj),
              "");
    const auto& c = obj->getComponent<DataRecordProbe>()->info;
    EXPECT_EQ(c.IdSkill, 4);
    EXPECT_EQ(c.SpriteAvatar.path, "sprites/ana.svg");
    EXPECT_EQ(c.Descriptions, "Quick");
    EXPECT_EQ(c.MoveSpeed, 6);
    EXPECT_EQ(c.ForceJump, 11);
    EXPECT_EQ(c.Health, 3);
    EXPECT_EQ(c.moneyToUnlock, 250);
    EXPECT_EQ(c.SoundTakeDame, "t");
}

TEST_F(RecordAuthoringTest, SkillsAreAuthoredWithTheirTablesAndTheRunTimeLevelIsNot) {
    engine::GameObject* obj = nullptr;
    ASSERT_EQ(build(R"({"type": "DataRecordProbe", "skillInfos": [{
        "IdSkill": 2, "name": "Fly", "timeLife": 10,
        "bonusStat": {"bonusSpeed": 1, "bonusJump": 2, "flySpeed": 8},
        "upgrades": [{"level": 2, "costUpgrade": 100, "bonusTime": 5}, {"level": 3, "costUpgrade": 200, "bonusTime": 7}]}]})",
                    obj),
              "");
    const auto& skills = obj->getComponent<DataRecordProbe>()->skillInfos;
    ASSERT_EQ(skills.size(), 1u);
    // Loading adds no upgrade bonus: the value stays at the authored 10 and does not become 10 + 5
    // + 7.
    EXPECT_EQ(skills[0].timeLife, 10);
    EXPECT_EQ(skills[0].level, 0);  // set by the skill manager from the saved level
    EXPECT_EQ(skills[0].bonusStat.flySpeed, 8);
    // Both answers come from the upgrade table: two rows above level 1 make 3 the highest level,
    // and the price of 200 is taken from the row whose level is 3.
    EXPECT_EQ(skills[0].maxLevel(), 3);
    EXPECT_EQ(skills[0].priceOfLevel(3), 200);

    // The same key is valid inside an upgrades row but refused on the skill itself. The message
    // leads from the file to the object, the component's field, the list index and the key.
    std::string error = build(R"({"type": "DataRecordProbe", "skillInfos": [{"IdSkill": 2, "level": 3}]})", obj);
    EXPECT_NE(error.find("t.json: (root): DataRecordProbe.skillInfos: [0]: level: unknown field"), std::string::npos)
        << error;
}

// Three kinds of refusal: an unknown key in a single record, one inside a list entry, where the
// index is reported, and a value of the wrong type. The string "3" is not converted to the number
// 3.
TEST_F(RecordAuthoringTest, FieldsNoOneAuthorsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "DataRecordProbe", "info": {"IsUnlock": true}})", "info: IsUnlock: unknown field"},
        {R"({"type": "DataRecordProbe", "sounds": [{"audioclip": "Jump", "audio": 3}]})",
         "sounds: [0]: audio: unknown field"},
        {R"({"type": "DataRecordProbe", "info": {"Health": "3"}})", "info: Health: expected a whole number"},
    };
    for (const auto& [json, fragment] : cases) {
        engine::GameObject* obj = nullptr;
        std::string error = build(json, obj);
        // Matches only part of the message, so the wording around the fragment may change; the
        // file name is required separately.
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
        EXPECT_NE(error.find("t.json"), std::string::npos) << error;
    }
}

TEST_F(RecordAuthoringTest, ASoundEntryHoldsItsClipNameAndNoPlayingInstance) {
    engine::GameObject* obj = nullptr;
    ASSERT_EQ(build(R"({"type": "DataRecordProbe", "sounds": [{"audioclip": "Jump"}, {"audioclip": "Dead"}],
                        "legacy": {"Name": 1, "Level": 2, "MaxLevel": 3, "timeLife": 4}})",
                    obj),
              "");
    const auto* probe = obj->getComponent<DataRecordProbe>();
    ASSERT_EQ(probe->sounds.size(), 2u);
    EXPECT_EQ(probe->sounds[1].audioclip, "Dead");
    // Only the clip name can be authored, so a loaded entry starts with no playing sound.
    EXPECT_EQ(probe->sounds[1].audio, engine::SoundId::None);
    EXPECT_EQ(probe->legacy.MaxLevel, 3);
    EXPECT_EQ(probe->legacy.timeLife, 4);
}

TEST_F(RecordAuthoringTest, MapDetailIsAComponentWithThreeBandsInOrder) {
    // Asks the registry directly, with no template involved. The lookup gives null for a class
    // that is not registered, so it is asserted before use.
    const auto* cls = engine::ClassRegistry::instance().find("MapDetail");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->baseName, "Component");
    // Asserted before the entries are indexed, and it also fails if a fourth field is added.
    ASSERT_EQ(cls->fields.size(), 3u);
    EXPECT_EQ(cls->fields[0].name, "limitStar1");
    EXPECT_EQ(cls->fields[1].name, "limitStar2");
    EXPECT_EQ(cls->fields[2].name, "limitStar3");

    engine::GameObject* obj = nullptr;
    // Leaves out the second band entirely and maxStar of the third: bands and their members are
    // optional.
    ASSERT_EQ(build(R"({"type": "MapDetail", "limitStar1": {"minStar": 0, "maxStar": 9, "reward": 10},
                        "limitStar3": {"minStar": 30, "reward": 90}})",
                    obj),
              "");
    const auto* detail = obj->getComponent<MapDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->limitStar1.maxStar, 9);
    EXPECT_EQ(detail->limitStar2.reward, 0);  // left out: zero band
    EXPECT_EQ(detail->limitStar3.minStar, 30);
    EXPECT_EQ(detail->limitStar3.reward, 90);
}

TEST_F(RecordAuthoringTest, ABadStarBandNamesTheFileObjectAndField) {
    engine::GameObject* obj = nullptr;
    // Keys are case-sensitive: "maxstar" is refused where "maxStar" loads. One bad key refuses the
    // whole template, so no partly filled instance is built.
    std::string error = build(R"({"type": "MapDetail", "limitStar2": {"minStar": 1, "maxstar": 5}})", obj);
    EXPECT_EQ(obj, nullptr);
    EXPECT_NE(error.find("t.json: (root): MapDetail.limitStar2: maxstar: unknown field"), std::string::npos) << error;
}

}  // namespace
