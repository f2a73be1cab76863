/*
 * Checks coroutine routines run by a scene: when they first run, how their waits follow game time,
 * how nested ones return to their callers and what ends them. Runner's routines write marks into
 * its steps list, and the tests step the scene by fixed frames and compare that list. Starting a
 * routine runs it up to its first wait, so some marks are there before any step. The scene's
 * routine count shows whether one is still held.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Runner : Component {
    std::vector<std::string> steps;
    // Both parameters are taken by value, so the coroutine frame keeps its own copies. The mark is
    // built from a temporary string that is gone by the time the wait ends.
    Routine waitThenMark(float seconds, std::string mark) {
        steps.push_back("begin");
        co_await WaitSeconds{seconds};
        steps.push_back(mark);
    }
    // The mark is written before the wait, so "f0" appears on starting and one more follows per
    // frame. A large n gives a routine that is still busy when a test ends it.
    Routine perFrame(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("f" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine inner() {
        steps.push_back("inner-begin");
        co_await WaitSeconds{0.1f};
        steps.push_back("inner-end");
    }
    Routine outer() {
        co_await inner();
        steps.push_back("outer-after");
    }
    Routine noWait() {
        steps.push_back("no-wait");
        // Makes this a coroutine although it never waits, which covers the case of an awaited
        // routine that ends at once.
        co_return;
    }
    // Three levels: one awaited routine ends at once, the next waits twice.
    Routine middle() {
        co_await noWait();
        steps.push_back("middle");
        co_await inner();
        co_await inner();
        steps.push_back("middle-end");
    }
    Routine top() {
        co_await middle();
        co_await noWait();
        steps.push_back("top-end");
    }
};

// Steps first and then asks, so the result counts the frames run, from 1 up; -1 means the limit
// was reached.
int framesUntil(Scene& scene, const std::function<bool()>& done, int limit = 10000) {
    for (int i = 1; i <= limit; ++i) {
        scene.step(kFrame);
        if (done()) return i;
    }
    return -1;
}
}  // namespace

TEST(Routines, FirstStepRunsAtOnceAndTheWaitFollowsGameTime) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    r.startRoutine(r.waitThenMark(0.5f, "done"));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
    int frames = framesUntil(scene, [&] { return r.steps.size() == 2; });
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 fps
}

TEST(Routines, TimeScaleStretchesAndZeroFreezesTheWait) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    scene.time().setTimeScale(0.5f);
    r.startRoutine(r.waitThenMark(0.5f, "done"));
    // At half speed a frame adds 1/120 s of game time, so 0.5 s takes 60 frames.
    EXPECT_EQ(framesUntil(scene, [&] { return r.steps.size() == 2; }), 60);

    r.steps.clear();
    scene.time().setTimeScale(0.0f);
    r.startRoutine(r.waitThenMark(0.1f, "done"));
    for (int i = 0; i < 500; ++i) scene.step(kFrame);
    EXPECT_EQ(r.steps.size(), 1u);
    scene.time().setTimeScale(1.0f);
    // The 500 frozen frames added nothing: the full 0.1 s is still to come, which is 6 frames.
    EXPECT_EQ(framesUntil(scene, [&] { return r.steps.size() == 2; }), 6);
}

TEST(Routines, ZeroWaitAndNextFrameLastUntilTheNextFrameEvenWhenPaused) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    r.startRoutine(r.waitThenMark(0.0f, "done"));
    // A wait of zero seconds still gives up control, so only "begin" is there until the next step.
    EXPECT_EQ(r.steps.size(), 1u);
    scene.step(kFrame);
    EXPECT_EQ(r.steps.size(), 2u);

    r.steps.clear();
    scene.time().setTimeScale(0.0f);
    r.startRoutine(r.perFrame(3));
    scene.step(kFrame);
    scene.step(kFrame);
    // "f0" comes from the start and the other two from the two steps, although game time stands
    // still.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST(Routines, EndWithTheirObjectButNotWhenOnlyTheComponentIsDisabled) {
    Scene scene;
    auto& obj = scene.createObject("A");
    auto& r = obj.addComponent<Runner>();
    r.startRoutine(r.perFrame(100));
    scene.step(kFrame);
    r.setEnabled(false);
    scene.step(kFrame);
    EXPECT_EQ(r.steps.size(), 3u);  // still running

    obj.setActive(false);
    // Deactivating ends the routine on the spot, without a step.
    EXPECT_EQ(scene.routines().count(), 0u);
    obj.setActive(true);
    scene.step(kFrame);
    EXPECT_EQ(r.steps.size(), 3u);  // did not come back

    r.startRoutine(r.perFrame(100));
    EXPECT_EQ(scene.routines().count(), 1u);
    scene.destroy(obj);
    // Destroying an object takes effect at the end of the frame, so a step is needed before
    // counting.
    scene.step(kFrame);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routines, ParentDeactivationEndsChildRoutines) {
    Scene scene;
    auto& parent = scene.createObject("P");
    auto& r = scene.createObject("C", &parent.transform()).addComponent<Runner>();
    r.startRoutine(r.perFrame(100));
    parent.setActive(false);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST(Routines, InactiveObjectCannotStartOne) {
    Scene scene;
    // Printing is a setting shared beyond this test, so it is switched back on at the end.
    Log::setPrinting(false);
    auto& obj = scene.createObject("A", nullptr, false);
    auto& r = obj.addComponent<Runner>();
    // An id of 0 means the routine was not started. Calling perFrame only creates the coroutine;
    // its body has not run, so the steps stay empty.
    EXPECT_EQ(r.startRoutine(r.perFrame(3)), 0u);
    EXPECT_TRUE(r.steps.empty());
    Log::setPrinting(true);
}

TEST(Routines, AwaitingARoutineRunsItToItsEnd) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    r.startRoutine(r.outer());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"inner-begin"}));
    // The inner wait of 0.1 s takes about 6 frames; the limit of 20 keeps a stuck routine from
    // looping on.
    framesUntil(
        scene, [&] { return r.steps.size() == 3; }, 20);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"inner-begin", "inner-end", "outer-after"}));
}

TEST(Routines, NestedRoutinesResumeTheirCallersWhetherTheyWaitedOrNot) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    RoutineId id = r.startRoutine(r.top());
    // Reached without a step: noWait ends at once, so middle goes straight on into the first inner
    // and stops at its wait.
    EXPECT_EQ(r.steps, (std::vector<std::string>{"no-wait", "middle", "inner-begin"}));
    // Two waits of 0.1 s need about 12 frames, well within 60. A routine that never ends gives -1
    // and fails here.
    EXPECT_GT(framesUntil(
                  scene, [&] { return !scene.routines().isRunning(id); }, 60),
              0);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"no-wait", "middle", "inner-begin", "inner-end", "inner-begin",
                                                 "inner-end", "middle-end", "no-wait", "top-end"}));
}

TEST(Routines, StopEndsOneRoutine) {
    Scene scene;
    auto& r = scene.createObject("A").addComponent<Runner>();
    RoutineId a = r.startRoutine(r.perFrame(100));
    RoutineId b = r.startRoutine(r.perFrame(100));
    // Both routines belong to the same component, so the id alone decides which one ends.
    r.stopRoutine(a);
    EXPECT_FALSE(scene.routines().isRunning(a));
    EXPECT_TRUE(scene.routines().isRunning(b));
}

TEST(Routines, ARoutineMayDeactivateItsOwnObject) {
    struct Self : Component {
        int after = 0;
        Routine run() {
            co_await NextFrame{};
            gameObject().setActive(false);
            ++after;  // the frame survives until the scheduler regains control
            co_await NextFrame{};
            ++after;
        }
    };
    Scene scene;
    auto& obj = scene.createObject("A");
    auto& s = obj.addComponent<Self>();
    s.startRoutine(s.run());
    for (int i = 0; i < 5; ++i) scene.step(kFrame);
    // The line after the deactivation still ran, but the second wait never resumed, so the count
    // stays at 1.
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(scene.routines().count(), 0u);
}
