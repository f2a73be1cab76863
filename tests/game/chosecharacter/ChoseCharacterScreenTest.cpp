// The character screen over the shipped characters: ownership, the list's
// tap actions, the large view and the start of a run.
#include <string>

#include "ChoseCharacterFixture.h"
#include "character/VestroFirst.h"
#include "data/AlertMessages.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Text.h"

namespace chosetest {
namespace {

using Vestro::Game::UI::ChoseCharacterPerUI;

// Drives the character screen as a player would, tapping its entries and buttons by object name,
// and checks what that leaves in the stored prefs, the run controller and the view. Ownership is a
// pref under the character's name, with 1 for owned, and coins are a pref as well. Tests seed
// these before showing the screen, because the list takes its locks from them when it is built.
// Most go through showScreen, which waits until the slide and the punch are over and Play can be
// tapped. The chosen character is kept in the controller's currPlayerIndex, which the start of a
// run uses.
class ChoseCharacterScreenTest : public ChoseCharacterFixture {};

TEST_F(ChoseCharacterScreenTest, TheFreeCharacterIsOwnedAtEveryShowingAndThePricedOneIsNot) {
    // The second pass shows that ownership is granted again at each showing and that the list is
    // rebuilt after being cleared on leaving.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        prefs.setInt("Pip", 0);  // as a reset would leave it
        const auto flushes = prefs.flushCount();
        showScreen();
        EXPECT_EQ(prefs.getInt("Pip", -1), 1);
        EXPECT_FALSE(prefs.hasPendingChanges()) << "the free character's flag was not flushed";
        EXPECT_GT(prefs.flushCount(), flushes);
        // The -1 default tells a flag that was never stored from a stored 0.
        EXPECT_EQ(prefs.getInt("Nova", -1), -1) << "a priced character was touched";
        // entryLocked also returns false for a missing entry, so the entries must be known to
        // exist before an unlocked result means anything.
        ASSERT_NE(entry(0), nullptr);
        ASSERT_NE(entry(1), nullptr);
        EXPECT_FALSE(entryLocked(0));
        EXPECT_TRUE(entryLocked(1));
        controller->ChoseUIActive(7);
        frame();
        EXPECT_EQ(entry(0), nullptr) << "the list outlived the screen";
    }
}

TEST_F(ChoseCharacterScreenTest, ShowingFillsTheLargeViewOfCharacterZero) {
    prefs.setInt(PrefsKey::Player_Coin, 120);
    showScreen();
    EXPECT_EQ(game->currPlayerIndex, 0);
    EXPECT_EQ(list->shownCharacter(), 0);
    EXPECT_EQ(list->txtName->text(), "Pip");
    EXPECT_EQ(list->txtNameSkill->text(), "Skill: Sky Glide");
    EXPECT_EQ(list->txtCurrGold->text(), "Coin: 120");
    EXPECT_EQ(list->txtCurrWorldStar->text(), "Mossy Meadows: 0 Star");
    EXPECT_NE(list->txtInfo->text().find("fox"), std::string::npos) << list->txtInfo->text();
    EXPECT_EQ(list->characterShowImage->overrideSprite().path, "sprites/characters/pip/normal/idle1.svg");
    // The coin line is written when a character is shown, not kept in step.
    prefs.setInt(PrefsKey::Player_Coin, 7);
    frames(5);
    EXPECT_EQ(list->txtCurrGold->text(), "Coin: 120");
}

TEST_F(ChoseCharacterScreenTest, ThePictureSlidesInAndOnlyThenPlayComesUp) {
    // Called directly because showScreen would wait out the slide. With no frame run yet, the
    // picture must already be at its start and Play hidden.
    controller->ChoseUIActive(kSlot);
    EXPECT_FALSE(playShown());
    EXPECT_FLOAT_EQ(picturePosition().x, ChoseCharacterPerUI::kPictureFrom.x);
    frames(3);
    EXPECT_LT(picturePosition().x, ChoseCharacterPerUI::kPictureTo.x) << "still on its way";
    EXPECT_FALSE(playShown());
    // The three frames above already count towards the slide, so this wait surely passes its end
    // but leaves the punch on Play to the next one.
    seconds(list->timeFlyIconCharacter + 0.05f);
    EXPECT_FLOAT_EQ(picturePosition().x, ChoseCharacterPerUI::kPictureTo.x);
    EXPECT_FLOAT_EQ(picturePosition().y, 0.0f);
    EXPECT_TRUE(playShown());
    seconds(list->timeEffButton + 0.1f);
    EXPECT_FLOAT_EQ(list->buttonPlay->transform().localScale().x, 1.0f) << "the punch left Play mis-scaled";
}

TEST_F(ChoseCharacterScreenTest, ASecondTapOnTheShownCharacterChangesNothing) {
    showScreen();
    ASSERT_TRUE(playShown());
    tap("Character0");
    EXPECT_FLOAT_EQ(picturePosition().x, ChoseCharacterPerUI::kPictureTo.x);
    EXPECT_TRUE(playShown());
    // A replayed slide would put the picture back at its start and leave a tween running on it.
    EXPECT_FALSE(tweens->isTweening(list->characterShowImage->gameObject()));
    EXPECT_EQ(game->currPlayerIndex, 0);
}

TEST_F(ChoseCharacterScreenTest, ATapOnAnotherOwnedCharacterReplaysTheSlideAndMovesTheChoice) {
    // Stored before the screen is shown, so that the entry is built unlocked and the tap chooses
    // the character instead of asking for a purchase.
    prefs.setInt("Nova", 1);
    showScreen();
    ASSERT_FALSE(entryLocked(1));
    tap("Character1");
    EXPECT_EQ(game->currPlayerIndex, 1);
    EXPECT_EQ(list->txtName->text(), "Nova");
    EXPECT_FALSE(playShown());
    EXPECT_LT(picturePosition().x, ChoseCharacterPerUI::kPictureTo.x);
    EXPECT_FALSE(alert->isShowing());
}

// Balance before, price 500: what the purchase leaves.
struct Purchase {
    int balance;
    const char* message;
    int balanceAfter;
    int novaFlag;  // -1: never stored
};
void PrintTo(const Purchase& p, std::ostream* os) {
    *os << "balance " << p.balance << " -> " << p.balanceAfter << ", \"" << p.message << "\"";
}

// Each case buys Nova, or fails to, from a different balance. The alert is used twice in a row:
// first as the question whose OK tries the purchase, then as the message that reports the outcome.
class ChoseCharacterPurchaseTest : public ChoseCharacterFixture, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ChoseCharacterPurchaseTest, OkOnTheLockedCharacter) {
    const Purchase& p = GetParam();
    prefs.setInt(PrefsKey::Player_Coin, p.balance);
    showScreen();
    ASSERT_TRUE(entryLocked(1));
    tap("Character1");
    ASSERT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), AlertMessages::UnlockCharacterQuestion(500));
    EXPECT_EQ(game->currPlayerIndex, 0) << "a locked character was chosen";
    // This OK runs the purchase and puts the result into the same alert, which therefore stays
    // open. The result carries no action, so the second OK below only closes it and cannot buy
    // again.
    alert->OnClickOK();
    EXPECT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), p.message);
    EXPECT_FALSE(alert->hasAction());
    EXPECT_EQ(coins(), p.balanceAfter);
    EXPECT_EQ(prefs.getInt("Nova", -1), p.novaFlag);
    alert->OnClickOK();
    frame();
    EXPECT_EQ(entryLocked(1), p.novaFlag != 1);
    // A list rebuilt on top of its old entries would have more children than this.
    EXPECT_EQ(list->transform().childCount(), 6u) << "the old entries were not cleared";
}

