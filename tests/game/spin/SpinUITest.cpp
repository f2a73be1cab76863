// The daily spin: the grant by day of the month, the spin's guards, the card
// flights and the prize landing.
#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "SpinFixture.h"
#include "data/AlertMessages.h"
#include "platform/core/Log.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "sound/SoundName.h"
#include "support/ParamText.h"

namespace spintest {
namespace {

using Action = engine::RecordingAudioPlayer::Action;

// Drives the daily spin window through whole rounds and checks the loaded spin count, the saved
// preferences, the cards on the reel and the sounds against each other. Showing the window may
// grant a spin and raise an alert, a spin takes one from the count and saves it at once, and coins
// are paid only when the prize card lands. Tests therefore set preferences before opening the
// window and let enough time run before they look at the prize. The parameterised suites cover the
// grant by date and the number of cards for a given round setting.
class SpinUITest : public SpinFixture {};

TEST_F(SpinUITest, TheFirstOpeningEverGrantsOneSpinWithItsAlert) {
    // The window is shown by hand here because open() would dismiss the alert this test reads.
    window->setActive(true);
    frame();
    ASSERT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), AlertMessages::kRewardOneSpinPerDay);
    EXPECT_FALSE(alert->hasAction());
    EXPECT_EQ(spin->countSpinAvaiable, 1);
    EXPECT_EQ(savedSpins(), 1);
    // What is stored is the day of the month alone, 23 for the fixture's date of 23 December.
    EXPECT_EQ(prefs.getInt(PrefsKey::Last_Play, 0), 23);
    // The grant must already be flushed, not just set in memory.
    EXPECT_FALSE(prefs.hasPendingChanges());
    EXPECT_EQ(spin->txtCount->text(), "1");
}

// Openings on the given dates, from nothing saved: the spins they leave.
struct Openings {
    // Serves both as the printed parameter and, with other characters turned into underscores, as
    // the test's name.
    const char* what;
    std::vector<engine::LocalDate> dates;
    int spins;
    // Openings that raised the alert, which should match the number of grants.
    int alerts;
};
// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Openings; without it a failure would print raw bytes.
void PrintTo(const Openings& o, std::ostream* os) { *os << o.what; }

class SpinGrantTest : public SpinFixture, public ::testing::WithParamInterface<Openings> {};

// The grant compares the day with the last one stored, nothing more. 5 January then 5 February
// gives one spin, since 5 equals 5, while days 1, 2, 1 give three, since by the third opening only
// 2 is remembered.
TEST_P(SpinGrantTest, SpinsGrantedByDayOfTheMonth) {
    const Openings& o = GetParam();
    int alerts = 0;
    for (const auto& date : o.dates) {
        today = date;
        window->setActive(true);
        frame();
        if (alert->isShowing()) {
            ++alerts;
            alert->OnClickOK();
        }
        frame();
        shut();
    }
    EXPECT_EQ(savedSpins(), o.spins);
    EXPECT_EQ(alerts, o.alerts);
    // Showing the window again on the last date grants nothing new, so the count it loads must be
    // the saved one.
    window->setActive(true);
    frame();
    EXPECT_EQ(spin->countSpinAvaiable, savedSpins()) << "the window did not load the saved count";
}

