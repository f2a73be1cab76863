/*
 * Covers what happens when a coin is touched, once by a real run into it and otherwise by handing
 * a collider straight to onTriggerBegin. A coin touched by an object tagged as the player pays
 * into the run total and the saved balance, plays its sound, puts an effect under the HUD's coin
 * panel and raises addCoint with the coin object. Later tests take away the panel, the effect
 * template or the run controller and check what still goes through. CoinTest, the test coin,
 * merely switches itself off.
 */
#include <gtest/gtest.h>

#include "game/pickups/PickupFixture.h"
#include "hazards/CoinTest.h"
#include "hazards/Coint.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace pickuptest {
namespace {

using Vestro::Game::Coin::Coint;

class CointPickupTest : public PickupFixture {
protected:
    // A coin of the shipped template, out of the runner's way unless placed on the course.
    Coint& coin(int value, engine::Vec2 at = {0.0f, 30.0f}) {
        Coint* c = place("templates/level/coin.json", at).getComponent<Coint>();
        if (!c) throw std::runtime_error("coin.json carries no Coint");
        // Replaces the template's own value, so each test can tell its payment from the default of
        // 1.
        c->valueCoint = value;
        return *c;
    }
    // Every addCoint event: (amount, coin object).
    void listen() {
        // The listener captures the fixture, and each call adds another one, so a test calls this
        // once and before the touch. Calling it twice would record every coin twice.
        game->addCoint.add([this](int amount, engine::GameObject* obj) { events.push_back({amount, obj}); });
    }
    struct Event {
        int amount;
        engine::GameObject* obj;
    };
    std::vector<Event> events;
};

TEST_F(CointPickupTest, RunnerTouchingACoinPaysTheRunAndTheSavedBalanceAtOnce) {
    spawnRunner();
    prefs.setInt("Coin", 10);
    prefs.flush();
    // Taken after the seeded balance has been flushed, so a difference later on could come only
    // from the run or the pickup.
    const auto flushes = prefs.flushCount();
    listen();
    Coint& c = coin(3, {4.0f, 0.6f});
    // Kept as a plain pointer for comparison alone: by then the coin may be destroyed and the
    // handle empty, but its address can still be matched with the one in the event. The position
    // is read early for the same reason.
    engine::GameObject* const coinPtr = &c.gameObject();
    engine::Handle<engine::GameObject> coinObj(coinPtr);
    const engine::Vec2 coinAt = coinObj->transform().position();

    // Bounds the wait, so a runner that misses the coin fails the next assertion instead of
    // looping forever.
    int guard = 0;
    while (events.empty() && guard++ < 120) frame();

    ASSERT_EQ(events.size(), 1u) << "the runner ran through the coin";
    EXPECT_EQ(events[0].amount, 3);
    EXPECT_EQ(events[0].obj, coinPtr) << "the HUD gets the coin itself to fly from";
    EXPECT_EQ(game->currTotalStar, 3);
    // The seeded 10 plus the coin's 3, in the saved values although nothing has been flushed.
    EXPECT_EQ(prefs.getInt("Coin", 0), 13);
    EXPECT_EQ(prefs.flushCount(), flushes) << "no flush on a coin";
    EXPECT_EQ(played("Item_Gold"), 1u);
    ASSERT_EQ(effectsUnderPanel(), 1u);
    expectNear(panel->transform().child(0).position(), coinAt);
    EXPECT_FALSE(coinObj) << "a collected coin is gone by the end of its frame";

    // Running on past the spot shows that the pickup does not repeat.
    frames(30);
    EXPECT_EQ(game->currTotalStar, 3);
    EXPECT_EQ(played("Item_Gold"), 1u);
}

TEST_F(CointPickupTest, ACoinPaysOnceHoweverOftenItIsTouched) {
    spawnRunner();
    listen();
    Coint& c = coin(2);
    // Two contacts in the same frame: a second collider, or the HUD not yet done with it.
    c.onTriggerBegin(runnerCollider());
    // No frame lies between the two calls, so the coin object still exists and only its collected
    // state can stop the second payment, which would make the totals 4.
    c.onTriggerBegin(runnerCollider());
    EXPECT_TRUE(c.collected());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(game->currTotalStar, 2);
    EXPECT_EQ(prefs.getInt("Coin", 0), 2);
    EXPECT_EQ(played("Item_Gold"), 1u);
    EXPECT_EQ(effectsUnderPanel(), 1u);
}

TEST_F(CointPickupTest, ACoinTheHudTookIsLeftToTheHud) {
    spawnRunner();
    Coint& c = coin(1);
    engine::Handle<engine::GameObject> coinObj(&c.gameObject());
    bool stillThereWhenHanded = false;
    // Stands in for a HUD that disposes of the coin itself. The coin must reach the listener alive
    // and must cope with being marked for destruction before onTriggerBegin has returned.
    game->addCoint.add([&](int, engine::GameObject* obj) {
        stillThereWhenHanded = obj && !obj->markedForDestroy();
        scene->destroy(*obj);
    });
    c.onTriggerBegin(runnerCollider());
    EXPECT_TRUE(stillThereWhenHanded);
    frame();
    EXPECT_FALSE(coinObj);
    EXPECT_FALSE(engine::Log::contains("coin", engine::LogLevel::Error));
}

TEST_F(CointPickupTest, AWorthlessCoinStillSoundsAndIsHandedOver) {
    spawnRunner();
    listen();
    // A value of 0 must not be taken for "nothing collected": sound and event still come, and just
    // the totals stay at 0.
    Coint& c = coin(0);
    c.onTriggerBegin(runnerCollider());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].amount, 0);
    EXPECT_EQ(events[0].obj, &c.gameObject());
    EXPECT_EQ(played("Item_Gold"), 1u);
    EXPECT_EQ(game->currTotalStar, 0);
}