// The price itself is enough: 500 - 500 leaves 0, and 800 leaves 300. One coin short, 499, keeps
// every coin and leaves Nova's flag unstored.
INSTANTIATE_TEST_SUITE_P(Balances, ChoseCharacterPurchaseTest,
                         ::testing::Values(Purchase{500, AlertMessages::kUnlockSuccess, 0, 1},
                                           Purchase{800, AlertMessages::kUnlockSuccess, 300, 1},
                                           Purchase{499, AlertMessages::kNotEnoughCoinCharacter, 499, -1},
                                           Purchase{0, AlertMessages::kNotEnoughCoinCharacter, 0, -1}),
                         [](const auto& info) { return "Balance" + std::to_string(info.param.balance); });

TEST_F(ChoseCharacterScreenTest, AfterAPurchaseTheBoughtEntryOpensTheLargeView) {
    prefs.setInt(PrefsKey::Player_Coin, 500);
    showScreen();
    tap("Character1");
    alert->OnClickOK();
    // The purchase has to be flushed already here, while its message is still open, not only once
    // the player closes it.
    EXPECT_FALSE(prefs.hasPendingChanges());
    alert->OnClickOK();
    frame();
    // The rebuilt list shows character 0 again, slide and all.
    EXPECT_EQ(game->currPlayerIndex, 0);
    EXPECT_FALSE(playShown());
    seconds(list->timeFlyIconCharacter + 0.1f);
    EXPECT_TRUE(playShown());
    // The same tap that raised the purchase question before now chooses the character without an
    // alert.
    tap("Character1");
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(game->currPlayerIndex, 1);
}

