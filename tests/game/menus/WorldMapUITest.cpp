// The world map: saved keys, the first-visit set-up, paging, stage buttons
// with locks and stars, the unlock dialog and the world bonus.
#include <limits>
#include <string>

#include "MenusFixture.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "ui/menus/WorldBonusUI.h"

namespace menustest {
namespace {

using Rec = engine::RecordingAudioPlayer;

// Shared by the plain tests and by the star, unlock and bonus suites below, which derive from it
// to reuse the helpers while adding a parameter.
class WorldMapUITest : public MenusFixture {
protected:
    engine::GameObject& map() const { return slot(7); }
    // The path must exist, because the part is used without a null check. An object that is there
    // but has no Text gives "<no text>", which then shows up in the failed comparison.
    std::string text(const std::string& path) const {
        auto* t = part(map(), path)->getComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    WorldBonusUI* bonus() const { return worldMap->WorldUI->bonusUI.get(); }
    bool locked(StageUI* stage) const { return stage->imgLock->gameObject().activeSelf(); }
    // Counts the marks that are switched on, not the saved number; the two differ when more than
    // three stars are saved.
    int starMarks(StageUI* stage) const {
        int n = 0;
        for (auto& mark : stage->stars) n += mark->activeSelf() ? 1 : 0;
        return n;
    }
    // Shows the map again, as the screen list would after a visit elsewhere.
    void reopen() {
        // Going to the main menu first makes the return a new showing, which is when the map reads
        // the saved values again. The frame in between lets the switch take effect, and the half
        // second outlasts the slide-in.
        controller->ChoseUIActive(8);
        frame();
        controller->ChoseUIActive(7);
        seconds(0.5f);
    }
    // Clicks the button component directly, without going through a screen position. A failed
    // ASSERT here leaves just this helper, so the calling test runs on after it.
    void clickStage(std::size_t index) {
        auto stages = stageButtons();
        ASSERT_LT(index, stages.size());
        ASSERT_TRUE(stages[index]->gameObject().getComponent<engine::Button>()->click());
    }
};

TEST_F(WorldMapUITest, CreationNamesEveryKeyAndFlushes) {
    start();
    // Counted after the main menu is up, so a higher number can come only from the map's first
    // showing.
    std::size_t flushes = prefs.flushCount();
    controller->ChoseUIActive(7);
    EXPECT_GT(prefs.flushCount(), flushes);
    const auto& w1 = catalogue->worldsInfo[1];
    EXPECT_EQ(catalogue->worldsInfo[0].nameKey, "World0");
    EXPECT_EQ(w1.nameKey, "World1");
    EXPECT_EQ(w1.bonus.nameKey, "Bonus1");
    // The two digits are the world index and the stage index, both from zero: "StageUnlock11" is
    // world 1, stage 1, while "StageUnlock02" further down is the third stage of world 0.
    EXPECT_EQ(w1.listStage[1].nameKeyUnlock, "StageUnlock11");
    EXPECT_EQ(w1.listStage[1].nameKeyStar, "StageStar11");
    EXPECT_EQ(catalogue->worldsInfo[0].listStage[2].nameKeyUnlock, "StageUnlock02");
    EXPECT_FALSE(prefs.hasKey("World0")) << "nothing is saved under the world key";
    EXPECT_FALSE(prefs.hasKey("World1"));
}

TEST_F(WorldMapUITest, FirstVisitOpensOnlyTheFirstStageOfEachWorldAndFlushes) {
    prefs.setInt("StageUnlock01", 1);  // left over from an older install
    prefs.setInt("StageStar02", 3);
    prefs.setInt("Coin", 70);
    prefs.setInt("Bonus0", 1);
    // FirstPlayMap has not been saved yet, so this showing counts as the first visit. The set-up
    // overwrites the stage keys seeded above and stores 0 to mark the visit as done.
    openMap();
    EXPECT_EQ(prefsInt("FirstPlayMap"), 0);
    EXPECT_FALSE(prefs.hasPendingChanges()) << "the set-up must be flushed";
    // With the default catalogue {3, 2} this visits the keys 00, 01, 02, 10 and 11. Stage 0 is
    // open in both worlds, so world 1 can be entered without any progress in world 0.
    for (int w = 0; w < 2; ++w)
        for (int s = 0; s < worlds()[static_cast<std::size_t>(w)]; ++s) {
            std::string ws = std::to_string(w) + std::to_string(s);
            EXPECT_EQ(prefsInt("StageUnlock" + ws), s == 0 ? 1 : 0) << ws;
            EXPECT_EQ(prefsInt("StageStar" + ws), 0) << ws;
        }
    EXPECT_EQ(prefsInt("Coin"), 70) << "coins are left alone";
    EXPECT_EQ(prefsInt("Bonus0"), 1) << "bonuses are left alone";
    auto stages = stageButtons();
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_FALSE(locked(stages[0]));
    EXPECT_TRUE(locked(stages[1]));
    EXPECT_TRUE(locked(stages[2]));
}

TEST_F(WorldMapUITest, ALaterVisitKeepsTheProgress) {
    openMap();
    // Written after the first visit has stored FirstPlayMap as 0. If the reopened map ran the
    // set-up again, both values would fall back to 0.
    prefs.setInt("StageUnlock01", 1);
    prefs.setInt("StageStar00", 2);
    reopen();
    EXPECT_EQ(prefsInt("StageUnlock01"), 1);
    EXPECT_EQ(prefsInt("StageStar00"), 2);
    auto stages = stageButtons();
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_FALSE(locked(stages[1]));
    EXPECT_EQ(starMarks(stages[0]), 2);
}

TEST_F(WorldMapUITest, TestResetWorldResetsStagesAtTheNextShowingAndKeepsCoinsAndBonuses) {
    openMap();
    prefs.setInt("StageUnlock01", 1);
    prefs.setInt("StageStar00", 3);
    prefs.setInt("StageStar11", 1);
    prefs.setInt("Coin", 500);
    prefs.setInt("Bonus1", 1);
    // The call itself just stores FirstPlayMap as 1, flushes and shows a message. The stage keys
    // are rewritten when the map is next shown and takes that showing for a first visit.
    worldMap->TestResetWorld();
    EXPECT_EQ(prefsInt("FirstPlayMap"), 1);
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), "Please ! Reset Game. ");
    EXPECT_FALSE(alert->hasAction());
    EXPECT_EQ(prefsInt("StageUnlock01"), 1) << "nothing is reset before the next showing";
    alert->OnClickOK();
    reopen();
    EXPECT_EQ(prefsInt("StageUnlock01"), 0);
    EXPECT_EQ(prefsInt("StageStar00"), 0);
    EXPECT_EQ(prefsInt("StageStar11"), 0);
    // Stage 0 of each world comes out of a reset open, not locked, just as on the first visit.
    EXPECT_EQ(prefsInt("StageUnlock10"), 1);
    EXPECT_EQ(prefsInt("Coin"), 500);
    EXPECT_EQ(prefsInt("Bonus1"), 1);
}

TEST_F(WorldMapUITest, TheMapShowsTheStarsEarnedAndTheBalanceThatPaysForUnlocks) {
    openMap();
    prefs.setInt("StageStar00", 3);
    prefs.setInt("StageStar01", 2);
    prefs.setInt("Coin", 450);
    reopen();
    // The sum over world 0: 3 + 2 + 0 for the third stage, which the first visit set to 0.
    EXPECT_EQ(text("WorldPanel/Card/Stars/TxtStarEarned"), "5");
    EXPECT_EQ(text("CoinBar/TxtMapCoins"), "450");
    clickStage(1);  // locked, 200 coins
    ASSERT_TRUE(alert->isShowing());
    alert->OnClickOK();
    frame();
    // Stage 1 costs 100 * (1 + 1) = 200, so 450 leaves 250.
    ASSERT_EQ(prefsInt("Coin"), 250);
    EXPECT_EQ(text("CoinBar/TxtMapCoins"), "250") << "the balance follows a purchase";
}

TEST_F(WorldMapUITest, TheMapShowsTheWorldsPictureNameAndMaximum) {
    // The test and the scene share one catalogue object, so a picture set here, before the map is
    // first shown, is the one the map displays.
    catalogue->worldsInfo[0].spriteMainImage = engine::AssetPath{"sprites/menus/world0_meadow.svg"};
    openMap();
    EXPECT_EQ(text("WorldPanel/Card/Ribbon/TxtWorldName"), "World 0");
    EXPECT_EQ(text("WorldPanel/Card/Stars/TxtMaxStar"), "/ 9") << "reads as the maximum";
    EXPECT_EQ(text("WorldPanel/Card/Stars/TxtStarEarned"), "0") << "nothing earned on a fresh save";
    // The map fills this in from the stage count: 3 stages with 3 stars each.
    EXPECT_EQ(catalogue->worldsInfo[0].allStar, 9);
    EXPECT_EQ(worldMap->WorldUI->imgWorld->overrideSprite().path, "sprites/menus/world0_meadow.svg");
    auto stages = stageButtons();
    ASSERT_EQ(stages.size(), 3u);
    for (std::size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(stages[i]->txtLevel->text(), std::to_string(i + 1));
    // The main menu and then the map have both been shown by now, yet the menu music was started a
    // single time.
    EXPECT_EQ(audio.count(Rec::Action::PlayMusic, "BG_Menu"), 1u);
}

TEST_F(WorldMapUITest, EveryShowingOpensOnWorldZero) {
    openMap();
    worldMap->OnNextWorld();
    seconds(0.5f);
    ASSERT_EQ(worldMap->currIndex, 1);
    ASSERT_EQ(stageButtons().size(), 2u);
    reopen();
    EXPECT_EQ(worldMap->currIndex, 0);
    EXPECT_EQ(text("WorldPanel/Card/Ribbon/TxtWorldName"), "World 0");
    // World 0 has three stages and world 1 has two, so leftovers would make this five. Buttons
    // already marked for destruction are not counted by stageButtons().
    EXPECT_EQ(stageButtons().size(), 3u) << "the old world's buttons must be gone";
}

TEST_F(WorldMapUITest, PagingSlidesInFromTheSideOfTheArrow) {
    openMap();
    engine::Transform& panel = worldMap->WorldUI->transform();
    worldMap->OnNextWorld();
    // Read before any frame has run: the panel must jump to its starting offset within the call,
    // or the new world would flash at the centre first. The previous arrow mirrors the sign.
    EXPECT_EQ(panel.localPosition().x, 700.0f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 0.7f);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(panel.localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    worldMap->OnPreviousWorld();
    EXPECT_EQ(panel.localPosition().x, -700.0f);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(panel.localPosition().x, 0.0f);
    EXPECT_EQ(worldMap->currIndex, 0);
}

TEST_F(WorldMapUITest, TheSlideRunsWhileTheGameIsFrozen) {
    openMap();
    // At time scale 0 the scaled game time stands still, so the slide has to run on unscaled time.
    // Otherwise the panel would stay stuck at 700.
    scene->time().setTimeScale(0.0f);
    worldMap->OnNextWorld();
    seconds(0.4f);
    EXPECT_FLOAT_EQ(worldMap->WorldUI->transform().localPosition().x, 0.0f);
}

struct StarCase {
    // The number of stars written to the save, which may lie above the three marks a button has.
    int saved;
    int marks;
};
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.saved << " stars saved, " << c.marks << " marks"; }

class WorldMapStarsTest : public WorldMapUITest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(WorldMapStarsTest, StarMarksFollowTheSavedStars) {
    openMap();
    prefs.setInt("StageStar01", GetParam().saved);
    reopen();
    auto stages = stageButtons();
    ASSERT_EQ(stages.size(), 3u);
    ASSERT_EQ(stages[1]->stars.size(), 3u);
    EXPECT_EQ(starMarks(stages[1]), GetParam().marks);
    // The marks light up from the front of the list: two stars give on, on, off.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(stages[1]->stars[static_cast<std::size_t>(k)]->activeSelf(), k < GetParam().marks) << "mark " << k;
    // The stage info keeps the saved number as it is. With 5 saved, three marks are lit but
    // starFinish is still 5, so the limit applies to the display alone.
    EXPECT_EQ(stages[1]->info->starFinish, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Stars, WorldMapStarsTest,
                         ::testing::Values(StarCase{0, 0}, StarCase{1, 1}, StarCase{2, 2}, StarCase{3, 3},
                                           StarCase{5, 3}),
                         [](const auto& info) { return "Saved" + std::to_string(info.param.saved); });

TEST_F(WorldMapUITest, AnOpenStageStoresWorldAndStageAndOpensTheCharacterScreen) {
    openMap();
    worldMap->OnNextWorld();
    seconds(0.5f);
    prefs.setInt("StageUnlock11", 1);
    // The unlock was saved after the row had been built, so the world is loaded again to get
    // buttons that know of it.
    worldMap->LoadWorld(1, true);  // rebuilt in this frame: the old buttons still stand until it ends
    std::size_t clicksBefore = clicks();
    // Index 1 is the new button of stage 1, because stageButtons() passes over the old ones that
    // are marked for destruction.
    clickStage(1);
    EXPECT_EQ(game->currWorldIndex, 1);
    EXPECT_EQ(game->currMapIndex, 1);
    EXPECT_EQ(controller->currentSlot(), 2);
    EXPECT_EQ(audio.count(Rec::Action::PlayMusic, "BG1"), 1u) << "every world starts the same stage music";
    EXPECT_EQ(clicks(), clicksBefore) << "a stage tap plays no click";
}

TEST_F(WorldMapUITest, TappingTheFirstStageButtonPlaysStageZero) {
    openMap();
    // Button names count from 1 like the level labels, while the stored map index counts from 0,
    // so StageButton1 must give index 0.
    tap("StageButton1");
    EXPECT_EQ(game->currWorldIndex, 0);
    EXPECT_EQ(game->currMapIndex, 0);
    EXPECT_EQ(controller->currentSlot(), 2);
}

struct UnlockCase {
    // Coins saved before the question is answered; `balanceAfter` is what must be left afterwards,
    // whichever way it ends.
    int balance;
    bool unlocks;
    int balanceAfter;
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "balance " << c.balance << (c.unlocks ? ": unlocks, " : ": stays locked, ") << c.balanceAfter << " left";
}

class WorldMapUnlockTest : public WorldMapUITest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(WorldMapUnlockTest, OkOnTheUnlockQuestionPaysWhenTheBalanceCovers) {
    const UnlockCase& c = GetParam();
    openMap();
    // Set with the map already open. That is enough, because the unlock reads the saved balance
    // and not a copy taken at the showing.
    prefs.setInt("Coin", c.balance);
    clickStage(1);  // price 200
    ASSERT_TRUE(alert->isShowing());
    // The price comes from the catalogue, 100 * (1 + 1). The comparison is exact, down to the
    // double space before "to" and the space at the end.
    EXPECT_EQ(alert->content(), "Do you use 200 Gold  to Unlock this scene ? ");
    EXPECT_EQ(controller->currentSlot(), 7);
    alert->OnClickOK();
    EXPECT_EQ(prefsInt("Coin"), c.balanceAfter);
    EXPECT_EQ(prefsInt("StageUnlock01"), c.unlocks ? 1 : 0);
    auto stages = stageButtons();
    // No frame has run and the map has not been reopened, so the lock on the standing button must
    // change as part of the answer itself.
    EXPECT_EQ(locked(stages[1]), !c.unlocks);
    if (c.unlocks) {
        EXPECT_FALSE(alert->isShowing());
        EXPECT_EQ(controller->currentSlot(), 7) << "unlocking does not start the stage";
        clickStage(1);
        EXPECT_EQ(controller->currentSlot(), 2);
        EXPECT_EQ(game->currMapIndex, 1);
    } else {
        // This message is raised while the question is being answered, so closing the question
        // must not take the new message down with it.
        ASSERT_TRUE(alert->isShowing());
        EXPECT_EQ(alert->content(), "Not enough gold !!");
        alert->OnClickOK();
        EXPECT_FALSE(alert->isShowing());
        EXPECT_EQ(prefsInt("Coin"), c.balance);
    }
}

// 200 is the exact price and must be enough, leaving 0; 199 is one coin short and must stay
// untouched.
INSTANTIATE_TEST_SUITE_P(Balances, WorldMapUnlockTest,
                         ::testing::Values(UnlockCase{200, true, 0}, UnlockCase{250, true, 50},
                                           UnlockCase{199, false, 199}, UnlockCase{0, false, 0}),
                         [](const auto& info) { return "Balance" + std::to_string(info.param.balance); });

TEST_F(WorldMapUITest, TheBackKeyAnswersAnOpenAlertAndNothingBehindIt) {
    openMap();
    prefs.setInt("Coin", 1000);
    // The key is held for one frame and released for another, so that each call counts as a press
    // of its own.
    auto back = [&] {
        input.keyDown("Escape");
        frame();
        input.keyUp("Escape");
        frame();
    };
    clickStage(1);  // the question: OK and Cancel
    ASSERT_TRUE(alert->isShowing());
    back();
    EXPECT_FALSE(alert->isShowing()) << "answered, as Cancel";
    EXPECT_EQ(controller->currentSlot(), 7) << "the map behind it stays";
    EXPECT_EQ(prefsInt("Coin"), 1000);
    EXPECT_EQ(prefsInt("StageUnlock01"), 0);

    prefs.setInt("Coin", 0);
    clickStage(1);
    alert->OnClickOK();  // too few coins: the one-button message
    ASSERT_TRUE(alert->isShowing());
    back();
    EXPECT_FALSE(alert->isShowing()) << "answered, as OK";
    EXPECT_EQ(controller->currentSlot(), 7);
    // Same key and same screen as before, but with no alert to take the press. This shows that the
    // alert held the map in place and that Back was not simply dead there.
    back();
    EXPECT_NE(controller->currentSlot(), 7) << "with no alert up, Back goes back from the map again";
}

TEST_F(WorldMapUITest, CancelOnTheUnlockQuestionChangesNothing) {
    openMap();
    prefs.setInt("Coin", 1000);
    // Stage 2 costs 300 and 1000 coins would cover it, so the stage stays locked because of Cancel
    // and not for lack of coins.
    clickStage(2);
    ASSERT_TRUE(alert->isShowing());
    alert->OnClickCancel();
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(prefsInt("Coin"), 1000);
    EXPECT_EQ(prefsInt("StageUnlock02"), 0);
}

TEST_F(WorldMapUITest, TheUnlockReadsTheBalanceAtTheAnswer) {
    openMap();
    prefs.setInt("Coin", 1000);
    clickStage(1);
    prefs.setInt("Coin", 150);  // spent elsewhere while the question was up
    // Judged by the 1000 coins held when the question came up, the unlock would go through. The
    // 150 held now are below the price of 200, so it must be refused without touching them.
    alert->OnClickOK();
    EXPECT_EQ(prefsInt("Coin"), 150);
    EXPECT_EQ(prefsInt("StageUnlock01"), 0);
    EXPECT_EQ(alert->content(), "Not enough gold !!");
}

// One catalogue, the number of presses on the next arrow, and the arrows and world index expected
// afterwards.
struct ArrowCase {
    std::vector<int> worlds;
    int page;  // OnNextWorld calls before looking
    bool left;
    bool right;
    int index;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << "worlds " << c.worlds.size() << ", next pressed " << c.page << " times: world " << c.index
        << (c.left ? ", left" : "") << (c.right ? ", right" : "");
}

class WorldMapArrowsTest : public MenusFixture, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // SetUp calls this while building the catalogue. GoogleTest sets the parameter before it
    // creates the fixture, so GetParam() is already valid there.
    std::vector<int> worlds() const override { return GetParam().worlds; }
};

TEST_P(WorldMapArrowsTest, ArrowsShowOnlyWhereThereIsAWorldToGoTo) {
    const ArrowCase& c = GetParam();
    openMap();
    // The presses follow each other with no frame between them, so the index and the arrows must
    // be right at once and not just when a slide ends.
    for (int i = 0; i < c.page; ++i) worldMap->OnNextWorld();
    EXPECT_EQ(worldMap->currIndex, c.index);
    EXPECT_EQ(worldMap->btnL->gameObject().activeSelf(), c.left);
    EXPECT_EQ(worldMap->btnR->gameObject().activeSelf(), c.right);
}

// Covers a single world, where neither arrow shows, and the first, middle and last of three. The
// cases with one press too many, {2} after 1 and {1, 1, 1} after 3, must stay on the last world.
INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldMapArrowsTest,
    ::testing::Values(ArrowCase{{2}, 0, false, false, 0}, ArrowCase{{2}, 1, false, false, 0},
                      ArrowCase{{1, 1, 1}, 0, false, true, 0}, ArrowCase{{1, 1, 1}, 1, true, true, 1},
                      ArrowCase{{1, 1, 1}, 2, true, false, 2}, ArrowCase{{1, 1, 1}, 3, true, false, 2}),
    [](const auto& info) {
        return "Worlds" + std::to_string(info.param.worlds.size()) + "_Page" + std::to_string(info.param.page);
    });

TEST_F(WorldMapUITest, NextOnTheLastWorldReloadsItFromTheRight) {
    openMap();
    worldMap->OnNextWorld();
    seconds(0.5f);
    // Already on world 1 of 0 and 1. The index stays, but the page is loaded again and starts its
    // slide from the right as for a real page turn.
    worldMap->OnNextWorld();
    EXPECT_EQ(worldMap->currIndex, 1);
    EXPECT_EQ(worldMap->WorldUI->transform().localPosition().x, 700.0f);
}

TEST_F(WorldMapUITest, ThePreviousArrowTurnsBackAPage) {
    openMap();
    // Goes through the named arrow button, unlike the tests that call OnNextWorld() directly, so
    // it also covers the link from button to handler.
    tap("BtnR");
    seconds(0.5f);
    ASSERT_EQ(worldMap->currIndex, 1);
    tap("BtnL");
    EXPECT_EQ(worldMap->currIndex, 0);
}

class WorldMapBonusTest : public WorldMapUITest, public ::testing::WithParamInterface<int> {};

// The star of stage 2 of world 0 (the others have 3): the bonus needs all nine.
TEST_P(WorldMapBonusTest, TheTakeButtonNeedsEveryStar) {
    openMap();
    prefs.setInt("StageStar00", 3);
    prefs.setInt("StageStar01", 3);
    prefs.setInt("StageStar02", GetParam());
    reopen();
    // Three stages with three stars each make the bonus cost 9. The parameter 2 gives 3 + 3 + 2 =
    // 8, one short, and 3 gives exactly 9.
    EXPECT_EQ(catalogue->worldsInfo[0].bonus.starBonus, 9);
    EXPECT_EQ(bonus()->btnTake->interactable(), GetParam() >= 3);
    EXPECT_EQ(text("WorldPanel/Bonus/Amount/TxtBonus"), "50");
}

INSTANTIATE_TEST_SUITE_P(LastStars, WorldMapBonusTest, ::testing::Values(2, 3),
                         [](const auto& info) { return "Stars" + std::to_string(info.param); });

TEST_F(WorldMapUITest, TheBonusPaysOnceAndSaysSoInTheLog) {
    openMap();
    for (const char* key : {"StageStar00", "StageStar01", "StageStar02"}) prefs.setInt(key, 3);
    prefs.setInt("Coin", 10);
    reopen();
    ASSERT_TRUE(bonus()->btnTake->interactable());
    EXPECT_FALSE(bonus()->goTaked->activeSelf());
    // Cleared so that the messages looked for below can come only from the taps in this test.
    engine::Log::clear();
    tap("BtnTake");
    // World 0 pays 50 * (0 + 1), so 10 coins become 60.
    EXPECT_EQ(prefsInt("Coin"), 60);
    EXPECT_EQ(prefsInt("Bonus0"), 1);
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_TRUE(engine::Log::contains("Success Take Box: Bonus0"));
    EXPECT_TRUE(bonus()->btnTake->interactable()) << "the button stays as it was until the next showing";
    // The button can still be pressed, so it is the saved Bonus0 key that has to refuse the second
    // payment.
    tap("BtnTake");
    EXPECT_EQ(prefsInt("Coin"), 60);
    EXPECT_TRUE(engine::Log::contains("Fail Take Box: Bonus0"));
    reopen();
    EXPECT_TRUE(bonus()->goTaked->activeSelf());
    // All nine stars are still there, so the button stays enabled even after a new showing. The
    // mark for a taken bonus is separate from it and does not block the tap.
    EXPECT_TRUE(bonus()->btnTake->interactable());
    tap("BtnTake");
    EXPECT_EQ(prefsInt("Coin"), 60) << "a taken bonus never pays again";
}

TEST_F(WorldMapUITest, ABonusNearTheIntLimitStopsThereInsteadOfWrapping) {
    openMap();
    for (const char* key : {"StageStar00", "StageStar01", "StageStar02"}) prefs.setInt(key, 3);
    // Ten below the limit, while the bonus is 50: a plain addition would overflow, which is
    // undefined for a signed int. The sum is capped at the limit, and the bonus still counts as
    // taken.
    prefs.setInt("Coin", std::numeric_limits<int>::max() - 10);
    reopen();
    tap("BtnTake");
    EXPECT_EQ(prefsInt("Coin"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefsInt("Bonus0"), 1);
}

TEST_F(WorldMapUITest, WithoutEveryStarTheBonusCannotBeTapped) {
    openMap();
    prefs.setInt("Coin", 10);
    // A fresh save has no stars, so the button is disabled and the tap must have no effect.
    tap("BtnTake");
    EXPECT_EQ(prefsInt("Coin"), 10);
    // Checks for the key itself and not for a value of 0: neither the first-visit set-up nor the
    // refused tap may create it.
    EXPECT_FALSE(prefs.hasKey("Bonus0"));
}

TEST_F(WorldMapUITest, FocusingTheRowLogsItsWidth) {
    // Cleared before the map opens, since the width is logged during the opening.
    engine::Log::clear();
    openMap();
    EXPECT_TRUE(engine::Log::contains("Width"));
    auto* view = worldMap->WorldUI->stageScrollRect.get();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.0f) << "the row starts at its first stage";
}

// Runs the map on an empty catalogue, where there is not even a world 0 to load. It must come up
// without touching the list, hide both arrows and log the reason.
class WorldMapEmptyTest : public MenusFixture {
protected:
    std::vector<int> worlds() const override { return {}; }
};

TEST_F(WorldMapEmptyTest, ACatalogueWithoutWorldsShowsNothingAndSaysWhy) {
    openMap();
    EXPECT_TRUE(stageButtons().empty());
    EXPECT_FALSE(worldMap->btnL->gameObject().activeSelf());
    EXPECT_FALSE(worldMap->btnR->gameObject().activeSelf());
    EXPECT_TRUE(engine::Log::contains("no world"));
}

}  // namespace
}  // namespace menustest