// Who collects a coin or a test coin: the tag decides, not the character component.
class CointTouchTest : public CointPickupTest, public ::testing::WithParamInterface<Toucher> {
protected:
    // This overload hides the fixture's function of the same name, hence the qualified call, which
    // passes on the parameter.
    engine::Collider& toucher() { return PickupFixture::toucher(GetParam()); }
};

TEST_P(CointTouchTest, OnlyAnObjectTaggedPlayerCollectsACoin) {
    engine::Collider& other = toucher();
    listen();
    Coint& c = coin(4);
    c.onTriggerBegin(other);
    const bool collects = GetParam().taggedPlayer;
    EXPECT_EQ(events.size(), collects ? 1u : 0u);
    EXPECT_EQ(game->currTotalStar, collects ? 4 : 0);
    EXPECT_EQ(played("Item_Gold"), collects ? 1u : 0u);
    EXPECT_EQ(effectsUnderPanel(), collects ? 1u : 0u);
}

TEST_P(CointTouchTest, ATestCoinOnlySwitchesItselfOffForThePlayerTag) {
    engine::Collider& other = toucher();
    listen();
    engine::GameObject& obj = scene->createObject("TestCoin");
    // Put on a bare object without a collider; that is enough, since the handler is called
    // directly.
    CoinTest& t = obj.addComponent<CoinTest>();
    t.onTriggerBegin(other);
    EXPECT_EQ(obj.activeSelf(), !GetParam().taggedPlayer);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(audio.count(Action::PlayOnce), 0u);
    EXPECT_EQ(effectsUnderPanel(), 0u);
    frame();
    EXPECT_EQ(scene->find("TestCoin") == nullptr, GetParam().taggedPlayer) << "deactivated, not destroyed";
}

