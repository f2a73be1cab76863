// The shop over a real run of the first stage: opening it from the HUD,
// buying with the confirmation, the time scale, the video and the delivery
// of a bought item to the runner.
#include <gtest/gtest.h>

#include <optional>

#include "character/VestroFirst.h"
#include "data/AlertMessages.h"
#include "data/PrefsKey.h"
#include "game/results/ResultsFixture.h"
#include "hazards/RestoreHP.h"
#include "platform/ui/RectTransform.h"
#include "ui/economy/ItemShopUI.h"
#include "ui/economy/ShopUIPanel.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/level/InGameUIPanel.h"

namespace resultstest {
namespace {

using Vestro::Game::Main::VestroFirst;

class ShopTest : public ResultsFixture {
protected:
    engine::AppOptions options() const override {
        engine::AppOptions o;
        o.play = engine::PlayRequest{0, 0, 0};
        return o;
    }
    void SetUp() override {
        ResultsFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // next line could go through a null controller.
        if (HasFatalFailure()) return;
        auto* hud = dynamic_cast<Vestro::Game::UI::InGameUIPanel*>(controller->uiCores.at(3).get());
        ASSERT_NE(hud, nullptr);
        shopObj = hud->shopUI.get();
        ASSERT_NE(shopObj, nullptr);
        shop = shopObj->getComponent<ShopUIPanel>();
        alert = AlertUIPanel::GetInstance();
        ASSERT_NE(alert, nullptr);
        runner = gc->currPlayer ? gc->currPlayer->getComponent<VestroFirst>() : nullptr;
        ASSERT_NE(runner, nullptr);
        // The run's first coins came in while it started: back to the test's balance.
        prefs.setInt(PrefsKey::Player_Coin, coinsAtStart);
    }
    // The assertion returns from this helper only; the calling test carries on after a failure.
    void openShop() {
        tap("BtnShop");
        ASSERT_TRUE(shopObj->activeSelf());
        frame();  // the cards are laid out
    }
    // Index among the live cards, not among the children: if three cards marked for destruction
    // still sit before three new ones, card(0) is child 3. The reference belongs to the current
    // set of cards, so fetch it again after reopening the shop.
    ItemShopUI& card(std::size_t i) {
        auto& cards = shop->tfParent->transform();
        std::size_t seen = 0;
        for (std::size_t k = 0; k < cards.childCount(); ++k) {
            engine::GameObject& c = cards.child(k).gameObject();
            if (c.markedForDestroy()) continue;
            if (seen++ == i) return *c.getComponent<ItemShopUI>();
        }
        throw std::out_of_range("no shop card " + std::to_string(i));
    }
    // Skips the same dying children as card(), so the valid indices for card() run from 0 to
    // cardCount() - 1.
    std::size_t cardCount() const {
        std::size_t n = 0;
        for (std::size_t k = 0; k < shop->tfParent->transform().childCount(); ++k)
            n += !shop->tfParent->transform().child(k).gameObject().markedForDestroy();
        return n;
    }
    // Cards are picked by position rather than by object name, so tap() is not used. Press and
    // release get a frame each, and the point is taken before the press.
    void tapCard(std::size_t i) {
        auto* rect = card(i).gameObject().getComponent<engine::RectTransform>();
        const engine::Vec2 at = rect->windowCenter();
        input.pointerDown(at);
        frame();
        input.pointerUp(at);
        frame();
    }
    float timeScale() const { return scene->time().timeScale(); }