INSTANTIATE_TEST_SUITE_P(
    Dates, SpinGrantTest,
    ::testing::Values(Openings{"twice on one day", {{2026, 3, 9}, {2026, 3, 9}}, 1, 1},
                      Openings{"the 5th of two months", {{2026, 1, 5}, {2026, 2, 5}}, 1, 1},
                      Openings{"three days", {{2026, 4, 1}, {2026, 4, 2}, {2026, 4, 3}}, 3, 3},
                      Openings{"back to a day seen before", {{2026, 4, 1}, {2026, 4, 2}, {2026, 4, 1}}, 3, 3}),
    [](const auto& info) {
        // Googletest accepts only letters, digits and underscores in a test name, so "three days"
        // becomes "three_days".
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(SpinUITest, NoSpinShowsTheAlertAndSendsNoCard) {
    prefs.setInt(PrefsKey::Last_Play, today.day);  // today's spin already taken
    open();
    ASSERT_EQ(spin->countSpinAvaiable, 0);
    // Taken after opening, so that only the click caused by the refused spin is counted.
    const auto clicksBefore = clicks();
    spin->Spin();
    EXPECT_EQ(alert->content(), AlertMessages::kNotEnoughSpinCount);
    EXPECT_GT(clicks(), clicksBefore);
    EXPECT_FALSE(spin->isSpinning);
    frame();
    EXPECT_EQ(cards(), 0u);
    EXPECT_EQ(audio.count(Action::PlayOnce, SoundName::SOUND_SPIN_PLAY), 0u);
}

TEST_F(SpinUITest, ASpinSpendsOneAndIgnoresTapsAndCloseWhileItRuns) {
    prefs.setInt(PrefsKey::Count_Spin, 2);
    open();
    // Two saved spins plus the one granted on opening.
    ASSERT_EQ(spin->countSpinAvaiable, 3);
    // Opening flushes the grant as well, so the baseline is read after it.
    const auto flushes = prefs.flushCount();
    tap("BtnSpinPlay");
    EXPECT_TRUE(spin->isSpinning);
    EXPECT_EQ(spin->countSpinAvaiable, 2);
    EXPECT_EQ(savedSpins(), 2);
    EXPECT_GT(prefs.flushCount(), flushes);
    EXPECT_FALSE(spin->showGift->gameObject().activeSelf()) << "the preview card stayed up";
    EXPECT_EQ(audio.count(Action::PlayOnce, SoundName::SOUND_SPIN_PLAY), 1u);
    const std::size_t sent = cards();

    tap("BtnSpinPlay");
    spin->Close();
    frame();
    EXPECT_EQ(savedSpins(), 2);
    EXPECT_EQ(spin->countSpinAvaiable, 2);
    // At most, not equal: filler cards leave the reel as the spin goes on, so the number may fall.
    EXPECT_LE(cards(), sent) << "a second spin sent more cards";
    EXPECT_TRUE(window->activeSelf()) << "the window closed during a spin";
    EXPECT_EQ(audio.count(Action::PlayOnce, SoundName::SOUND_SPIN_PLAY), 1u);
}

// roundSpin: the cards one spin sends.
class SpinCardCountTest : public SpinFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SpinCardCountTest, CardsSent) {
    const auto [round, expected] = GetParam();
    // Must be set before open(), because the bad value is reported when the window first comes up.
    // The log is cleared in between so that only this report can match.
    spin->roundSpin = round;
    engine::Log::clear();
    open();
    // A count too small to end a spin is named when the window is created.
    EXPECT_EQ(engine::Log::contains("field 'roundSpin' is " + std::to_string(round)), round < 2) << problems();
    spin->Spin();
    EXPECT_EQ(cards(), static_cast<std::size_t>(expected));
    EXPECT_EQ(spin->cardCount(), expected);
    // Even the smallest spin ends and pays.
    seconds(spin->timeSpin + spin->timeSpin / 2 + 0.2f);
    // The wait before this is given in terms of timeSpin, so it stretches with that setting.
    EXPECT_FALSE(spin->isSpinning);
    EXPECT_GT(coins(), 0);
}

// The count is rounded down to an even number and never drops below two: 7 sends 6, 3 sends 2, and
// 0 or -4 still send 2.
INSTANTIATE_TEST_SUITE_P(Rounds, SpinCardCountTest,
                         ::testing::Values(std::pair{6, 6}, std::pair{7, 6}, std::pair{8, 8}, std::pair{3, 2},
                                           std::pair{2, 2}, std::pair{1, 2}, std::pair{0, 2}, std::pair{-4, 2}),
                         [](const auto& info) {
                             return testsupport::nameOf("Round" + std::to_string(info.param.first));
                         });

TEST_F(SpinUITest, ThePrizeLandsAfterTheLastCardsFlightAndPaysWhatItShows) {
    prefs.setInt(PrefsKey::Player_Coin, 40);
    open();
    spin->Spin();
    // Defaults: six cards, d = 2/3 s, the last leaves at 5/3 s and lands at 7/3 s.
    seconds(2.2f);
    // At 2.2 s the last card is still on its way to the 7/3 s (about 2.33 s) landing; the further
    // 0.25 s below brings the clock to 2.45 s, just past it.
    EXPECT_TRUE(spin->isSpinning) << "landed early";
    EXPECT_EQ(coins(), 40);
    EXPECT_FALSE(popup().activeSelf());
    seconds(0.25f);
    ASSERT_FALSE(spin->isSpinning) << "still spinning";
    GiftDailyUI* prize = spin->prizeCard();
    ASSERT_NE(prize, nullptr);
    const int won = prize->rewardInfo.rewardCoin;
    ASSERT_GT(won, 0);
    // The payout is checked against the landed card's own reward, so what is shown and what is
    // paid can't drift apart.
    EXPECT_EQ(coins(), 40 + won);
    EXPECT_EQ(spin->txtGold->text(), "+ " + std::to_string(won));
    EXPECT_EQ(prize->txtName->text(), prize->rewardInfo.nameGift);
    EXPECT_EQ(prize->imgIcon->overrideSprite(), prize->rewardInfo.icon);
    EXPECT_EQ(audio.count(Action::PlayOnce, SoundName::SOUND_SPIN_END), 1u);
    const engine::Vec2 at = prize->transform().position();
    const engine::Vec2 finish = spin->finishPos->transform().position();
    EXPECT_NEAR(at.x, finish.x, 0.01f);
    EXPECT_NEAR(at.y, finish.y, 0.01f);
    // Every filler card has flown off and gone; the popup has popped in.
    seconds(0.3f);
    // The one card left is the prize, which stays on the finish mark.
    EXPECT_EQ(cards(), 1u);
    EXPECT_TRUE(popup().activeSelf());
    EXPECT_FLOAT_EQ(popup().transform().localScale().x, 1.0f);
}

// The reel shows cards only through its window, one beside the other: cards
// waiting to start or flown off sit outside it, and none covers another.
TEST_F(SpinUITest, CardsSeenThroughTheReelNeverOverlap) {
    open();
    spin->Spin();
    auto* reel = spin->tfParent->getComponent<engine::RectTransform>();
    ASSERT_NE(reel, nullptr);
    ASSERT_NE(spin->tfParent->getComponent<engine::RectMask>(), nullptr) << "the reel does not clip its cards";
    // This local hides the fixture's window member for the rest of the test.
    const engine::ScreenRect window = reel->windowRect();
    int seen = 0;
    // The frame limit keeps a spin that never ends from hanging the test; the check after the loop
    // then reports it.
    for (int f = 0; f < 160 && spin->isSpinning; ++f) {
        std::vector<engine::ScreenRect> shown;
        engine::Transform& t = spin->tfParent->transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            auto* card = t.child(i).gameObject().getComponent<engine::RectTransform>();
            ASSERT_NE(card, nullptr);
            // Clipped to the reel first, so cards overlapping outside it don't count.
            const engine::ScreenRect r = card->windowRect().intersect(window);
            if (!r.empty()) shown.push_back(r);
        }
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_TRUE(shown[a].intersect(shown[b]).empty()) << "two cards overlap at frame " << f;
        seen = std::max(seen, static_cast<int>(shown.size()));
        frame();
    }
    EXPECT_FALSE(spin->isSpinning);
    // Without this the overlap check would pass even if no card ever came into view.
    EXPECT_GE(seen, 2) << "the reel never showed two cards at once";
}

