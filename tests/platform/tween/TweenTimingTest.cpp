/*
 * Checks when tweens start, move and complete, counted in frames of 1/60 s. Most tests step to the
 * frame before an expected event, assert that it has not happened, then step once more and assert
 * that it has, which pins the event to a single frame. Time scale, delays, zero durations and
 * callbacks that start further tweens are covered this way. A shared rule runs through them: a
 * tween does not complete inside the call that makes it, but in a later tween step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "EasePrinter.h"
#include "TweenTestSupport.h"

using namespace engine;
using tweentest::kFrame;
using tweentest::TweenSceneTest;

namespace {

class TweenTiming : public TweenSceneTest {};

// Makes a zero-duration move in its first frame hook and records, after the
// tween step of the same frame, whether it landed.
struct ZeroFlight : Component {
    Vec2 to;
    int completed = 0;
    // -1 means that no frame has been recorded yet, which keeps it apart from a recorded count of
    // 0.
    int completedSeenAfterFrame = -1;
    bool fired = false;
    void onFrame() override {
        // The hook runs again on later frames; the flag limits the component to one move.
        if (fired) return;
        fired = true;
        scene().system<TweenSystem>()->move(transform(), to, 0.0f).onComplete([this] { ++completed; });
        EXPECT_EQ(completed, 0) << "completed inside the call that made it";
    }
    void onAfterFrame() override {
        // Keeps the first frame's count only, so a completion one frame late would leave 0 here.
        if (completedSeenAfterFrame < 0) completedSeenAfterFrame = completed;
    }
};

}  // namespace

TEST_F(TweenTiming, WaitsItsDelayRunsItsDurationAndCompletesOnceAtTheEnd) {
    auto& o = object("Coin", {0, 0});
    int completed = 0;
    TweenHandle h = tweens.move(o.transform(), {10, 0}, 0.5f)
                        .ease(Ease::Linear)
                        .delay(0.25f)
                        .onComplete([&] { ++completed; })
                        .handle();
    // The delay of 0.25 s is 15 frames, so after 14 of them (about 0.233 s) the tween must still
    // be waiting.
    for (int f = 1; f <= 14; ++f) {
        scene.step(kFrame);
        ASSERT_EQ(o.transform().position(), (Vec2{0, 0})) << "moved during the delay, frame " << f;
        ASSERT_FALSE(h->started());
    }
    frames(1);  // frame 15: the delay is over
    EXPECT_TRUE(h->started());
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-4f);
    frames(15);  // frame 30: a quarter of a second into the move
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-3f);
    frames(14);  // frame 44
    EXPECT_EQ(completed, 0);
    EXPECT_LT(o.transform().position().x, 10.0f);
    EXPECT_TRUE(h);
    frames(1);  // frame 45 = 0.75 s
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(o.transform().position(), (Vec2{10, 0}));
    EXPECT_FALSE(h) << "the handle of a finished tween reads as none";
    frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTiming, TheDefaultEaseIsOutQuad) {
    auto& o = object();
    Tween& t = tweens.move(o.transform(), {8, 0}, 1.0f);
    EXPECT_EQ(t.easing(), Ease::OutQuad);
    frames(30);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, so the move stands at 6 of 8 where a
    // linear one would be at 4.
    EXPECT_NEAR(o.transform().position().x, 8.0f * 0.75f, 1e-3f);
}

TEST_F(TweenTiming, FrozenAtTimeScaleZeroDelaysIncluded) {
    auto& a = object("A");
    auto& b = object("B");
    tweens.move(a.transform(), {10, 0}, 1.0f).ease(Ease::Linear);
    frames(30);
    Vec2 half = a.transform().position();
    EXPECT_NEAR(half.x, 5.0f, 1e-3f);

    scene.time().setTimeScale(0.0f);
    int bDone = 0;
    tweens.move(b.transform(), {0, 5}, 0.1f).delay(0.1f).onComplete([&] { ++bDone; });
    // Ten seconds of frames, far more than either tween needs, so any time leaking through the
    // zero scale would show.
    frames(600);
    EXPECT_EQ(a.transform().position(), half);
    EXPECT_EQ(b.transform().position(), (Vec2{0, 0}));
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(tweens.count(), 2u);

    scene.time().setTimeScale(1.0f);
    // The first move had used 30 of its 60 frames before the freeze, so it must end on the 30th
    // frame after it, not the 29th.
    frames(29);
    EXPECT_LT(a.transform().position().x, 10.0f);
    frames(1);
    EXPECT_EQ(a.transform().position(), (Vec2{10, 0}));
    EXPECT_EQ(bDone, 1);  // 0.2 s of game time: done after 12 of those frames
}

TEST_F(TweenTiming, FollowsTheTimeScale) {
    auto& o = object();
    int completed = 0;
    tweens.scale(o.transform(), {2, 2}, 1.0f).onComplete([&] { ++completed; });
    scene.time().setTimeScale(2.0f);
    // At double speed each frame counts for 1/30 s, so one second of tween time is used up in 30
    // frames instead of 60.
    frames(29);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, AnUnscaledTweenRunsWhileTheGameIsPaused) {
    auto& menu = object("Menu");
    auto& level = object("Level");
    int menuDone = 0;
    // Only this tween opts out of the time scale. The level's move is otherwise the same and has
    // to stay at its start.
    tweens.localMove(menu.transform(), {0, 3}, 0.5f).unscaledTime().onComplete([&] { ++menuDone; });
    tweens.localMove(level.transform(), {0, 3}, 0.5f);
    scene.time().setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(menuDone, 1);
    EXPECT_EQ(menu.transform().localPosition(), (Vec2{0, 3}));
    EXPECT_EQ(level.transform().localPosition(), (Vec2{0, 0}));
}

TEST_F(TweenTiming, ZeroDurationCompletesAtTheNextUpdateNotInTheCallThatMadeIt) {
    struct Case {
        const char* name;
        float timeScale;
        float delay;
        int framesToComplete;
    };
    const Case cases[] = {
        {"plain", 1.0f, 0.0f, 1},
        {"paused: it owes no time", 0.0f, 0.0f, 1},
        {"after a delay", 1.0f, 0.1f, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in each pass because the scene is shared: the paused case would otherwise leave the
        // scale at 0 for the delayed one.
        scene.time().setTimeScale(c.timeScale);
        auto& o = object("Card", {1, 1});
        int completed = 0;
        TweenHandle h =
            tweens.move(o.transform(), {4, 2}, 0.0f).delay(c.delay).onComplete([&] { ++completed; }).handle();
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(o.transform().position(), (Vec2{1, 1}));
        EXPECT_TRUE(h);
        // For the delayed case this steps 5 of the 6 frames that 0.1 s takes; for the others it
        // steps none.
        frames(c.framesToComplete - 1);
        EXPECT_EQ(completed, 0);
        frames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(o.transform().position(), (Vec2{4, 2}));
        EXPECT_FALSE(h);
    }
}

TEST_F(TweenTiming, ZeroDurationMadeInAFrameHookLandsInThatFramesTweenStep) {
    auto& o = object("Bullet", {2, 2});
    auto& shot = o.addComponent<ZeroFlight>();
    // Nothing has to move, so completion must not depend on the position changing.
    shot.to = {2, 2};  // a target at its own position
    frames(1);
    EXPECT_EQ(shot.completed, 1);
    EXPECT_EQ(shot.completedSeenAfterFrame, 1);
}

TEST_F(TweenTiming, ACallbackThatStartsTheNextLeg) {
    auto& o = object("Coin");
    bool landed = false;
    tweens.move(o.transform(), {10, 0}, 0.25f).onComplete([&] {
        EXPECT_EQ(o.transform().position(), (Vec2{10, 0}));
        tweens.move(o.transform(), {10, 10}, 0.25f).ease(Ease::Linear).onComplete([&] { landed = true; });
    });
    // The first leg's 0.25 s is 15 frames. The second is made in frame 15, takes its first step in
    // frame 16 and lands in frame 30.
    frames(15);
    EXPECT_EQ(o.transform().position(), (Vec2{10, 0}));
    EXPECT_EQ(tweens.count(), 1u);  // the second leg, waiting for the next update
    frames(1);
    EXPECT_NEAR(o.transform().position().y, 10.0f / 15.0f, 1e-4f);  // read its start where the first leg ended
    frames(13);
    EXPECT_FALSE(landed);
    frames(1);
    EXPECT_TRUE(landed);
    EXPECT_EQ(o.transform().position(), (Vec2{10, 10}));
}

TEST_F(TweenTiming, ACallbackThatRemakesItselfRunsOncePerUpdateNeverInALoop) {
    auto& o = object();
    int runs = 0;
    // A std::function, because a lambda cannot name itself. It is captured by reference, so it has
    // to stay in scope while frames are stepped.
    std::function<void()> again = [&] {
        ++runs;
        tweens.wait(o, 0.0f).onComplete(again);
    };
    tweens.wait(o, 0.0f).onComplete(again);
    frames(10);
    // Each zero wait ends one update after it was made, giving one run per frame; the wait made by
    // the tenth run is the one still counted below.
    EXPECT_EQ(runs, 10);
    EXPECT_EQ(tweens.count(), 1u);
}

TEST_F(TweenTiming, BadDurationsAndDelaysAreLoggedAndEndAtOnce) {
    struct Case {
        const char* name;
        float duration;
        float delay;
    };
    const Case cases[] = {
        {"nan duration", std::nanf(""), 0.0f},
        {"negative duration", -1.0f, 0.0f},
        {"infinite duration", std::numeric_limits<float>::infinity(), 0.0f},
        {"negative delay", 0.0f, -2.0f},
        {"nan delay", 0.0f, std::nanf("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's warning, which names the same object and would otherwise
        // satisfy the check below.
        Log::clear();
        auto& o = object("Meteor");
        int completed = 0;
        Tween& t = tweens.move(o.transform(), {3, 3}, c.duration).delay(c.delay).onComplete([&] { ++completed; });
        // A bad value reads back as 0, so the tween behaves like a zero-duration one and lands on
        // the next frame.
        EXPECT_EQ(t.duration(), 0.0f);
        EXPECT_EQ(t.startDelay(), 0.0f);
        EXPECT_TRUE(Log::contains("move of 'Meteor'", LogLevel::Warning));
        frames(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(o.transform().position(), (Vec2{3, 3}));
    }
}