TEST_F(ChoseCharacterScreenTest, CancelLeavesEverythingAsItWas) {
    prefs.setInt(PrefsKey::Player_Coin, 900);
    showScreen();
    tap("Character1");
    // The question alone must not touch anything: coins, flag and lock are all compared with their
    // state before the tap.
    alert->OnClickCancel();
    frame();
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(coins(), 900);
    EXPECT_EQ(prefs.getInt("Nova", -1), -1);
    EXPECT_TRUE(entryLocked(1));
}

TEST_F(ChoseCharacterScreenTest, PlayStartsARunWithTheCharacterOnShow) {
    prefs.setInt("Nova", 1);
    showScreen();
    tap("Character1");
    // Choosing Nova hides Play until the slide ends, so the button can be tapped only after this
    // wait.
    seconds(list->timeFlyIconCharacter + 0.1f);
    // A scale other than 1 makes the later check show that starting a run resets it.
    scene->time().setTimeScale(0.5f);
    const auto before = clicks();
    tap("BtnPlay");
    frames(3);
    EXPECT_GT(clicks(), before);
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_TRUE(game->isPlaying);
    ASSERT_NE(game->currentMap(), nullptr) << problems();
    engine::GameObject* player = game->currPlayer.get();
    ASSERT_NE(player, nullptr) << problems();
    auto* runner = player->getComponent<Vestro::Game::Main::VestroFirst>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->info.Name, "Nova");
    EXPECT_EQ(entry(0), nullptr) << "the list outlived the screen";
}

TEST_F(ChoseCharacterScreenTest, BackGoesToTheWorldMap) {
    showScreen();
    const auto before = clicks();
    tap("BtnBack");
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_GT(clicks(), before);
}

TEST_F(ChoseCharacterScreenTest, TheTestResetArmsTheFlagAndChangesNoOwnership) {
    prefs.setInt("Nova", 1);
    showScreen();
    // The reset only sets First_Play_Char and shows a message without an action. Pip's flag is 1
    // from the showing and Nova's from the line above it, and both must survive.
    panel->OnClickTestResetChar();
    EXPECT_EQ(prefs.getInt(PrefsKey::First_Play_Char, 0), 1);
    EXPECT_EQ(prefs.getInt("Pip", 0), 1);
    EXPECT_EQ(prefs.getInt("Nova", 0), 1);
    EXPECT_EQ(alert->content(), AlertMessages::kPleaseResetGameCharacter);
    EXPECT_FALSE(alert->hasAction());
}

TEST_F(ChoseCharacterScreenTest, FirstLoginOwnsExactlyTheFirstTwoCharacters) {
    prefs.setInt("Pip", 0);
    prefs.setInt("Nova", 0);
    // The screen is not shown in this test, so Pip's flag can only come from this call and not
    // from the grant made at each showing.
    panel->FirstLogin();
    EXPECT_EQ(prefs.getInt("Pip", 0), 1);
    EXPECT_EQ(prefs.getInt("Nova", 0), 1);
    EXPECT_FALSE(prefs.hasPendingChanges());
}

}  // namespace
}  // namespace chosetest