TEST_F(SpinUITest, PrizesOverManySpinsComeFromTheWholeListAndAlwaysPayTheLandedCard) {
    // With the spin granted on opening this makes 40, just enough for the loop, which must end on
    // zero.
    prefs.setInt(PrefsKey::Count_Spin, 39);
    open();
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        const int before = coins();
        spin->Spin();
        // Longer than the 7/3 s a default spin takes, so each round has landed before the next one
        // starts.
        seconds(2.5f);
        ASSERT_FALSE(spin->isSpinning) << "spin " << i;
        ASSERT_NE(spin->prizeCard(), nullptr);
        const int won = spin->prizeCard()->rewardInfo.rewardCoin;
        ASSERT_EQ(coins() - before, won) << "spin " << i;
        ASSERT_EQ(spin->txtGold->text(), "+ " + std::to_string(won));
        if (std::find(seen.begin(), seen.end(), won) == seen.end()) seen.push_back(won);
    }
    EXPECT_EQ(spin->countSpinAvaiable, 0);
    EXPECT_GE(seen.size(), 4u) << "forty spins paid too few distinct prizes";
}

TEST_F(SpinUITest, CloseAfterASpinClearsTheCardsAndHidesTheWindow) {
    open();
    spin->Spin();
    seconds(2.6f);
    // Close is ignored while a spin runs, so the spin has to be over before the button is tapped.
    ASSERT_FALSE(spin->isSpinning);
    tap("BtnSpinClose");
    frame();
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(cards(), 0u);
}

