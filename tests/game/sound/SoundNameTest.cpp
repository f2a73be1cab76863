// Every sound name the game asks for has a clip in the scene's clip table
// and a clip file in the built content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "SoundFixture.h"
#include "sound/SoundName.h"

namespace soundtest {
namespace {

// Checks the chain from a sound name constant to its clip: the constant's text, the entry the
// sound manager finds for that text, and the wav file of the same name in the built content. One
// table of constants and expected texts feeds both the plain text test and the lookup test. Tests
// that need a manager make one through the fixture and stop at once if none comes back. Two
// further tests hold the manager's table to clips.json, order included, and pin how lookup treats
// near misses.
struct NameCase {
    // Printed on failure, because the value alone can't tell fields apart: three of them hold
    // "click".
    const char* field;
    std::string_view value;
    const char* expected;
};

// Written out field by field so that a changed string shows up here.
const NameCase kNames[] = {
    {"SOUND_CLICK", SoundName::SOUND_CLICK, "click"},
    {"SOUND_SPIN_PLAY", SoundName::SOUND_SPIN_PLAY, "Spin"},
    {"SOUND_SPIN_END", SoundName::SOUND_SPIN_END, "Reward"},
    {"SOUND_ALERT_OK", SoundName::SOUND_ALERT_OK, "click"},
    {"SOUND_ALERT_CANCEL", SoundName::SOUND_ALERT_CANCEL, "click"},
    {"SOUND_LOSE", SoundName::SOUND_LOSE, "Game_lose"},
    {"SOUND_WIN", SoundName::SOUND_WIN, "Game_finish"},
    {"SOUND_1Star", SoundName::SOUND_1Star, "starbar_1"},
    {"SOUND_2Star", SoundName::SOUND_2Star, "starbar_2"},
    {"SOUND_3Star", SoundName::SOUND_3Star, "starbar_3"},
    {"SOUND_TRAP_DESTROY", SoundName::SOUND_TRAP_DESTROY, "Trap_destroy"},
    {"SOUND_COLLECT_COIN", SoundName::SOUND_COLLECT_COIN, "Item_Gold"},
    {"SOUND_COLLECT_ITEM", SoundName::SOUND_COLLECT_ITEM, "Item_connect"},
    {"SOUND_COLLECT_ITEM_SKILL", SoundName::SOUND_COLLECT_ITEM_SKILL, "Item_Skill"},
    {"SOUND_COLLECT_ITEM_THROW", SoundName::SOUND_COLLECT_ITEM_THROW, "Item_Throw"},
    {"SOUND_COLLECT_ITEM_RESTORE", SoundName::SOUND_COLLECT_ITEM_RESTORE, "Item_Restore_HP"},
    {"SOUND_BUY_SUCCESS", SoundName::SOUND_BUY_SUCCESS, "buy_sucess"},
    {"SOUND_BUY_FAIL", SoundName::SOUND_BUY_FAIL, "buy_no_sucess"},
    {"SOUND_TRIGGER_TRAP_SLOW", SoundName::SOUND_TRIGGER_TRAP_SLOW, "help"},
    {"SOUND_TRIGGER_WHIRL_WIND", SoundName::SOUND_TRIGGER_WHIRL_WIND, "Spring1_whee"},
    {"SOUND_TRIGGER_WHIRL_WIND2", SoundName::SOUND_TRIGGER_WHIRL_WIND2, "Spring2_whooo"},
    {"SOUND_TRIGGER_WHIRL_WIND3", SoundName::SOUND_TRIGGER_WHIRL_WIND3, "Spring3"},
    {"SOUND_PLAYER_LOSE_HEALTH", SoundName::SOUND_PLAYER_LOSE_HEALTH, "Dead"},
    {"SOUND_PLAYER_UP_HEALTH", SoundName::SOUND_PLAYER_UP_HEALTH, "Wow"},
    {"SOUND_PLAYER_ACTIVE_SUPER", SoundName::SOUND_PLAYER_ACTIVE_SUPER, "Active_super"},
    {"SOUND_PLAYER_SLIDE", SoundName::SOUND_PLAYER_SLIDE, "ooh"},
    {"SOUND_PLAYER_JUMP", SoundName::SOUND_PLAYER_JUMP, "Jump"},
    {"SOUND_PLAYER_SHOOT", SoundName::SOUND_PLAYER_SHOOT, "Laught"},
    {"SOUND_PLAYER_RUN", SoundName::SOUND_PLAYER_RUN, "feet"},
    {"SOUND_ENEMY_DIE", SoundName::SOUND_ENEMY_DIE, "Enemy_hit"},
    {"SOUND_ENEMY_SHOOT", SoundName::SOUND_ENEMY_SHOOT, "Enemy_shoot"},
    {"SOUND_MUSIC_BG_1", SoundName::SOUND_MUSIC_BG_1, "BG_Menu"},
    {"SOUND_MUSIC_BG_WORLD_1", SoundName::SOUND_MUSIC_BG_WORLD_1, "BG1"},
    {"SOUND_MUSIC_BG_WORLD_2", SoundName::SOUND_MUSIC_BG_WORLD_2, "BG2"},
    {"SOUND_MUSIC_BG_WORLD_3", SoundName::SOUND_MUSIC_BG_WORLD_3, "BG3"},
    {"SOUND_MUSIC_BG_WORLD_4", SoundName::SOUND_MUSIC_BG_WORLD_4, "BG4"},
    {"SOUND_MUSIC_BG_WORLD_5", SoundName::SOUND_MUSIC_BG_WORLD_5, "BG5"},
    {"SOUND_MUSIC_BG_WORLD_6", SoundName::SOUND_MUSIC_BG_WORLD_6, "BG6"},
};

TEST(SoundNameTest, EveryFieldHoldsItsSoundName) {
    // A row can't vanish unnoticed: adding or removing one means changing this number too. The 38
    // rows hold 36 distinct names, as "click" stands three times.
    EXPECT_EQ(std::size(kNames), 38u);
    // The left side is a string_view, so this compares characters, not pointers.
    for (const auto& n : kNames) EXPECT_EQ(n.value, n.expected) << n.field;
}

// A separate suite name is needed because googletest doesn't allow TEST and TEST_F in one suite;
// the text check above thus runs without the fixture's setup.
class SoundNameTableTest : public SoundFixture {};

TEST_F(SoundNameTableTest, EveryNameIsAClipOfTheSceneTableWithABuiltFile) {
    SoundManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    const auto sounds = std::filesystem::path(VESTRO_BUILT_CONTENT) / "sounds";
    for (const auto& n : kNames) {
        const int index = m->GetIndexSound(n.value);
        // This check and the next end the test on failure, because the index is used as a
        // subscript right after them.
        ASSERT_NE(index, SoundManager::kNotFound) << n.field << " '" << n.value << "' is not in the clip table";
        ASSERT_LT(index, static_cast<int>(m->audioControls().size()));
        EXPECT_EQ(m->audioControls()[index].audioclip, n.value) << n.field;
        const auto file = sounds / (std::string(n.value) + ".wav");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << n.field << ": no built clip " << file;
        // A plain PCM wav header takes 44 bytes, so a file of just that size has a header and no
        // audio.
        EXPECT_GT(std::filesystem::file_size(file), 44u) << file << " holds no samples";
    }
    EXPECT_FALSE(engine::Log::contains("SoundManager", engine::LogLevel::Warning));
}

TEST_F(SoundNameTableTest, TheServiceLoadsTheBuildersTableEntryForEntry) {
    SoundManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    std::ifstream in(std::filesystem::path(VESTRO_BUILT_CONTENT) / "sounds" / "clips.json");
    ASSERT_TRUE(in);
    const auto table = nlohmann::json::parse(in);
    // The sizes must agree before the loop, which uses one position to index both lists.
    ASSERT_EQ(m->audioControls().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(m->audioControls()[i].audioclip, table[i]["name"].get<std::string>()) << "position " << i;
        // Making the manager fills in the names only; no entry has a sound id yet.
        EXPECT_EQ(m->audioControls()[i].audio, engine::SoundId::None);
    }
    // A first request for a track must never meet the track at position 0.
    EXPECT_FALSE(table[0]["music"].get<bool>());
}

TEST_F(SoundNameTableTest, LookupIsExactAndFindsTheFirstEntry) {
    SoundManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    // Positions follow the rows of kNames without the two repeated "click" rows: SOUND_PLAYER_RUN
    // is row 28 counting from 0, so "feet" sits at 26. The misses cover a change of case, a
    // trailing space, a bare prefix and an empty name.
    const std::pair<const char*, int> cases[] = {
        {"click", 0},
        {"feet", 26},
        {"BG_Menu", 29},
        {"BG6", 35},
        {"Click", SoundManager::kNotFound},
        {"click ", SoundManager::kNotFound},
        {"BG", SoundManager::kNotFound},
        {"", SoundManager::kNotFound},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(m->GetIndexSound(name), index) << "'" << name << "'";
}

}  // namespace
}  // namespace soundtest
