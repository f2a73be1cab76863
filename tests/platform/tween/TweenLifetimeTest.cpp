/*
 * Checks the ways a tween can end other than by running its time: its target is destroyed, it is
 * killed, or the whole scene goes away. The tests start tweens through a tween system, step frames
 * of 1/60 s, then compare counters raised by completion callbacks with what handles and the
 * system's tween count report. Several act from inside a callback, while the same update still has
 * other tweens to reach. Closing runs of extra frames go past the tweens' normal end, so that a
 * late callback would be counted.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenSceneTest;

namespace {

class TweenLifetime : public TweenSceneTest {};

struct Gauge : Component {
    float level = 0.0f;
    int sets = 0;
};

}  // namespace

TEST_F(TweenLifetime, DestroyingTheTargetDropsItsTweensWithoutCallback) {
    auto& bullet = object("Bullet");
    auto& child = scene.createObject("Trail", &bullet.transform());
    int completed = 0;
    TweenHandle own = tweens.move(bullet.transform(), {10, 0}, 0.5f).onComplete([&] { ++completed; }).handle();
    TweenHandle childs = tweens.scale(child.transform(), {2, 2}, 0.5f).onComplete([&] { ++completed; }).handle();
    frames(5);
    scene.destroy(bullet);  // takes its child with it, at the end of the frame
    frames(1);
    EXPECT_FALSE(own);
    EXPECT_FALSE(childs);
    EXPECT_EQ(tweens.count(), 0u);
    // Only 6 of the 30 frames had run, so 60 more carry both tweens well past the point where they
    // would have completed.
    frames(60);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifetime, DestroyingAComponentDropsTheValueTweensItOwns) {
    auto& hud = object("Hud");
    auto& g = hud.addComponent<Gauge>();
    int completed = 0;
    tweens
        .value(
            g, [&] { return g.level; },
            [&](float v) {
                g.level = v;
                ++g.sets;
            },
            1.0f, 0.5f)
        .onComplete([&] { ++completed; });
    frames(3);
    // Must be read before the component goes, since g refers to a destroyed object afterwards.
    // Three frames give three setter calls, one per update.
    int setsBefore = g.sets;
    // The getter and setter reach the component through a reference, so a tween that outlived this
    // call would write into a destroyed object.
    scene.destroyImmediate(g);
    frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(setsBefore, 3);
    EXPECT_EQ(tweens.count(), 0u);
    EXPECT_TRUE(hud.transform().position() == (Vec2{0, 0}));
}

TEST_F(TweenLifetime, ACallbackMayDestroyObjectsOtherTweensAreMoving) {
    auto& coin = object("Coin");
    auto& card = object("Card");
    auto& self = object("Self");
    int cardDone = 0, selfDone = 0, laterDone = 0;
    // 0.1 s is 6 frames, so this wait and the two tweens below fall due in the same update. The
    // wait was made first and its callback removes the other two targets before their final step.
    tweens.wait(coin, 0.1f).onComplete([&] {
        scene.destroyImmediate(card);  // tweened later in this same update
        scene.destroyImmediate(self.transform().gameObject());
        tweens.move(coin.transform(), {1, 1}, 0.1f).onComplete([&] { ++laterDone; });
    });
    tweens.move(card.transform(), {5, 5}, 0.1f).onComplete([&] { ++cardDone; });
    tweens.scale(self.transform(), {3, 3}, 0.1f).onComplete([&] { ++selfDone; });
    frames(6);
    EXPECT_EQ(cardDone, 0);
    EXPECT_EQ(selfDone, 0);
    // The move started by the callback begins with the next update and needs 6 frames of its own.
    frames(6);
    EXPECT_EQ(laterDone, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenLifetime, ACallbackMayDestroyItsOwnTarget) {
    auto& bullet = object("Bullet");
    bool called = false;
    tweens.move(bullet.transform(), {3, 0}, 0.1f).onComplete([&] {
        called = true;
        scene.destroyImmediate(bullet);
    });
    // Has 60 frames to run, so it is still active when the move ends at frame 6 and its callback
    // destroys the target they share.
    tweens.scale(bullet.transform(), {2, 2}, 1.0f);
    frames(10);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene.find("Bullet"), nullptr);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenLifetime, KillLeavesTheValueAndSkipsTheCallback) {
    auto& o = object();
    int completed = 0;
    Tween& t = tweens.move(o.transform(), {10, 0}, 1.0f).ease(Ease::Linear).onComplete([&] { ++completed; });
    TweenHandle h = t.handle();
    frames(30);
    Vec2 at = o.transform().position();
    h->kill();
    EXPECT_FALSE(h);
    frames(60);
    EXPECT_EQ(o.transform().position(), at);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenLifetime, KillWithCompleteSetsTheEndAndCallsBackOnceInThatCall) {
    struct Case {
        const char* name;
        int framesFirst;  // 0: still in its delay
    };
    for (const Case& c : {Case{"running", 20}, Case{"in its delay", 0}}) {
        SCOPED_TRACE(c.name);
        auto& o = object("Obj", {1, 0});
        int completed = 0;
        // The second case gets a 5 s delay and no frames, so the kill has to set the end value on
        // a tween that never started moving.
        Tween& t = tweens.move(o.transform(), {10, 0}, 1.0f).delay(c.framesFirst ? 0.0f : 5.0f).onComplete([&] {
            ++completed;
        });
        TweenHandle h = t.handle();
        frames(c.framesFirst);
        h->kill(true);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(o.transform().position(), (Vec2{10, 0}));
        EXPECT_FALSE(h);
        // The handle already reads as none, so the second kill goes through the reference, before
        // another frame is stepped.
        if (c.framesFirst == 0) t.kill(true);  // over but not yet swept: nothing more
        frames(90);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenLifetime, FindingAndKillingByTarget) {
    auto& a = object("A");
    auto& b = object("B");
    auto& g = b.addComponent<Gauge>();
    int completed = 0;
    auto count = [&] { ++completed; };
    tweens.move(a.transform(), {1, 0}, 1.0f).onComplete(count);
    tweens.scale(a.transform(), {2, 2}, 1.0f).onComplete(count);
    tweens.move(b.transform(), {0, 1}, 1.0f).onComplete(count);
    tweens
        .value(
            g, [&] { return g.level; }, [&](float v) { g.level = v; }, 1.0f, 1.0f)
        .onComplete(count);

    EXPECT_EQ(tweens.tweensOf(a).size(), 2u);
    EXPECT_EQ(tweens.tweensOf(b).size(), 1u) << "an object's tweens are not its components'";
    EXPECT_TRUE(tweens.isTweening(g));
    EXPECT_EQ(tweens.count(), 4u);

    // Completing a's two tweens raises the counter to 2 at once, with no frame stepped in between.
    EXPECT_EQ(tweens.kill(a, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a.transform().position(), (Vec2{1, 0}));
    EXPECT_EQ(a.transform().localScale(), (Vec2{2, 2}));
    EXPECT_FALSE(tweens.isTweening(a));
    EXPECT_EQ(tweens.kill(a), 0);

    // What remains is b's move and the gauge's value tween. They are killed without completing, so
    // the counter stays at 2 and level keeps its 0.
    EXPECT_EQ(tweens.killAll(), 2);
    EXPECT_EQ(tweens.count(), 0u);
    frames(90);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(g.level, 0.0f);
}

TEST_F(TweenLifetime, ACallbackMayKillTweensLaterInTheSameUpdate) {
    auto& a = object("A");
    auto& b = object("B");
    int bDone = 0;
    tweens.wait(a, 0.1f).onComplete([&] { tweens.kill(b); });
    tweens.move(b.transform(), {5, 0}, 0.1f).onComplete([&] { ++bDone; });
    frames(6);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(tweens.count(), 0u);
    // The move was due to land in frame 6 as well; x below 5 shows that its last step was not
    // applied after the kill.
    EXPECT_LT(b.transform().position().x, 5.0f);
}

TEST_F(TweenLifetime, ACompletingKillMayStartNewTweensOfTheSameTarget) {
    auto& o = object("Coin");
    bool secondDone = false;
    tweens.move(o.transform(), {1, 0}, 1.0f).onComplete([&] {
        tweens.move(o.transform(), {1, 1}, 0.1f).onComplete([&] { secondDone = true; });
    });
    EXPECT_EQ(tweens.kill(o, true), 1) << "the leg made by the callback is not killed with it";
    EXPECT_TRUE(tweens.isTweening(o));
    frames(6);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(o.transform().position(), (Vec2{1, 1}));
}

TEST_F(TweenLifetime, TheSceneGoingAwayWithTweensRunningCallsNothing) {
    // Declared outside the block so that it outlives the scene and can still be read after the
    // teardown.
    int completed = 0;
    {
        Scene s;
        auto& ts = s.addSystem(std::make_unique<TweenSystem>());
        auto& o = s.createObject("Obj");
        ts.move(o.transform(), {1, 1}, 1.0f).onComplete([&] { ++completed; });
        s.step(tweentest::kFrame);
    }
    EXPECT_EQ(completed, 0);
}
