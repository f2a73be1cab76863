/*
 * Runs animator state machines inside real scenes and checks the state, the state time and the
 * sprite path that result. Most tests follow one pattern: set parameters, step the scene, then
 * look, because transitions are taken during a step and not when a parameter changes. Controllers
 * come either from JSON text inside the test or from files read through a ContentFolder, and the
 * later tests check the error messages for bad ones and how a scene's library keeps what it has
 * read. Time advances in fixed steps of 1/60 s, so results do not depend on the machine's speed.
 * The log is shared, which is why tests that expect errors read it through QuietLog or Log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestFolder.h"

using namespace engine;
using json = nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Without `errorsOut` a failed parse is a test failure that shows the first error; with it the
// caller expects trouble and examines the list. Either way the result may be null. Text that is
// not JSON at all makes json::parse throw before the controller's own checks run.
std::shared_ptr<const AnimatorController> parse(const std::string& text,
                                                std::vector<std::string>* errorsOut = nullptr) {
    std::vector<std::string> errors;
    auto c = AnimatorController::parse(json::parse(text), "test.json", nullptr, errors);
    if (errorsOut) *errorsOut = errors;
    EXPECT_TRUE(c || errorsOut) << (errors.empty() ? "" : errors.front());
    return c;
}

// An object with a sprite renderer and an animator running `controller`.
struct Rig {
    // The scene owns the object and its components, so both raw pointers are good for as long as
    // the Rig lives.
    Scene scene;
    Animator* animator = nullptr;
    SpriteRenderer* sprite = nullptr;
    explicit Rig(std::shared_ptr<const AnimatorController> controller) {
        GameObject& o = scene.createObject("Hero");
        sprite = &o.addComponent<SpriteRenderer>();
        animator = &o.addComponent<Animator>();
        // The controller is handed over directly, so the scene needs neither a template nor a
        // controller library. Null is passed on as well, which is why tests that load from a file
        // assert controller() before going on.
        animator->setController(std::move(controller));
    }
    // Simulated time, not real time: frames(12) is 0.2 s.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) scene.step(kFrame);
    }
};

// A is listed first and there is no defaultState, so the animator starts in A. Nothing leads out
// of B, so a transition that fired can still be seen when the frame is over. The defaults matter
// to the condition table: n starts at 5 and f at 0.5.
const char* kTwoStates = R"({
  "parameters": [{"name": "flag", "type": "bool"}, {"name": "n", "type": "int", "default": 5},
                 {"name": "go", "type": "trigger"}, {"name": "f", "type": "float", "default": 0.5}],
  "states": [{"name": "A", "frames": ["a.svg"]}, {"name": "B", "frames": ["b.svg"]}],
  "transitions": [{"from": "A", "to": "B", "conditions": [%COND%]}]
})";

// The text goes inside the conditions array, so it may hold several objects separated by commas.
// The 6 is the length of the placeholder and has to change with it.
std::string twoStates(const std::string& condition) {
    std::string s = kTwoStates;
    s.replace(s.find("%COND%"), 6, condition);
    return s;
}

}  // namespace

TEST(AnimatorTest, LoadsItsControllerFromContentAndDrivesTheSprite) {
    Scene scene;
    // Both libraries are in the scene before the hero is created, because its controller and first
    // sprite are checked before any step has run.
    auto& lib = scene.addSystem(std::make_unique<TemplateLibrary>(ContentFolder(rendertest::fixtures())));
    scene.addSystem(std::make_unique<AnimatorControllerLibrary>(ContentFolder(rendertest::fixtures())));
    auto tpl = lib.load("templates/hero.json");
    ASSERT_TRUE(tpl);
    GameObject* hero = tpl->instantiate(scene, {0, 0});
    ASSERT_TRUE(hero);
    auto* anim = hero->getComponent<Animator>();
    auto* sprite = hero->getComponent<SpriteRenderer>();
    ASSERT_TRUE(anim && anim->controller());
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_EQ(sprite->sprite().path, "sprites/frame_a.svg");  // set at creation, before any frame

    anim->setInteger("speed", 3);
    scene.step(kFrame);
    EXPECT_EQ(anim->currentState(), "Run");
    // Run: two frames at 10 fps, looping.
    struct Case {
        // Each mark is the middle of a 0.1 s frame. A step is about 0.017 s, so stopping just past
        // a mark cannot reach the next frame, which is 0.05 s away.
        float untilSeconds;
        const char* frame;
    } timeline[] = {{0.05f, "sprites/frame_a.svg"},
                    {0.15f, "sprites/frame_b.svg"},
                    {0.25f, "sprites/frame_a.svg"},
                    {0.35f, "sprites/frame_b.svg"}};
    // The state time has to keep growing across loops for these marks to be reached: one pass of
    // Run lasts 0.2 s, so at 0.25 s the animation is in its second pass and shows frame_a again.
    for (const auto& c : timeline) {
        while (anim->stateTime() < c.untilSeconds) scene.step(kFrame);
        EXPECT_EQ(sprite->sprite().path, c.frame) << c.untilSeconds;
    }
}

TEST(AnimatorTest, BoolConditionsFollowTheParameter) {
    std::string error;
    // A failed load gives a null controller and fills `error`; the assert on the next line then
    // stops the test with that text.
    Rig rig(AnimatorController::load(ContentFolder(rendertest::fixtures()), "animators/hero.json", error));
    ASSERT_TRUE(rig.animator->controller()) << error;
    rig.animator->setInteger("speed", 2);
    rig.frames();
    ASSERT_EQ(rig.animator->currentState(), "Run");
    rig.animator->setBool("isGrounded", false);
    // The parameter reads back at once, while the state changes only in the following step.
    EXPECT_FALSE(rig.animator->getBool("isGrounded"));
    rig.frames();
    EXPECT_EQ(rig.animator->currentState(), "Jump");
    rig.frames(5);  // stays while the bool holds
    EXPECT_EQ(rig.animator->currentState(), "Jump");
    rig.animator->setBool("isGrounded", true);
    rig.frames();
    // speed is still 2, so landing ends in Run and not in Idle.
    EXPECT_EQ(rig.animator->currentState(), "Run");
}

// The rows with n=5 against greater 5 and less 5 pin both comparisons as strict. Rows with an
// empty `what` test the parameters' defaults: flag is false, n is 5 and f is 0.5.
TEST(AnimatorTest, ConditionsOfEachKindTable) {
    struct Case {
        const char* condition;
        // Matched by its exact text in the ifs below. A new spelling needs an if of its own,
        // otherwise the row runs with the defaults.
        const char* what;  // a parameter change, applied before the frame
        bool fires;
    } cases[] = {
        {R"({"param": "flag", "equals": true})", "", false},
        {R"({"param": "flag", "equals": true})", "flag=true", true},
        {R"({"param": "flag", "equals": false})", "", true},
        {R"({"param": "n", "equals": 5})", "", true},
        {R"({"param": "n", "equals": 4})", "", false},
        {R"({"param": "n", "notEquals": 5})", "n=6", true},
        {R"({"param": "n", "greater": 5})", "", false},
        {R"({"param": "n", "greater": 5})", "n=6", true},
        {R"({"param": "n", "less": 5})", "", false},
        {R"({"param": "n", "less": 5})", "n=-2", true},
        {R"({"param": "f", "greater": 0.25})", "", true},
        {R"({"param": "f", "less": 0.25})", "", false},
        {R"({"param": "f", "less": 0.25})", "f=0.1", true},
        {R"({"param": "go"})", "", false},
        {R"({"param": "go"})", "go", true},
        {R"({"param": "go"}, {"param": "flag", "equals": true})", "go", false},  // every condition must hold
    };
    for (const auto& c : cases) {
        // A new Rig for each row, so no parameter or state carries over from the row before.
        Rig rig(parse(twoStates(c.condition)));
        std::string w = c.what;
        if (w == "flag=true") rig.animator->setBool("flag", true);
        if (w == "n=6") rig.animator->setInteger("n", 6);
        if (w == "n=-2") rig.animator->setInteger("n", -2);
        if (w == "f=0.1") rig.animator->setFloat("f", 0.1f);
        if (w == "go") rig.animator->setTrigger("go");
        rig.frames();
        EXPECT_EQ(rig.animator->currentState(), c.fires ? "B" : "A") << c.condition << " with " << c.what;
    }
}

TEST(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    std::string error;
    Rig rig(AnimatorController::load(ContentFolder(rendertest::fixtures()), "animators/hero.json", error));
    ASSERT_TRUE(rig.animator->controller()) << error;
    rig.animator->setTrigger("TriggerHurt");
    // Setting a trigger only marks it; the step below takes the transition and clears the mark.
    EXPECT_TRUE(rig.animator->isTriggerSet("TriggerHurt"));
    rig.frames();
    EXPECT_EQ(rig.animator->currentState(), "Hurt");
    EXPECT_FALSE(rig.animator->isTriggerSet("TriggerHurt"));
    // Hurt plays its two frames once (0.2 s) and leaves by exit time; the
    // consumed trigger does not send it back.
    rig.frames(11);
    // Hurt was entered at time 0 in the step above, so 11 more steps make 0.183 s, still short of
    // 0.2 s. Two further steps reach 0.217 s. The exact 0.2 s at step 12 is not tested, as float
    // rounding could put it on either side.
    EXPECT_EQ(rig.animator->currentState(), "Hurt");
    EXPECT_EQ(rig.sprite->sprite().path, "sprites/frame_a.svg");  // holds the last frame
    rig.frames(2);
    EXPECT_EQ(rig.animator->currentState(), "Idle");
    // Half a second more, in which a trigger that had survived would send the animator back to
    // Hurt.
    rig.frames(30);
    EXPECT_EQ(rig.animator->currentState(), "Idle");
}

// Idle listens to jump but Run does not. The trigger is set while in Run, so if it outlived that
// frame it would cause a jump as soon as the animator returned to Idle.
TEST(AnimatorTest, AnUnusedTriggerIsDroppedRatherThanFiringLater) {
    auto c = parse(R"({
      "parameters": [{"name": "jump", "type": "trigger"}, {"name": "run", "type": "bool"}],
      "states": [{"name": "Idle", "frames": ["a.svg"]}, {"name": "Run", "frames": ["b.svg"]},
                 {"name": "Jump", "frames": ["b.svg"]}],
      "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"param": "jump"}]},
                      {"from": "Idle", "to": "Run", "conditions": [{"param": "run", "equals": true}]},
                      {"from": "Run", "to": "Idle", "conditions": [{"param": "run", "equals": false}]}]
    })");
    Rig rig(c);
    rig.animator->setBool("run", true);
    rig.frames();
    ASSERT_EQ(rig.animator->currentState(), "Run");
    rig.animator->setTrigger("jump");  // nothing in Run listens to it
    rig.frames();
    EXPECT_FALSE(rig.animator->isTriggerSet("jump"));
    rig.animator->setBool("run", false);
    // The first frame goes back to Idle; the other two give the Idle to Jump transition a chance
    // to fire on a leftover trigger.
    rig.frames(3);
    EXPECT_EQ(rig.animator->currentState(), "Idle");
}

TEST(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    // The transition from Run to Other is listed first and waits for the same trigger as the
    // any-state one, so ending in Die shows that any-state transitions win whatever their place in
    // the list.
    auto c = parse(R"({
      "parameters": [{"name": "die", "type": "trigger"}, {"name": "dead", "type": "bool"}],
      "states": [{"name": "Run", "frames": ["a.svg"]}, {"name": "Die", "frames": ["b.svg"]},
                 {"name": "Other", "frames": ["b.svg"]}],
      "transitions": [{"from": "Run", "to": "Other", "conditions": [{"param": "die"}]},
                      {"from": "*", "to": "Die", "conditions": [{"param": "die"}]},
                      {"from": "*", "to": "Die", "conditions": [{"param": "dead", "equals": true}]}]
    })");
    Rig rig(c);
    rig.animator->setTrigger("die");
    rig.frames();
    EXPECT_EQ(rig.animator->currentState(), "Die");
    // Unlike the trigger, this bool stays true, so its any-state transition to Die holds in every
    // following frame while Die is already the current state.
    rig.animator->setBool("dead", true);
    rig.frames(10);
    EXPECT_EQ(rig.animator->currentState(), "Die");
    // Ten steps give about 0.167 s; re-entering Die in each frame would have kept the time near 0.
    EXPECT_NEAR(rig.animator->stateTime(), 10 * kFrame, 1e-4f);  // never restarted
}

TEST(AnimatorTest, FrozenAtTimeScaleZero) {
    std::string error;
    Rig rig(AnimatorController::load(ContentFolder(rendertest::fixtures()), "animators/hero.json", error));
    ASSERT_TRUE(rig.animator->controller()) << error;
    rig.animator->setInteger("speed", 1);
    // The first step enters Run and the other three advance it, so the time remembered below is
    // above 0 and a reset would be noticed.
    rig.frames(4);
    ASSERT_EQ(rig.animator->currentState(), "Run");
    float t = rig.animator->stateTime();
    // The scene is still stepped, but no game time passes: the state time stands still and
    // transitions are not evaluated either, so the trigger is neither used nor dropped.
    rig.scene.time().setTimeScale(0);
    rig.animator->setTrigger("TriggerHurt");
    rig.frames(20);
    EXPECT_EQ(rig.animator->currentState(), "Run");
    EXPECT_FLOAT_EQ(rig.animator->stateTime(), t);
    EXPECT_TRUE(rig.animator->isTriggerSet("TriggerHurt"));  // waits for time to run
    rig.scene.time().setTimeScale(1);
    rig.frames();
    EXPECT_EQ(rig.animator->currentState(), "Hurt");
}

TEST(AnimatorTest, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
    rendertest::QuietLog quiet;
    Rig rig(parse(twoStates(R"({"param": "flag", "equals": true})")));
    // The same mistake three times must give a single log line, so a bad call made every frame
    // cannot flood the log.
    for (int i = 0; i < 3; ++i) rig.animator->setBool("nope", true);
    EXPECT_FALSE(rig.animator->getBool("nope"));
    // If the 1 were converted to true, the transition on flag would fire and the state below would
    // be B; staying in A shows that the call was ignored.
    rig.animator->setInteger("flag", 1);  // a bool, not an int
    rig.animator->setTrigger("n");
    rig.frames();
    EXPECT_EQ(rig.animator->currentState(), "A");
    // Counts the lines that name the parameter, since Log::contains cannot tell one line from
    // three.
    int lines = 0;
    for (const auto& l : Log::lines())
        if (l.text.find("'nope'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2);  // once for setBool, once for getBool
    EXPECT_TRUE(Log::contains("setInteger 'flag': the parameter is a bool, not a int"));
    EXPECT_TRUE(Log::contains("setTrigger 'n'"));
    // Without a controller every call is a log line too, never a crash.
    Scene scene;
    // This object has neither a controller nor a sprite renderer, so the calls and the step below
    // have nothing to work on. The current state then reads as an empty string.
    auto& bare = scene.createObject("Bare").addComponent<Animator>();
    bare.setTrigger("x");
    bare.play("Run");
    scene.step(kFrame);
    EXPECT_EQ(bare.currentState(), "");
    EXPECT_TRUE(Log::contains("no controller is loaded"));
}

// Each row is valid JSON with one mistake in the controller itself. `expected` is part of a
// message and names the field by its path with indexes from 0: the second state called A is
// reported at states[1].name, not at the first one.
TEST(AnimatorControllerTest, BadControllersNameFileAndField) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"([])", "test.json: (top level)"},
        {R"({"states": []})", "test.json: states:"},
        {R"({"states": [{"name": "A"}]})", "states[0].frames"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"], "fps": 0}]})", "states[0].fps"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"]}, {"name": "A", "frames": ["a.svg"]}]})", "states[1].name"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"], "colour": 1}]})", "states[0].colour: unknown field"},
        {R"({"parameters": [{"name": "p", "type": "vector"}], "states": [{"name": "A", "frames": ["a.svg"]}]})",
         "parameters[0].type"},
        {R"({"parameters": [{"name": "p", "type": "int", "default": 1.5}], "states": [{"name": "A", "frames": ["a"]}]})",
         "parameters[0].default"},
        {R"({"defaultState": "Z", "states": [{"name": "A", "frames": ["a.svg"]}]})", "defaultState"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"]}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"]}], "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: needs a condition"},
        {R"({"states": [{"name": "A", "frames": ["a.svg"]}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "q"}]}]})",
         "transitions[0].conditions[0].param: no parameter named 'q'"},
        {R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A", "frames": ["a.svg"]}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "b", "greater": 1}]}]})",
         "transitions[0].conditions[0]: a bool condition"},
        {R"({"parameters": [{"name": "i", "type": "int"}], "states": [{"name": "A", "frames": ["a.svg"]}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "i", "greater": 1, "less": 3}]}]})",
         "exactly one of"},
        {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A", "frames": ["a.svg"]}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "t", "equals": true}]}]})",
         "a trigger condition takes no operator"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // Passing the list tells parse() that a null result is expected and must not fail the test
        // by itself.
        auto ctrl = parse(c.json, &errors);
        EXPECT_FALSE(ctrl) << c.json;
        bool found = false;
        // Any message may match, not just the first, because one controller can produce several
        // errors. If none matches, the failure text shows only the first.
        for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.json << "\nexpected '" << c.expected << "' in:\n"
                           << (errors.empty() ? "(no error)" : errors.front());
    }
}

TEST(AnimatorControllerTest, FileProblemsAreReportedAndTheAnimatorIdles) {
    rendertest::QuietLog quiet;
    ContentFolder content(rendertest::fixtures());
    std::string error;
    EXPECT_FALSE(AnimatorController::load(content, "animators/missing.json", error));
    EXPECT_NE(error.find("animators/missing.json"), std::string::npos) << error;
    // This path names something other than a controller, so the complaint is about its content and
    // not about a missing file.
    EXPECT_FALSE(AnimatorController::load(content, "sprites/broken.svg", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(AnimatorController::load(content, "../outside.json", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AnimatorController::load(content, "animators/broken.json", error));
    // Both mistakes must be in the same text: loading gathers the errors of a controller instead
    // of stopping at the first.
    EXPECT_NE(error.find("states[0].frames[0]"), std::string::npos) << error;
    EXPECT_NE(error.find("transitions[0].to"), std::string::npos) << error;

    Scene scene;
    auto& lib = scene.addSystem(std::make_unique<TemplateLibrary>(content));
    scene.addSystem(std::make_unique<AnimatorControllerLibrary>(content));
    // The template itself loads, although the controller it names is broken. The object is still
    // created; its animator has no controller, and the reason goes to the log.
    auto tpl = lib.load("templates/broken_hero.json");
    ASSERT_TRUE(tpl);
    GameObject* o = tpl->instantiate(scene, {0, 0});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->getComponent<Animator>()->controller());
    EXPECT_TRUE(Log::contains("animators/broken.json", LogLevel::Error));
    scene.step(kFrame);  // idles without a crash
}

namespace {

// A content folder of its own: a hero template over one controller file the test rewrites.
class ControllerFilesTest : public ::testing::Test {
protected:
    // Must stay declared before `root`: members are initialised in order of declaration, and
    // `root` is read from the folder.
    testsupport::TestFolder folder;
    std::filesystem::path root = folder.path();
    // The frames named by the good controllers need files, because loading fails on a frame that
    // is not in the folder. animators/c.json is left out here, so each test has to write it before
    // it spawns a hero or loads the controller.
    void SetUp() override {
        write("sprites/a.svg", "<svg/>");
        write("sprites/b.svg", "<svg/>");
        write(
            "templates/hero.json",
            R"({"components": [{"type": "SpriteRenderer"}, {"type": "Animator", "controller": "animators/c.json"}]})");
    }
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of this statement, so the full text is on disk
        // before anything reads it. Writing an existing path replaces its content.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    // A scene as the app builds one, over this folder.
    std::unique_ptr<Scene> newScene() {
        // Both libraries are new for each scene, so nothing read by an earlier scene is carried
        // over.
        auto scene = std::make_unique<Scene>();
        scene->addSystem(std::make_unique<TemplateLibrary>(ContentFolder(root)));
        scene->addSystem(std::make_unique<AnimatorControllerLibrary>(ContentFolder(root)));
        return scene;
    }
    // Null if the template does not load, the object is not created or it has no animator, so
    // callers assert the result first. The animator belongs to the scene and must not be used
    // after it.
    static Animator* spawnHero(Scene& scene) {
        auto tpl = scene.system<TemplateLibrary>()->load("templates/hero.json");
        GameObject* hero = tpl ? tpl->instantiate(scene, {0, 0}) : nullptr;
        return hero ? hero->getComponent<Animator>() : nullptr;
    }
};

// The two controllers start in different states, so currentState() tells which text an animator
// was built from.
const char* kIdleOnly = R"({"states": [{"name": "Idle", "frames": ["sprites/a.svg"]}]})";
const char* kStartsRunning = R"({"defaultState": "Run",
  "states": [{"name": "Idle", "frames": ["sprites/a.svg"]}, {"name": "Run", "frames": ["sprites/b.svg"]}]})";

}  // namespace

TEST_F(ControllerFilesTest, AControllerIsSharedWithinASceneAndReadAgainByANewScene) {
    write("animators/c.json", kIdleOnly);
    auto first = newScene();
    Animator* a = spawnHero(*first);
    Animator* b = spawnHero(*first);
    ASSERT_TRUE(a && b && a->controller());
    // Compares pointers: both heroes share one controller object and not two equal copies.
    EXPECT_EQ(a->controller(), b->controller());
    EXPECT_EQ(a->currentState(), "Idle");

    write("animators/c.json", kStartsRunning);
    Animator* c = spawnHero(*first);  // the scene keeps what it read
    ASSERT_TRUE(c);
    // The file has changed by now, yet the same pointer comes back, so the first scene's library
    // did not read it again.
    EXPECT_EQ(c->controller(), a->controller());
    EXPECT_EQ(c->currentState(), "Idle");

    auto second = newScene();  // a content reload
    Animator* d = spawnHero(*second);
    ASSERT_TRUE(d && d->controller());
    EXPECT_EQ(d->currentState(), "Run");
    EXPECT_EQ(a->currentState(), "Idle");  // the first scene's animators keep theirs
}

TEST_F(ControllerFilesTest, AFailedControllerIsReadOnceAndAFixedOneLoadsInTheNextScene) {
    rendertest::QuietLog quiet;
    // Valid in form, but the sprite it names does not exist in the folder, so the load fails on
    // that frame.
    write("animators/c.json", R"({"states": [{"name": "Idle", "frames": ["sprites/none.svg"]}]})");
    auto first = newScene();
    auto& controllers = *first->system<AnimatorControllerLibrary>();
    std::string error;
    EXPECT_FALSE(controllers.load("animators/c.json", error));
    EXPECT_NE(error.find("animators/c.json: states[0].frames[0]: content file 'sprites/none.svg'"), std::string::npos)
        << error;
    write("animators/c.json", kIdleOnly);
    std::string again;
    // The file is correct by now, but the library remembers the failure as it remembers a success:
    // it returns the same error text without reading again. Only a library in a new scene sees the
    // corrected file.
    EXPECT_FALSE(controllers.load("animators/c.json", again));
    EXPECT_EQ(again, error);
    auto second = newScene();
    Animator* hero = spawnHero(*second);
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->controller());
}

TEST_F(ControllerFilesTest, BadJsonOfAnyKindNamesTheFileAndTheField) {
    // The numbers fail at different limits: 1e400 does not fit a double, 1e300 fits a double but
    // not a float, and 5000000000 is beyond a 32-bit int. The last two rows are broken as JSON,
    // one cut off and one with a byte that is not valid UTF-8, and even those must name the field
    // that was being read. The last one is an ordinary literal because a raw string would not
    // process the \xc3 escape.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"states": [{"name": "A", "frames": ["sprites/a.svg"], "fps": 1e400}]})",
         "animators/c.json: states[0].fps: number out of range: 1e400"},
        {R"({"states": [{"name": "A", "frames": ["sprites/a.svg"], "fps": "fast"}]})",
         "animators/c.json: states[0].fps: expected a number, got a string"},
        {R"({"parameters": [{"name": "f", "type": "float", "default": 1e300}],
             "states": [{"name": "A", "frames": ["sprites/a.svg"]}]})",
         "animators/c.json: parameters[0].default: number out of range for a float: 1e+300"},
        {R"({"parameters": [{"name": "i", "type": "int"}], "states": [{"name": "A", "frames": ["sprites/a.svg"]}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "i", "equals": 5000000000}]}]})",
         "animators/c.json: transitions[0].conditions[0]: an int condition compares with a whole number"},
        {R"({"states": [{"frames": ["sprites/a.svg"]}]})", "animators/c.json: states[0].name: missing"},
        {R"({"states": [{"name": "A", "frames": ["sprites/a.svg"]}], "transitions": [{"to": "A"}]})",
         "animators/c.json: transitions[0].from: missing"},
        {R"({"states": [{"name": "A", "frames": ["sprites/a.svg"], "fps": )",
         "animators/c.json: states[0].fps: not valid JSON: line 1"},
        {"{\"states\": [{\"name\": \"\xc3\", \"frames\": [\"sprites/a.svg\"]}]}",
         "animators/c.json: states[0].name: not valid JSON: line 1"},
    };
    for (const auto& [text, message] : cases) {
        // Adds the JSON text to any failure below; otherwise the report would not say which row
        // failed.
        SCOPED_TRACE(text);
        write("animators/c.json", text);
        std::string error;
        // Loads without a library, so no result is kept from one row to the next although they all
        // use the same path.
        EXPECT_FALSE(AnimatorController::load(ContentFolder(root), "animators/c.json", error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}
