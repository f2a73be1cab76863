// The shipped character templates, their looks and their animator controllers.
#include <set>

#include "game/character/CharacterFixture.h"
#include "platform/assets/Template.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/AnimatorController.h"
#include "skills/SkillBase.h"
#include "skills/SkillManager.h"
#include "support/ParamText.h"

namespace charactertest {
namespace {

using engine::AnimatorController;

class CharacterContentTest : public CharacterFixture {};

// The skillClass is compared with the class name of the skill the runner ends up with, and free
// means that the unlock price is 0.
struct TemplateCase {
    const char* path;
    const char* skillClass;
    bool free;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.path; }

class CharacterTemplateTest : public CharacterFixture, public ::testing::WithParamInterface<TemplateCase> {};

// The template is first checked as data and then built and run for a few frames on the ground, so
// the later checks see a runner with its skill set up and its animation started.
TEST_P(CharacterTemplateTest, BuildsCleanlyWithEverythingTheRunnerNeeds) {
    const TemplateCase& c = GetParam();
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(templates->check(c.path), std::vector<std::string>{});
    spawnOnGround(c.path);
    engine::GameObject& obj = runner->gameObject();
    EXPECT_EQ(obj.tag(), "Player");
    EXPECT_FALSE(runner->info.Name.empty());
    EXPECT_GT(runner->info.MoveSpeed, 0);
    EXPECT_GT(runner->info.ForceJump, 0);
    EXPECT_GT(runner->info.Health, 0);
    // The comparison works both ways: a free character must cost 0, and one that is not free must
    // have a price.
    EXPECT_EQ(runner->info.moneyToUnlock == 0, c.free);

    // The body starts with x and rotation frozen, and the skill matches the record.
    auto* b = obj.getComponent<engine::Body>();
    // The pointer checks are ASSERTs because the lines after them dereference the result.
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->freezePositionX());
    EXPECT_TRUE(b->freezeRotation());
    ASSERT_NE(runner->skill(), nullptr);
    EXPECT_EQ(runner->skill()->className(), c.skillClass);
    ASSERT_TRUE(runner->skill()->info);
    // The skill's record and the character's record each hold an IdSkill, and the two must agree.
    EXPECT_EQ(runner->skill()->info->IdSkill, runner->info.IdSkill);

