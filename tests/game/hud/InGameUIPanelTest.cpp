/*
 * Checks that the HUD's row of hearts and its coin counter follow what the run reports. Heart
 * changes enter by the registered method name, through the UI controller or by a direct call, and
 * expectRow then compares the two heart lists with the objects on screen. Coins enter through the
 * game controller, which saves the balance at once, while the text follows after the flight time.
 * The last tests hide and show the HUD, because its listening to the coin event must begin and end
 * with its being shown. CreateNewMap comes before the other heart calls, as it builds the row they
 * change.
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/core/ComponentClass.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Text.h"

namespace hudtest {
namespace {

using engine::GameObject;

class InGameUIPanelTest : public HudFixture {
protected:
    // Fails unless the full hearts are the first entries of the row, each
    // listed once, and exactly those show their full image.
    void expectRow(std::size_t total, std::size_t full, const std::string& where) {
        // hearts() holds the whole row and fullHearts() the lit part of it. Both are read anew on
        // each call, so the helper can follow any step.
        const auto& all = hud->hearts();
        const auto& lit = hud->fullHearts();
        // The sizes are asserted first because the loop indexes both lists. A failed ASSERT ends
        // this helper, not the test that called it.
        ASSERT_EQ(all.size(), total) << where;
        ASSERT_EQ(lit.size(), full) << where;
        for (std::size_t i = 0; i < all.size(); ++i) {
            ASSERT_TRUE(all[i]) << where << ": heart " << i << " is gone";
            if (i < lit.size()) {
                EXPECT_EQ(lit[i].get(), all[i].get()) << where << ": full list entry " << i;
            }
            // Child 0 of a heart is its full image; an empty heart has it switched off.
            bool shownFull = all[i]->transform().child(0).gameObject().activeSelf();
            EXPECT_EQ(shownFull, i < full) << where << ": heart " << i;
            EXPECT_EQ(all[i]->transform().parent(), &part(hudObj, "Hearts")->transform()) << where;
        }
    }
    // As UIController.MakeNewMap reaches the HUD: by the method's name.
    void callByName(const char* method, int value) {
        // Looks the method up under the HUD's class name, so the test also fails if the method is
        // no longer registered.
        const engine::MethodCaller* call = engine::ClassRegistry::instance().findMethod(hud->className(), method);
        ASSERT_NE(call, nullptr) << method << " is not registered";
        std::string error;
        EXPECT_TRUE((*call)(*hud, engine::Value(value), error)) << error;
    }
    std::string coinText() const { return hud->txtCoint->text(); }
};

// One change to the row and the sizes both lists must have after it. Steps of a run build on one
// another.
struct HeartStep {
    const char* op;  // relayed through UIController as the run does
    int value;
    std::size_t total, full;
};

// Plays every run on the same HUD. Each run starts with a build, which must clear whatever the run
// before it left.
TEST_F(InGameUIPanelTest, HeartsFollowTheRunsHealth) {
    showHud();
    // The third run shows that an add gives one heart per call, whatever the amount: from 3 of 3
    // full, adding 2 gives 4 of 4 and adding 1 gives 5 of 5. Losing does count the amount, so
    // losing 2 leaves 3 of 5.
    const std::vector<std::vector<HeartStep>> runs = {
        // Health 3: lose one, heal by any amount refills the third.
        {{"build", 3, 3, 3}, {"lose", 1, 3, 2}, {"restore", 5, 3, 3}},
        // Healing to the maximum with an empty heart shown adds a heart.
        {{"build", 3, 3, 3}, {"lose", 1, 3, 2}, {"add", 1, 4, 3}, {"lose", 1, 4, 2}, {"restore", 1, 4, 3}},
        // Healing past the maximum with every heart full.
        {{"build", 3, 3, 3}, {"add", 2, 4, 4}, {"add", 1, 5, 5}, {"lose", 2, 5, 3}},
        // More lost than full empties the row and stops; restore with all full does nothing.
        {{"build", 2, 2, 2}, {"lose", 9, 2, 0}, {"lose", 1, 2, 0}, {"restore", 1, 2, 1}},
        {{"build", 3, 3, 3}, {"restore", 1, 3, 3}, {"lose", 0, 3, 3}},
        // A run with no health shows no heart; a new run rebuilds from scratch.
        {{"build", 0, 0, 0}, {"build", 4, 4, 4}, {"lose", 3, 4, 1}, {"build", 2, 2, 2}},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (std::size_t s = 0; s < runs[r].size(); ++s) {
            const HeartStep& step = runs[r][s];
            // A std::string, so that the comparisons below compare the text and not the pointers.
            std::string op = step.op;
            if (op == "build") callByName("CreateNewMap", step.value);
            if (op == "lose") controller->LostHeath(step.value);
            if (op == "restore") controller->RestoreHp(step.value);
            if (op == "add") controller->AddMoreHp(step.value);
            expectRow(step.total, step.full, "run " + std::to_string(r) + " step " + std::to_string(s) + " " + op);
        }
    }
    // Losing more than is there, or restoring a full row, is ordinary play and must not log a
    // warning.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u) << problems();
}

TEST_F(InGameUIPanelTest, ANewRunLeavesNoHeartOfThePreviousOne) {
    showHud();
    hud->CreateNewMap(3);
    hud->LostHeathUI(2);
    // Handles are copied before the rebuild; they turn false when their hearts are destroyed.
    std::vector<engine::Handle<GameObject>> old = hud->hearts();
    hud->CreateNewMap(3);
    // A frame passes before the old hearts are looked for, so their removal may wait until the end
    // of the frame.
    frame();
    for (const auto& h : old) EXPECT_FALSE(h) << "a heart of the previous run survived";
    EXPECT_EQ(part(hudObj, "Hearts")->transform().childCount(), 3u);
    expectRow(3, 3, "rebuilt");
}

// A new run reads the saved balance again, and a balance of zero shows as "0", not as an empty
// text.
TEST_F(InGameUIPanelTest, CoinTextShowsTheSavedBalance) {
    prefs.setInt("Coin", 42);
    showHud();
    hud->CreateNewMap(3);
    EXPECT_EQ(coinText(), "42");
    prefs.setInt("Coin", 0);
    hud->CreateNewMap(3);
    EXPECT_EQ(coinText(), "0");
}

TEST_F(InGameUIPanelTest, ACollectedCoinRefreshesTheTextAfterTheFlightTime) {
    prefs.setInt("Coin", 10);
    showHud();
    hud->CreateNewMap(3);
    ASSERT_NE(effect(), nullptr);
    // Half a second of flight lets the test look on both sides of it: at 0.4 s the text is still
    // old, at 0.6 s it is new.
    effect()->timeFlyCoint = 0.5f;
    GameObject& coin = scene->createObject("Coin");
    engine::Handle<GameObject> coinHandle(&coin);
    game->AddMoreCoint(5, &coin);
    // The balance is saved before the coins arrive, so ending the flight early loses no coin.
    EXPECT_EQ(prefs.getInt("Coin", 0), 15);
    EXPECT_EQ(coinText(), "10") << "refreshed before the coins arrived";
    seconds(0.4f);
    EXPECT_EQ(coinText(), "10");
    EXPECT_FALSE(coinHandle) << "the level's coin stays";
    seconds(0.2f);
    EXPECT_EQ(coinText(), "15");
}

TEST_F(InGameUIPanelTest, CoinsReportedWhileTheHudIsHiddenFlyNothing) {
    prefs.setInt("Coin", 10);
    showHud();
    hud->CreateNewMap(3);
    controller->ChoseUIActive(4);
    frame();
    // Counted after the switch to the pause screen, so that an extra child later can come from
    // nothing but the coin.
    std::size_t canvasChildren = hudObj->transform().parent()->childCount();
    GameObject& coin = scene->createObject("Coin");
    game->AddMoreCoint(3, &coin);
    seconds(2.0f);
    EXPECT_EQ(hudObj->transform().parent()->childCount(), canvasChildren);
    EXPECT_EQ(coinText(), "10");
    EXPECT_EQ(game->addCoint.size(), 0u) << "the hidden HUD still listens";
}

TEST_F(InGameUIPanelTest, APauseRightAfterAPickupDoesNotLeaveTheCounterBehind) {
    prefs.setInt("Coin", 10);
    showHud();
    hud->CreateNewMap(3);
    GameObject& coin = scene->createObject("Coin");
    game->AddMoreCoint(4, &coin);
    frame();
    controller->ChoseUIActive(4);  // the refresh waiting for the flight ends here
    seconds(2.0f);
    controller->ChoseUIActive(3);
    // No frame runs between the show and this check: showing the HUD must itself read the balance,
    // 10 + 4.
    EXPECT_EQ(coinText(), "14");
}

// Shows the HUD four times in all. If hiding did not end the subscription, four listeners would be
// left and each coin would be handled four times.
TEST_F(InGameUIPanelTest, TheHudListensOnlyOnceAcrossShows) {
    for (int i = 0; i < 3; ++i) {
        controller->ChoseUIActive(3);
        controller->ChoseUIActive(4);
    }
    controller->ChoseUIActive(3);
    EXPECT_EQ(game->addCoint.size(), 1u);
}

}  // namespace
}  // namespace hudtest
