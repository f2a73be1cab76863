/*
 * Checks which per-frame hooks a component class reports and that the scene calls just those, in
 * order. The small component classes append a tagged line to one shared list, which a test clears
 * before the step it wants to look at. The last test asks the same kind of question about trigger
 * continues, first of components and then of the object holding them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentClass.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Shared by the recording classes and not reset between tests, so a test clears it before use.
std::vector<std::string> calls;

class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};
class Framer : public Component {
    ENGINE_COMPONENT(Framer)
public:
    std::string tag;
    void onFrame() override { calls.push_back(tag + ".frame"); }
};
// Inherits Framer's onFrame and adds a private after-frame hook.
class LateFramer : public Framer {
    ENGINE_COMPONENT(LateFramer)
    void onAfterFrame() override { calls.push_back(tag + ".after"); }
};
class Stepper : public Component {
    ENGINE_COMPONENT(Stepper)
public:
    std::string tag;
    void onPhysicsStep() override { calls.push_back(tag + ".step"); }
};
// No ENGINE_COMPONENT: the scene cannot tell, so it calls every hook.
struct Unmarked : Component {
    void onAfterFrame() override { calls.push_back("unmarked.after"); }
};
class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    // The body is empty because overriding the hook is what counts, not what it does.
    void onTriggerContinue(Collider&) override {}
};
class QuietListener : public Listener {
    ENGINE_COMPONENT(QuietListener)
};

}  // namespace

TEST(FrameHooks, EachClassReportsTheHooksItOverrides) {
    // The components are temporaries outside any scene, so the answer has to come from the class
    // alone.
    struct Case {
        const char* what;
        unsigned got, want;
    } cases[] = {
        {"none", Quiet().frameHooks(), 0u},
        {"frame", Framer().frameHooks(), Component::kFrameHook},
        {"inherited and own", LateFramer().frameHooks(), Component::kFrameHook | Component::kAfterFrameHook},
        {"physics", Stepper().frameHooks(), Component::kPhysicsStepHook},
        {"no macro", Unmarked().frameHooks(), Component::kAllFrameHooks},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(FrameHooks, OnlyOverriddenHooksRunInCreationOrderWhileActiveAndEnabled) {
    calls.clear();
    Scene scene;
    auto& o = scene.createObject("O");
    auto& a = o.addComponent<LateFramer>();
    a.tag = "a";
    o.addComponent<Quiet>();
    auto& s = o.addComponent<Stepper>();
    s.tag = "s";
    auto& b = scene.createObject("P").addComponent<Framer>();
    b.tag = "b";
    o.addComponent<Unmarked>();
    scene.step(kFrame);  // starts them
    calls.clear();
    scene.step(kFrame);
    // Calls are grouped by hook, not by component: physics steps, then frames, then after-frames,
    // which is why a appears twice. Quiet leaves no line, and Unmarked's other hooks fall through
    // to the base class.
    EXPECT_EQ(calls, (std::vector<std::string>{"s.step", "a.frame", "b.frame", "a.after", "unmarked.after"}));

    // Two ways to fall silent: a is disabled itself, while b stays enabled on an inactive object.
    // The components s and Unmarked share O with a and go on.
    a.setEnabled(false);
    b.gameObject().setActive(false);
    calls.clear();
    scene.step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.step", "unmarked.after"}));

    a.setEnabled(true);
    b.gameObject().setActive(true);
    // The immediate form takes s out before the step, so no "s.step" follows; b is only marked and
    // still gets its frame call.
    scene.destroyImmediate(s);
    scene.destroy(b.gameObject());  // runs to the end of this frame
    calls.clear();
    scene.step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.frame", "b.frame", "a.after", "unmarked.after"}));
    calls.clear();
    scene.step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.frame", "a.after", "unmarked.after"}));
}

// Trigger continues skip objects none of whose components overrides
// onTriggerContinue; the object's answer follows its components.
TEST(FrameHooks, AnObjectHearsTriggerContinuesWhenOneOfItsComponentsDoes) {
    EXPECT_FALSE(Quiet().hearsTriggerContinue());
    EXPECT_TRUE(Listener().hearsTriggerContinue());
    EXPECT_TRUE(QuietListener().hearsTriggerContinue()) << "an inherited override counts";
    EXPECT_TRUE(Unmarked().hearsTriggerContinue()) << "a class without the macro is asked";

    Scene scene;
    auto& o = scene.createObject("O");
    o.addComponent<Quiet>();
    EXPECT_FALSE(o.hearsTriggerContinue());
    auto& listener = o.addComponent<Listener>();
    EXPECT_TRUE(o.hearsTriggerContinue());
    // Destroyed at once, so the object's answer must drop back without a step in between.
    scene.destroyImmediate(listener);
    EXPECT_FALSE(o.hearsTriggerContinue());
}