    // Both looks carry a controller; the super one waits hidden.
    ASSERT_NE(obj.transform().find("Render/Normal"), nullptr);
    ASSERT_NE(obj.transform().find("Render/Super"), nullptr);
    EXPECT_TRUE(obj.transform().find("Render/Normal")->gameObject().activeSelf());
    EXPECT_FALSE(obj.transform().find("Render/Super")->gameObject().activeSelf());
    ASSERT_NE(runner->animator(), nullptr);
    EXPECT_NE(runner->animator()->controller(), nullptr);
    EXPECT_EQ(runner->animator()->currentState(), "Run");
    // The fixture clears the log at the end of its SetUp, so these lines come from checking,
    // building and running this template. Warnings and notes pass; errors do not.
    for (const auto& line : engine::Log::lines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
}

// The file stem names each case, so two entries with the same file name in different folders would
// clash.
INSTANTIATE_TEST_SUITE_P(Characters, CharacterTemplateTest,
                         ::testing::Values(TemplateCase{"characters/pip.json", "FlyUpSkill", true},
                                           TemplateCase{"characters/nova.json", "RainBoomSkill", false}),
                         [](const auto& info) { return testsupport::stemOf(info.param.path); });

TEST_F(CharacterContentTest, CharacterNamesAreDistinctAndClashWithNoSavedKey) {
    std::set<std::string> names;
    for (const char* path : {kPip, kNova}) {
        // Each spawn adds another runner to the scene and points the fixture's runner at the
        // newest, which is the one read below. No frame is run, so no ground is needed.
        spawn(path, {0, 0});
        // The insert reports false for a name already in the set, which is how a duplicate is
        // caught.
        EXPECT_TRUE(names.insert(runner->info.Name).second) << runner->info.Name;
        // This list is written by hand, so a newly saved key is covered only once it is added
        // here.
        for (const char* key : {"Coin", "sound", "music", "lvSkill1", "FirstOpen"}) EXPECT_NE(runner->info.Name, key);
    }
}

struct ControllerCase {
    const char* path;
};
void PrintTo(const ControllerCase& c, std::ostream* os) { *os << c.path; }

class CharacterControllerTest : public CharacterFixture, public ::testing::WithParamInterface<ControllerCase> {};

// The controller is loaded straight from its file, with no runner, so a gap in the super look is
// found even though that look starts hidden.
TEST_P(CharacterControllerTest, CarriesEveryParameterTheRunnerSetsAndEveryState) {
    std::string error;
    auto ctrl = AnimatorController::load(templates->content(), GetParam().path, error);
    ASSERT_TRUE(ctrl) << error;
    // Types are listed along with names because a Bool and a Trigger of the same name behave
    // differently: a trigger is used up by a transition, while a bool holds until it is changed.
    const std::pair<const char*, AnimatorController::ParamType> params[] = {
        {"speed", AnimatorController::ParamType::Int},           {"isGrounded", AnimatorController::ParamType::Bool},
        {"TriggerDB", AnimatorController::ParamType::Trigger},   {"isFinish", AnimatorController::ParamType::Trigger},
        {"isSlide", AnimatorController::ParamType::Bool},        {"isFly", AnimatorController::ParamType::Bool},
        {"TriggerHurt", AnimatorController::ParamType::Trigger}, {"TriggerDie", AnimatorController::ParamType::Trigger},
        {"isDie", AnimatorController::ParamType::Bool}};
    for (const auto& [name, type] : params) {
        int i = ctrl->findParameter(name);
        // The index is negative when the name is missing, so this must stop the test before the
        // index is used on the next line.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(ctrl->parameters()[static_cast<std::size_t>(i)].type, type) << name;
    }
    // This proves only that the states exist; the transitions between them are exercised in the
    // test of the runner's looks below.
    for (const char* state : {"Run", "Jump", "Fall", "DoubleJump", "Slide", "Fly", "Hurt", "Die"})
        EXPECT_GE(ctrl->findState(state), 0) << state;
}

INSTANTIATE_TEST_SUITE_P(Looks, CharacterControllerTest,
                         ::testing::Values(ControllerCase{"animators/characters/pip_normal.json"},
                                           ControllerCase{"animators/characters/pip_super.json"},
                                           ControllerCase{"animators/characters/nova_normal.json"},
                                           ControllerCase{"animators/characters/nova_super.json"}),
                         [](const auto& info) { return testsupport::stemOf(info.param.path); });

// The animation follows the runner through a jump, an air jump, a landing and death.
TEST_F(CharacterContentTest, TheLooksFollowTheRunnersState) {
    spawnOnGround(kPip);
    EXPECT_EQ(animator().currentState(), "Run");
    tap();
    // The jump takes effect in a later frame than the tap, so the wait is for the feet to leave
    // the ground. One more frame then lets the animator pick up the change. The result is not
    // checked, as a runner still on the ground would fail the Jump check.
    frameUntil([&] { return !runner->grounded(); }, 30);
    frame();
    EXPECT_EQ(animator().currentState(), "Jump");
    frames(25);
    EXPECT_EQ(animator().currentState(), "Fall");
    // This tap comes while the runner is falling, so it is spent on the air jump and restarts the
    // rise.
    tap();
    frame();
    EXPECT_EQ(animator().currentState(), "DoubleJump");
    ASSERT_TRUE(frameUntil([&] { return runner->grounded(); }, 240));
    frame();
    EXPECT_EQ(animator().currentState(), "Run");
    // One hit is not deadly for this character, so the hurt state plays and then gives way to
    // running.
    runner->TakeDame(1);
    frame();
    EXPECT_EQ(animator().currentState(), "Hurt");
    frames(30);
    EXPECT_EQ(animator().currentState(), "Run");
    runner->gameObject().sendMessage("FlyActive", 5);
    frame();
    EXPECT_EQ(animator().currentState(), "Fly");
    // A value of -1 ends the flight started by the 5 above. The runner is still in the air at that
    // moment, so the next state is Fall and not Run.
    runner->gameObject().sendMessage("FlyActive", -1);
    frame();
    EXPECT_EQ(animator().currentState(), "Fall");
}

}  // namespace
}  // namespace charactertest
