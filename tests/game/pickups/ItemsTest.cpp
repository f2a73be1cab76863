/*
 * Checks the two pickups that act on the character: one gives health back, the other makes the
 * runner immune for a time. All tests but the first leave the item at y = 30, far above the runner
 * on the ground, and call onTriggerBegin by hand; the first lets the running character reach the
 * item through the physics. A touch marks the item's object for destruction and a later frame()
 * removes it. The parameterised tests repeat the touch with four kinds of collider.
 */
#include <gtest/gtest.h>

#include "game/pickups/PickupFixture.h"
#include "hazards/RestoreHP.h"
#include "hazards/ThrowItem.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace pickuptest {
namespace {

using Vestro::Game::Items::RestoreHP;
using Vestro::Game::Items::ThrowItem;

class ItemPickupTest : public PickupFixture {
protected:
    // Throws because an ASSERT macro cannot be used in a function that returns a value; googletest
    // reports the exception as a failure of the running test.
    template <class T>
    T& item(const char* path, engine::Vec2 at = {0.0f, 30.0f}) {
        T* c = place(path, at).getComponent<T>();
        if (!c) throw std::runtime_error(std::string(path) + " lacks its pickup component");
        return *c;
    }
    RestoreHP& health(int hp, engine::Vec2 at = {0.0f, 30.0f}) {
        RestoreHP& h = item<RestoreHP>("templates/pickups/health.json", at);
        h.numberRecoverHP = hp;
        return h;
    }
    ThrowItem& shield(float seconds, engine::Vec2 at = {0.0f, 30.0f}) {
        ThrowItem& t = item<ThrowItem>("templates/pickups/immortal.json", at);
        t.timeImmortal = seconds;
        return t;
    }
};

TEST_F(ItemPickupTest, AHealthItemOnTheCourseGivesBackALostHeart) {
    spawnRunner();
    runner->TakeDame(1);
    ASSERT_EQ(runner->currHealth, 2);
    RestoreHP& h = health(1, {4.0f, 0.6f});
    // The handle turns false once the object is destroyed, when h can no longer be used. The
    // position is copied out here because it is compared after the item has gone.
    engine::Handle<engine::GameObject> obj(&h.gameObject());
    const engine::Vec2 at = obj->transform().position();

    // Bounds the wait at 120 frames, so a runner that misses the item fails the test instead of
    // looping for ever.
    int guard = 0;
    while (obj && guard++ < 120) frame();

    EXPECT_FALSE(obj) << "collected and removed";
    EXPECT_EQ(runner->currHealth, runner->info.Health) << "back to the maximum, not past it";
    EXPECT_EQ(played("Item_Restore_HP"), 1u);
    EXPECT_EQ(played("Wow"), 1u) << "the character's own healing sound: Recover ran once";
    ASSERT_EQ(effectsUnderPanel(), 1u);
    expectNear(panel->transform().child(0).position(), at);
}

TEST_F(ItemPickupTest, AHealthItemAtFullHealthIsStillTakenAndLeavesTheExtraToTheCharacter) {
    spawnRunner();
    const int full = runner->currHealth;
    RestoreHP& h = health(2);
    engine::Handle<engine::GameObject> obj(&h.gameObject());
    h.onTriggerBegin(runnerCollider());
    EXPECT_EQ(played("Item_Restore_HP"), 1u);
    EXPECT_EQ(runner->currHealth, full + 2) << "the character keeps health past its maximum as an extra heart";
    frame();
    EXPECT_FALSE(obj);
}

TEST_F(ItemPickupTest, AHealthItemHealsOnceEvenWhenTouchedAgainBeforeItGoes) {
    spawnRunner();
    runner->TakeDame(1);
    runner->TakeDame(1);
    const int before = runner->currHealth;
    RestoreHP& h = health(1);
    h.onTriggerBegin(runnerCollider());
    // No frame runs between the touches, so the item is still there to receive the second. A
    // second heal would give before + 2, as health is not capped at its maximum.
    h.onTriggerBegin(runnerCollider());
    EXPECT_EQ(runner->currHealth, before + 1);
    EXPECT_EQ(played("Item_Restore_HP"), 1u);
    EXPECT_EQ(effectsUnderPanel(), 1u);
}

TEST_F(ItemPickupTest, AnImmortalityItemMakesTheRunnerImmuneForItsTime) {
    spawnRunner();
    ThrowItem& t = shield(2.0f);
    engine::Handle<engine::GameObject> obj(&t.gameObject());
    t.onTriggerBegin(runnerCollider());
    EXPECT_TRUE(runner->immortal());
    EXPECT_EQ(played("Item_Throw"), 1u);
    EXPECT_EQ(effectsUnderPanel(), 1u);
    frame();
    EXPECT_FALSE(obj);

    const int hp = runner->currHealth;
    runner->TakeDame(1);
    EXPECT_EQ(runner->currHealth, hp) << "no hit counts while immune";
    // One frame has already passed, so this reaches about 1.82 of the 2 seconds; the next 0.3
    // leads to about 2.12, just past the end.
    seconds(1.8f);
    EXPECT_TRUE(runner->immortal());
    seconds(0.3f);
    EXPECT_FALSE(runner->immortal()) << "mortal again after its time";
    runner->TakeDame(1);
    EXPECT_EQ(runner->currHealth, hp - 1);
}

TEST_F(ItemPickupTest, AnImmortalityItemActsOnceEvenWhenTouchedAgainBeforeItGoes) {
    spawnRunner();
    ThrowItem& t = shield(1.0f);
    t.onTriggerBegin(runnerCollider());
    t.onTriggerBegin(runnerCollider());
    EXPECT_EQ(played("Item_Throw"), 1u);
    EXPECT_EQ(effectsUnderPanel(), 1u);
}

// Health and immortality items go by the character component, not by the tag.
class ItemTouchTest : public ItemPickupTest, public ::testing::WithParamInterface<Toucher> {
protected:
    // Hides the base's toucher(const Toucher&), hence the qualified call. Tests call it first: it
    // spawns the runner in the character cases and leaves runner null for the bare boxes.
    engine::Collider& toucher() { return PickupFixture::toucher(GetParam()); }
};

TEST_P(ItemTouchTest, OnlyTheCharacterTakesAHealthItem) {
    engine::Collider& other = toucher();
    if (runner) runner->TakeDame(1);
    const int before = runner ? runner->currHealth : 0;
    RestoreHP& h = health(1);
    h.onTriggerBegin(other);
    const bool takes = GetParam().isCharacter;
    EXPECT_EQ(played("Item_Restore_HP"), takes ? 1u : 0u);
    EXPECT_EQ(h.gameObject().markedForDestroy(), takes);
    // A runner exists only when it is itself the toucher, so the point it lost must be back.
    if (runner) {
        EXPECT_EQ(runner->currHealth, before + 1);
    }
}

TEST_P(ItemTouchTest, OnlyTheCharacterTakesAnImmortalityItem) {
    engine::Collider& other = toucher();
    ThrowItem& t = shield(3.0f);
    t.onTriggerBegin(other);
    const bool takes = GetParam().isCharacter;
    EXPECT_EQ(played("Item_Throw"), takes ? 1u : 0u);
    EXPECT_EQ(t.gameObject().markedForDestroy(), takes);
    EXPECT_EQ(effectsUnderPanel(), takes ? 1u : 0u);
    if (runner) {
        EXPECT_TRUE(runner->immortal());
    }
}

// Covers each pairing of tag and character. The names end up in the test names, where googletest
// allows no spaces.
INSTANTIATE_TEST_SUITE_P(Touchers, ItemTouchTest,
                         ::testing::Values(Toucher{"Runner", true, true}, Toucher{"TaggedStandIn", true, false},
                                           Toucher{"UntaggedRunner", false, true},
                                           Toucher{"UntaggedStandIn", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pickuptest