    // Written to the prefs at the end of SetUp. It lies between the prices of card 0 (200) and
    // card 2 (500), so one can be bought and the other cannot.
    int coinsAtStart = 200;  // exactly the heart's price
    engine::GameObject* shopObj = nullptr;
    ShopUIPanel* shop = nullptr;
    AlertUIPanel* alert = nullptr;
    // Not owned: it dangles once a test destroys the runner's object.
    VestroFirst* runner = nullptr;
};

TEST_F(ShopTest, OpensOverTheRunWithTheCatalogueCardsAndClosesBackToTheRun) {
    ASSERT_EQ(timeScale(), 1.0f);
    openShop();
    EXPECT_EQ(timeScale(), 0.0f) << "the level stands still";
    EXPECT_TRUE(ads.bannerVisible());
    ASSERT_EQ(cardCount(), 3u);
    EXPECT_EQ(card(0).txtName->text(), "Extra Heart");
    EXPECT_EQ(card(0).txtPrice->text(), "200");
    EXPECT_FALSE(card(0).tooDear->activeSelf()) << "200 coins pay for it";
    EXPECT_TRUE(card(2).tooDear->activeSelf()) << "500 do not";

    // Counted before the closing tap, so a jump set off by that tap in any of the following frames
    // raises the number.
    const std::size_t jumps = played("Jump");
    tap("BtnShopClose");
    EXPECT_FALSE(shopObj->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(ads.bannerVisible());
    frames(5);
    EXPECT_EQ(played("Jump"), jumps) << "the tap on the close button is the shop's, not a jump";

    openShop();
    input.keyDown("Escape");
    frame();
    input.keyUp("Escape");
    frame();
    EXPECT_FALSE(shopObj->activeSelf()) << "the Back key closes the shop";
    EXPECT_EQ(controller->currentSlot(), 3) << "and only the shop: the run goes on, not paused";
    EXPECT_EQ(timeScale(), 1.0f);
}

TEST_F(ShopTest, BuyingWithExactlyThePriceDeliversTheItemToTheRunnerAndClosesTheShop) {
    // The runner must be hurt first; at full health the final check would pass even if the heart
    // never arrived.
    runner->TakeDame(1);
    ASSERT_EQ(runner->currHealth, runner->info.Health - 1);
    openShop();
    const std::size_t flushes = prefs.flushCount();
    tapCard(0);
    ASSERT_TRUE(alert->isShowing());
    EXPECT_EQ(alert->content(), "Price:200 Coin. Are you sure?");
    alert->OnClickOK();
    EXPECT_EQ(savedCoins(), 0);
    EXPECT_GT(prefs.flushCount(), flushes);
    EXPECT_EQ(played("buy_sucess"), 1u);
    EXPECT_FALSE(shopObj->activeSelf());
    EXPECT_EQ(timeScale(), 1.0f);
    // The item needs running frames to reach the runner, which it gets only after the shop has
    // closed and time moves again.
    frames(3);
    EXPECT_EQ(runner->currHealth, runner->info.Health) << "the heart landed on the runner and healed it";
}

struct Answer {
    const char* what;
    bool ok;
    int lowerTo;  // the balance set while the dialog is up; -1 leaves it
    int coinsAfter;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.what; }

class ShopAnswerTest : public ShopTest, public ::testing::WithParamInterface<Answer> {};

// The second case shows that the balance is checked again on OK: the card tap passed with 200
// coins, then 150 no longer cover the price of 200. The 150 left are the test's own setting, so
// nothing was deducted.
TEST_P(ShopAnswerTest, ARefusedPurchaseKeepsTheCoinsAndTheShop) {
    openShop();
    tapCard(0);
    ASSERT_TRUE(alert->isShowing());
    if (GetParam().lowerTo >= 0) prefs.setInt(PrefsKey::Player_Coin, GetParam().lowerTo);
    if (GetParam().ok)
        alert->OnClickOK();
    else
        alert->OnClickCancel();
    EXPECT_EQ(savedCoins(), GetParam().coinsAfter);
    EXPECT_EQ(played("buy_no_sucess"), 1u);
    EXPECT_EQ(played("buy_sucess"), 0u);
    EXPECT_TRUE(shopObj->activeSelf());
    EXPECT_EQ(timeScale(), 0.0f);
    if (GetParam().ok) {
        EXPECT_EQ(alert->content(), AlertMessages::kNotEnoughCoinShop);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopAnswerTest,
                         ::testing::Values(Answer{"Cancel", false, -1, 200},
                                           Answer{"OkAfterTheBalanceFell", true, 150, 150}),
                         [](const auto& info) { return std::string(info.param.what); });

// No answer is given to the alert here: 200 coins against a price of 500 are refused by the card
// tap itself.
TEST_F(ShopTest, TooFewCoinsSayNotEnoughAtTheTap) {
    openShop();
    tapCard(2);  // 500
    EXPECT_EQ(alert->content(), AlertMessages::kNotEnoughCoinShop);
    EXPECT_EQ(played("buy_no_sucess"), 1u);
    EXPECT_EQ(savedCoins(), 200);
}

TEST_F(ShopTest, EveryOpeningRebuildsTheCardsAndAnEmptyListShowsAnEmptyShop) {
    openShop();
    tap("BtnShopClose");
    openShop();
    EXPECT_EQ(cardCount(), 3u) << "rebuilt, not piled up";
    tap("BtnShopClose");
    // Cleared while the shop is closed; the next opening builds its cards from this list.
    shop->items.clear();
    openShop();
    EXPECT_EQ(cardCount(), 0u);
}

TEST_F(ShopTest, WithNoRunnerTheBoughtItemStaysWhereItWasBuilt) {
    openShop();
    scene->destroy(runner->gameObject());
    // Cleared along with the object, so the delivery finds no current player.
    gc->currPlayer = nullptr;
    frame();
    ItemShopUI& heart = card(0);
    // Read before the purchase, which closes the shop. The handler is called directly, so neither
    // the alert nor the payment takes part.
    const engine::Vec2 at = heart.transform().position();
    heart.OnBuyItemSuccess();
    frames(2);
    auto items = scene->findComponents<Vestro::Game::Items::RestoreHP>();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0]->transform().position().x, at.x, 1e-3f);
    EXPECT_NEAR(items[0]->transform().position().y, at.y, 1e-3f);
    EXPECT_FALSE(shopObj->activeSelf());
}

TEST_F(ShopTest, ThePauseScreenKeepsTheGameStillWhenItHidesTheShop) {
    openShop();
    Vestro::Game::focusLost(*scene);  // the window lost the focus: the HUD pauses the run
    frame();
    // Checked through the hierarchy, since the shop can be hidden by a parent while its own flag
    // stays set.
    EXPECT_FALSE(shopObj->activeInHierarchy());
    EXPECT_EQ(timeScale(), 0.0f) << "the pause screen froze the run; closing the shop must not thaw it";
}

TEST_F(ShopTest, TheShopCannotOpenOverThePauseScreen) {
    tap("BtnPause");
    ASSERT_EQ(timeScale(), 0.0f);
    EXPECT_FALSE(ui->locate(*scene, "BtnShop").has_value()) << "the shop button is not on the pause screen";
    EXPECT_FALSE(shopObj->activeInHierarchy());
}

TEST_F(ShopTest, AWatchedVideoPaysOnceAndAClosedOneNothing) {
    admob->CoinReward = 100;
    openShop();
    tap("BtnShopVideo");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    ASSERT_TRUE(ads.closeFullScreenAd());  // closed early
    seconds(3.0f);
    EXPECT_EQ(savedCoins(), 200);
    ASSERT_TRUE(shopObj->activeSelf()) << "the shop stays up under the video";

    // Waits at most 600 frames, about ten seconds at 60 frames a second, so a video that never
    // loads fails the test instead of hanging it.
    for (int i = 0; i < 600 && !admob->CheckRewardVideo(); ++i) frame();  // the next video loads
    tap("BtnShopVideo");
    ASSERT_EQ(ads.fullScreenFormat(), std::optional<engine::AdFormat>(engine::AdFormat::RewardedVideo));
    const std::size_t flushes = prefs.flushCount();
    // Bounds the wait for the reward countdown; the video is closed only after it, unlike the
    // first one.
    int left = 600;
    while (ads.rewardSecondsLeft() > 0.0f && left-- > 0) frame();
    ads.closeFullScreenAd();
    // Leaves time for a second payment to show: 200 + 100 must stay 300.
    seconds(3.0f);
    EXPECT_EQ(savedCoins(), 300) << "CoinReward, once";
    EXPECT_GT(prefs.flushCount(), flushes);
}

}  // namespace
}  // namespace resultstest
