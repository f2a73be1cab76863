// The skill upgrade screen in the game's own scene: rows from the character
// and skill lists, the level marks and prices, purchases through the skill
// manager, the coin text, and the way back to the world map.
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "data/UpgradeSkill.h"
#include "level/CharacterController.h"
#include "platform/audio/RecordingAudioPlayer.h"

namespace upgradetest {
namespace {

using Vestro::Game::Data::UpgradeSkill;

// Rows k leading to level k + 2 with the given prices.
std::vector<UpgradeSkill> rowsCosting(const std::vector<int>& costs) {
    std::vector<UpgradeSkill> out;
    // Entry k is the step from level k + 1 to level k + 2, so {150, 300} prices level 2 at 150 and
    // level 3 at 300. A skill at level L therefore finds its next price at index L - 1, and an
    // empty list leaves nothing to buy.
    for (std::size_t k = 0; k < costs.size(); ++k) out.push_back({static_cast<int>(k) + 2, costs[k], 1});
    return out;
}

class UpgradeScreenTest : public UpgradeFixture {};

class UpgradeWithCoinsTest : public UpgradeFixture {
protected:
    // SetUp calls this before the scene starts, so the balance is already saved when the managers
    // come up. The call happens after construction, so a derived fixture's override is reached.
    void beforeStart() override { prefs.setInt(PrefsKey::Player_Coin, coinsAtStart); }
    int coinsAtStart = 1000;
};

class UpgradeShortOfCoinsTest : public UpgradeWithCoinsTest {
protected:
    // The field must change before the base call, which writes it to the prefs; the other way
    // round 1000 would be saved. 100 lies below the first price of 150.
    void beforeStart() override {
        coinsAtStart = 100;
        UpgradeWithCoinsTest::beforeStart();
    }
};

TEST_F(UpgradeScreenTest, RowIChoosesTheSkillAndPictureOfCharacterI) {
    showScreen();
    auto all = rows();
    // Six shipped characters, one per skill record, in the same order.
    ASSERT_EQ(all.size(), 6u) << problems();
    // These folder names are listed in character order, so position i must match both the
    // character and skill record i.
    const char* avatars[] = {"pip", "nova", "bolt", "mags", "ember", "toot"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        auto& r = *all[i];
        EXPECT_TRUE(r.gameObject().activeInHierarchy());
        EXPECT_EQ(r.txtNameSkill->text(), skill(i).name);
        EXPECT_EQ(r.imgIconSkill->overrideSprite().path, skill(i).icon.path);
        EXPECT_EQ(r.imgIconVestro->overrideSprite().path,
                  std::string("sprites/characters/") + avatars[i] + "/normal/idle1.svg");
        EXPECT_EQ(r.mySkill, skills->skillInfos[i]) << "the row holds the shared record";
        ASSERT_FALSE(skill(i).upgrades.empty());
        EXPECT_EQ(price(r), std::to_string(skill(i).upgrades[0].costUpgrade)) << "the price of level 2";
    }
    EXPECT_EQ(all[0]->txtNameSkill->text(), "Sky Glide");
    EXPECT_EQ(all[5]->txtNameSkill->text(), "Horn Blast");
    // With as many characters as skill records there is no reason for the warning that the
    // short-list test below expects.
    EXPECT_FALSE(engine::Log::contains("rows are shown for the characters only"));
}

TEST_F(UpgradeScreenTest, RowsAreRebuiltAtEveryShowingWithoutPilingUp) {
    showScreen();
    auto first = rows();
    ASSERT_EQ(first.size(), 6u);
    // The handle turns false once its row is destroyed, so it can still be tested when the raw
    // pointers in `first` no longer can.
    engine::Handle<Vestro::Game::UI::UpgradeItemUI> old(first[0]);
    EXPECT_EQ(marks(*first[0]), "x.....");

    controller->ChoseUIActive(7);
    frame();
    // The level is written straight to the shared record, past the skill manager, so only a
    // rebuild of the rows can bring it to the screen.
    skill(0).level = 3;  // a level bought elsewhere shows at the next visit
    showScreen();
    EXPECT_FALSE(old) << "the earlier rows are destroyed";
    ASSERT_EQ(rows().size(), 6u);
    // Counting the children as well catches old rows that stay under the content object after
    // rows() has stopped listing them.
    EXPECT_EQ(panel->contentUpgrade->transform().childCount(), 6u);
    EXPECT_EQ(marks(row(0)), "xxx...");

    // Selecting the screen again while it is up rebuilds it too.
    showScreen();
    EXPECT_EQ(panel->contentUpgrade->transform().childCount(), 6u);
}

TEST_F(UpgradeScreenTest, AShortCharacterListShowsItsRowsAndIsReportedOnce) {
    auto* list = Vestro::Game::Controller::CharacterController::instance.get();
    ASSERT_TRUE(list);
    // Cut before the first showing, so two characters face six skill records and both showings
    // meet the mismatch.
    list->listCurCharacter.resize(2);
    showScreen();
    EXPECT_EQ(rows().size(), 2u);
    showScreen();
    EXPECT_EQ(rows().size(), 2u);
    // Matching lines are counted, each comparison adding 0 or 1, because a plain contains check
    // could not tell one report from two.
    std::size_t warnings = 0;
    for (const auto& line : engine::Log::lines())
        warnings += line.text.find("rows are shown for the characters only") != std::string::npos;
    EXPECT_EQ(warnings, 1u) << "the short character list is reported once, not at every showing";
}

TEST_F(UpgradeScreenTest, LevelMarksAndPriceFollowTheLevel) {
    struct Case {
        const char* what;
        int level;
        std::vector<int> costs;
        const char* marks;
        const char* price;
        bool canBuy;
    };
    // The highest level is the number of prices plus one. At level 3 the price is at index 2,
    // which is 600; at level 5 index 4 is past the four prices, so the row reads "Max". Six marks
    // are all a row has, so level 7 shows the same marks as level 6.
    const std::vector<Case> cases = {
        {"level 1 of five", 1, {150, 300, 600, 1200}, "x.....", "150", true},
        {"level 3 of five", 3, {150, 300, 600, 1200}, "xxx...", "600", true},
        {"level 5 of five", 5, {150, 300, 600, 1200}, "xxxxx.", "Max", false},
        {"level 6 of seven", 6, {10, 20, 30, 40, 50, 60}, "xxxxxx", "60", true},
        {"level 7 of seven", 7, {10, 20, 30, 40, 50, 60}, "xxxxxx", "Max", false},
        {"no upgrade rows", 1, {}, "x.....", "Max", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        skill(0).upgrades = rowsCosting(c.costs);
        skill(0).level = c.level;
        // Each showing destroys the earlier rows, so the record is changed first and row(0) is
        // fetched again afterwards.
        showScreen();
        ASSERT_FALSE(rows().empty());
        auto& r = row(0);
        EXPECT_EQ(marks(r), c.marks);
        EXPECT_EQ(price(r), c.price);
        EXPECT_EQ(canBuy(r), c.canBuy);
        ASSERT_TRUE(r.priceCoin);
        EXPECT_EQ(r.priceCoin->activeSelf(), c.canBuy) << "the coin goes with the price";
    }
}

TEST_F(UpgradeScreenTest, ARowWithoutASkillIconKeepsItsTemplatePicture) {
    // Only the skill icon is cleared, yet the character picture is expected to stay unset too; the
    // name is still filled in and row 0 keeps its own pictures.
    skill(1).icon = {};
    showScreen();
    ASSERT_EQ(rows().size(), 6u);
    EXPECT_TRUE(row(1).imgIconVestro->overrideSprite().empty());
    EXPECT_TRUE(row(1).imgIconSkill->overrideSprite().empty());
    EXPECT_EQ(row(1).txtNameSkill->text(), skill(1).name);
    EXPECT_EQ(row(0).imgIconVestro->overrideSprite().path, "sprites/characters/pip/normal/idle1.svg");
}

TEST_F(UpgradeScreenTest, ACharacterWhoseSkillIsMissingGetsNoRow) {
    // Characters find their skill by IdSkill, not by list position, so renumbering the record
    // leaves Pip without a match. The remaining rows close up, and the first one then shows the
    // skill at position 1.
    skill(0).IdSkill = 99;  // Pip's IdSkill 1 now names no record
    showScreen();
    auto all = rows();
    ASSERT_EQ(all.size(), 5u) << "the other five characters keep their rows";
    EXPECT_EQ(all[0]->txtNameSkill->text(), skill(1).name);
    EXPECT_TRUE(engine::Log::contains("no skill record with IdSkill 1"));
}

TEST_F(UpgradeWithCoinsTest, ATapBuysTheNextLevelAndRefreshesTheRow) {
    showScreen();
    ASSERT_EQ(rows().size(), 6u);
    EXPECT_EQ(coinText(), "1000");
    const int lifeBefore = skill(0).timeLife;

    // The first step costs 150, so 1000 coins become 850, and the row moves on to the next price,
    // 300. The rows are looked up again for each check, so no row pointer is kept across the tap.
    tapOn(*row(0).btnUpgrade);
    EXPECT_EQ(skill(0).level, 2);
    // The bonus comes from the entry just bought, index 0 for the step from level 1 to 2, and is
    // added to the time the skill had before.
    EXPECT_EQ(skill(0).timeLife, lifeBefore + skill(0).upgrades[0].bonusTime);
    EXPECT_EQ(savedCoins(), 850);
    // The default of -1 is no real level, so a missing save cannot pass for a saved one.
    EXPECT_EQ(prefs.getInt(PrefsKey::LevelSkill1, -1), 2);
    EXPECT_EQ(marks(row(0)), "xx....");
    EXPECT_EQ(price(row(0)), "300");
    EXPECT_EQ(coinText(), "850");
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(alertText(), "Level up success !!");
    // The other row is untouched.
    EXPECT_EQ(skill(1).level, 1);
    EXPECT_EQ(marks(row(1)), "x.....");
}

TEST_F(UpgradeWithCoinsTest, TheLastUpgradeTurnsTheRowToMaxAtOnce) {
    // The last step costs 1200, more than the fixture's 1000 coins. Raising the balance after the
    // start works because the purchase goes by the saved value.
    prefs.setInt(PrefsKey::Player_Coin, 5000);
    skill(0).level = 4;  // one step below the highest level (four rows)
    showScreen();
    const int coins = savedCoins();
    tapOn(*row(0).btnUpgrade);
    ASSERT_EQ(skill(0).level, 5);
    EXPECT_EQ(price(row(0)), "Max");
    EXPECT_FALSE(canBuy(row(0)));
    EXPECT_EQ(marks(row(0)), "xxxxx.");
    EXPECT_EQ(savedCoins(), coins - 1200);

    // The first purchase's alert has to go, or the final check would see it and could not tell
    // whether the second tap raised another.
    closeAlert();
    tapOn(*row(0).btnUpgrade);
    EXPECT_EQ(skill(0).level, 5) << "a row at the highest level cannot be tapped";
    EXPECT_EQ(savedCoins(), coins - 1200);
    EXPECT_FALSE(alert->isShowing());
}

TEST_F(UpgradeShortOfCoinsTest, TooFewCoinsLeaveTheRowUnchangedWithTheAlert) {
    showScreen();
    const int lifeBefore = skill(0).timeLife;
    tapOn(*row(0).btnUpgrade);
    EXPECT_EQ(skill(0).level, 1);
    EXPECT_EQ(skill(0).timeLife, lifeBefore);
    EXPECT_EQ(savedCoins(), 100);
    EXPECT_EQ(prefs.getInt(PrefsKey::LevelSkill1, -1), -1) << "nothing saved";
    EXPECT_EQ(marks(row(0)), "x.....");
    EXPECT_EQ(price(row(0)), "150");
    // The button depends on the level alone, not on the balance: a player short of coins can still
    // tap it and gets the alert as the answer.
    EXPECT_TRUE(canBuy(row(0)));
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(alertText(), "Not enough gold !!");
    EXPECT_EQ(coinText(), "100");
}

TEST_F(UpgradeScreenTest, TheCoinTextFollowsTheSavedBalanceEveryFrame) {
    showScreen();
    EXPECT_EQ(coinText(), "0") << "nothing saved reads as 0";
    // The balance changes without a new showing, so the text can only follow by being read again
    // each frame. Going from 777 to 12 covers a falling balance too.
    prefs.setInt(PrefsKey::Player_Coin, 777);
    frame();
    EXPECT_EQ(coinText(), "777");
    prefs.setInt(PrefsKey::Player_Coin, 12);
    frame();
    EXPECT_EQ(coinText(), "12");
}

// Straight from the main menu, so the world map has not been shown before
// (see the report on Escape from a screen reached from the world map).
class UpgradeBackTest : public UpgradeFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(UpgradeBackTest, ReturnsToTheWorldMapWithTheClickSound) {
    const bool useEscape = GetParam();
    showScreen();
    // Counted after the screen is up, so clicks played on the way there do not enter the
    // comparison.
    const std::size_t clicks = audio.count(engine::RecordingAudioPlayer::Action::PlayOnce, "click");
    if (useEscape) {
        input.keyDown("Escape");
        frame();
        input.keyUp("Escape");
        frame();
    } else {
        tapOn(*panel->btnBack);
    }
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Ours, and the world map's own as it loads its first world.
    EXPECT_EQ(audio.count(engine::RecordingAudioPlayer::Action::PlayOnce, "click"), clicks + 2);
}

// Bool() yields false and true, and the name function turns them into the test suffixes BackButton
// and Escape.
INSTANTIATE_TEST_SUITE_P(UpgradeBack, UpgradeBackTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Escape") : std::string("BackButton");
                         });

TEST_F(UpgradeScreenTest, TheWorldMapsUpgradeButtonOpensTheFilledScreen) {
    controller->ChoseUIActive(7);
    frame();
    // The button is found by name and its window position, so the tap is sent by hand rather than
    // through tapOn, which needs a component.
    auto where = ui->locate(*scene, "BtnUpgrade");
    ASSERT_TRUE(where.has_value()) << "the world map's upgrade button is not on screen";
    input.pointerDown(*where);
    frame();
    input.pointerUp(*where);
    frame();
    EXPECT_EQ(controller->currentSlot(), kSlot);
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(coinText(), std::to_string(savedCoins()));
}

}  // namespace
}  // namespace upgradetest