TEST_F(SpinUITest, TheTestButtonStoresTenSpinsForTheNextShowing) {
    open();
    ASSERT_EQ(spin->countSpinAvaiable, 1);
    spin->AddSpinTest();
    EXPECT_EQ(alert->content(), AlertMessages::kAddTestTenTimes);
    EXPECT_FALSE(alert->hasAction());
    // Ten is stored and shown, but countSpinAvaiable keeps the 1 loaded on opening. The spin below
    // takes that 1 to 0 and saves 0 over the ten.
    EXPECT_EQ(savedSpins(), 10);
    EXPECT_FALSE(prefs.hasPendingChanges());
    alert->OnClickOK();
    frame();
    EXPECT_EQ(spin->txtCount->text(), "10");
    // Until the next showing the window spends from what it loaded.
    spin->Spin();
    EXPECT_EQ(savedSpins(), 0);
    seconds(2.6f);
    shut();
    window->setActive(true);
    frame();
    // Same day, so no new grant: the window loads the stored 0.
    EXPECT_EQ(spin->countSpinAvaiable, 0);
}

TEST_F(SpinUITest, AnEmptyPrizeListSpendsNoSpin) {
    engine::Log::clear();
    open();
    spin->listGift.clear();
    spin->Spin();
    EXPECT_FALSE(spin->isSpinning);
    // The refused spin leaves the granted one in place, both in the window and in the preferences.
    EXPECT_EQ(spin->countSpinAvaiable, 1);
    EXPECT_EQ(savedSpins(), 1);
    EXPECT_TRUE(engine::Log::contains("cannot spin")) << problems();
}

TEST_F(SpinUITest, ACardTemplateWithoutAPrizeCardGivesTheSpinBack) {
    open();
    auto other = templates->load("screens/chosecharacter_card.json");
    ASSERT_NE(other, nullptr);
    // This template loads without error but carries no prize card, so the failure only appears
    // once the spin builds its cards.
    spin->gift = engine::TemplateRef{"screens/chosecharacter_card.json", other};
    spin->Spin();
    EXPECT_FALSE(spin->isSpinning);
    EXPECT_EQ(spin->countSpinAvaiable, 1);
    EXPECT_EQ(savedSpins(), 1);
    // The returned spin must be written out too, or a restart could still lose it.
    EXPECT_FALSE(prefs.hasPendingChanges());
    frame();
    EXPECT_EQ(cards(), 0u);
}

TEST_F(SpinUITest, APrizeNearTheIntLimitKeepsTheBalanceAtTheLimit) {
    // One below the limit, so a prize of 1 reaches it exactly and a larger one would overflow a
    // plain int addition.
    prefs.setInt(PrefsKey::Player_Coin, std::numeric_limits<int>::max() - 1);
    open();
    spin->Spin();
    seconds(2.6f);
    ASSERT_FALSE(spin->isSpinning);
    EXPECT_EQ(coins(), std::numeric_limits<int>::max());
}

TEST_F(SpinUITest, ThePreviewCardShowsTheLastPrize) {
    open();
    // Calling back() on an empty list is undefined, so the test stops here if there are no prizes.
    ASSERT_FALSE(spin->listGift.empty());
    EXPECT_TRUE(spin->showGift->gameObject().activeInHierarchy());
    EXPECT_EQ(spin->showGift->rewardInfo.nameGift, spin->listGift.back().nameGift);
    EXPECT_EQ(spin->showGift->txtName->text(), spin->listGift.back().nameGift);
    EXPECT_FALSE(popup().activeSelf());
}

}  // namespace
}  // namespace spintest