// All four combinations of tag and character component, so neither can hide behind the other.
INSTANTIATE_TEST_SUITE_P(Touchers, CointTouchTest,
                         ::testing::Values(Toucher{"Runner", true, true}, Toucher{"TaggedStandIn", true, false},
                                           Toucher{"UntaggedRunner", false, true},
                                           Toucher{"UntaggedStandIn", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CointPickupTest, WithoutAnActiveCoinPanelTheCoinPaysButShowsNoEffect) {
    spawnRunner();
    panel->setActive(false);
    Coint& c = coin(1, {0.0f, 30.0f});
    c.onTriggerBegin(runnerCollider());
    // The payment does not depend on the panel. Only the effect is dropped, with a warning instead
    // of an error.
    EXPECT_EQ(game->currTotalStar, 1);
    EXPECT_EQ(scene->find("FxCoin"), nullptr);
    EXPECT_TRUE(engine::Log::contains("no active 'CointsPnl'", engine::LogLevel::Warning));
}

// The panel is looked up once and held; a HUD built again (or one hidden and
// another shown) must get the effects, not the panel first found.
TEST_F(CointPickupTest, EffectsGoToTheCoinPanelOfTheHudShownNow) {
    spawnRunner();
    coin(1).onTriggerBegin(runnerCollider());
    ASSERT_EQ(effectsUnderPanel(), 1u);

    engine::GameObject& rebuilt = scene->createObject("CointsPnl");
    scene->destroy(*panel);
    // The destruction takes effect with this frame, so the next coin meets a held panel that is
    // really gone.
    frame();
    coin(1).onTriggerBegin(runnerCollider());
    EXPECT_EQ(rebuilt.transform().childCount(), 1u) << "the destroyed panel's successor";

    engine::GameObject& second = scene->createObject("CointsPnl");
    // The other way to lose the panel: this one still exists, so checking that the held panel is
    // alive would not be enough. It must also be active.
    rebuilt.setActive(false);
    coin(1).onTriggerBegin(runnerCollider());
    EXPECT_EQ(second.transform().childCount(), 1u) << "the held panel hidden, the shown one";
    // Still the single effect from the coin before; the latest one went to the second panel alone.
    EXPECT_EQ(rebuilt.transform().childCount(), 1u);
}

TEST_F(CointPickupTest, ACoinWithNoEffectTemplateStillPaysAndNamesTheField) {
    spawnRunner();
    Coint& c = coin(2);
    // Clears the template reference before the touch. The payment goes ahead, and the error names
    // the field so that the faulty coin data can be found.
    c.effectEateCoint = {};
    c.onTriggerBegin(runnerCollider());
    EXPECT_EQ(game->currTotalStar, 2);
    EXPECT_EQ(effectsUnderPanel(), 0u);
    EXPECT_TRUE(engine::Log::contains("field 'effectEateCoint' names no effect template", engine::LogLevel::Error));
}

TEST_F(CointPickupTest, ACoinWithoutARunControllerCountsNothingAndSaysSo) {
    spawnRunner();
    scene->destroyImmediate(game->gameObject());
    // The fixture's pointer would dangle after the immediate destruction, so it is cleared right
    // away.
    game = nullptr;
    Coint& c = coin(5);
    c.onTriggerBegin(runnerCollider());
    // Without a controller even the saved balance gets nothing, though the sound still plays.
    EXPECT_EQ(prefs.getInt("Coin", 0), 0);
    EXPECT_TRUE(engine::Log::contains("collected with no GameController", engine::LogLevel::Error));
    EXPECT_EQ(played("Item_Gold"), 1u);
}

// The one coin template the levels place.
TEST_F(CointPickupTest, TheShippedCoinIsATriggerTaggedForTheMagnet) {
    engine::GameObject& obj = place("templates/level/coin.json", {0.0f, 30.0f});
    EXPECT_EQ(obj.tag(), "Coint") << "the magnet finds coins by this tag";
    Coint* c = obj.getComponent<Coint>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->valueCoint, 1);
    EXPECT_TRUE(c->effectEateCoint);
    engine::Collider* col = obj.getComponent<engine::Collider>();
    ASSERT_NE(col, nullptr);
    // As a trigger the coin reports the touch without blocking the runner.
    EXPECT_TRUE(col->isTrigger());
}

}  // namespace
}  // namespace pickuptest
