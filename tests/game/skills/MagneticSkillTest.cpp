// The coin magnet's pull: range, what it skips, and its pace in game time.
#include <gtest/gtest.h>

#include "SkillTestKit.h"
#include "game/data/TempContent.h"
#include "platform/core/Scene.h"
#include "skills/MagneticSkill.h"

namespace skilltest {
namespace {

// Measures how a MagneticSkill moves coins towards its character by placing objects at known
// distances, stepping frames and comparing positions. The helpers build a skill that is set up but
// not yet active, and coins at world positions; most expected values follow from the distance
// covered in one frame. Tests call Active() themselves, so they can also check that nothing moves
// before activation or after the time runs out. The last test builds the skill from a template to
// show that radius and speed come from its data.
class MagneticSkillTest : public SkillFixture {
protected:
    // Defaults: radius 8, 15 units per second.
    MagneticSkill& magnet(int timeLife = 30) {
        auto& m = character<MagneticSkill>(record(4, timeLife));
        return m;
    }
    // The tag is what marks a coin for the pull. The position is set after parenting and in world
    // space, so `at` holds even under a turned or scaled parent.
    engine::GameObject& coin(engine::Vec2 at, engine::Transform* parent = nullptr) {
        engine::GameObject& c = scene->createObject("Coin", parent);
        c.setTag("Coint");
        c.transform().setPosition(at);
        return c;
    }
    // 15 / 60 = 0.25 units.
    static constexpr float kStep = 15.0f / 60.0f;  // one 60 fps frame of pull
};

TEST_F(MagneticSkillTest, PullsOnlyCoinsStrictlyInsideTheRadius) {
    magnet().Active();
    // Exactly 8 units away, so it must stay put: the radius itself is outside. The coin at 7.99
    // moves 0.25, from -7.99 to -7.74.
    auto& edge = coin({8.0f, 0.0f});
    auto& inside = coin({0.0f, -7.99f});
    // Well within reach at 1 unit, but without the coin tag.
    auto& notCoin = scene->createObject("Rock");
    notCoin.transform().setPosition({1.0f, 0.0f});
    frame();
    EXPECT_EQ(edge.transform().position(), (engine::Vec2{8.0f, 0.0f}));
    EXPECT_NEAR(inside.transform().position().y, -7.99f + kStep, 1e-4f);
    EXPECT_NEAR(inside.transform().position().x, 0.0f, 1e-6f);
    EXPECT_EQ(notCoin.transform().position(), (engine::Vec2{1.0f, 0.0f}));
}

TEST_F(MagneticSkillTest, SkipsInactiveCoins) {
    magnet().Active();
    auto& off = coin({3.0f, 0.0f});
    off.setActive(false);
    auto& holder = scene->createObject("Hidden");
    // This coin is active itself; only its parent is switched off. The skill has to respect the
    // whole chain, not just the coin's own flag.
    auto& underHidden = coin({0.0f, 3.0f}, &holder.transform());
    holder.setActive(false);
    frames(10);
    EXPECT_EQ(off.transform().position(), (engine::Vec2{3.0f, 0.0f}));
    EXPECT_EQ(underHidden.transform().position(), (engine::Vec2{0.0f, 3.0f}));
}

TEST_F(MagneticSkillTest, PullsOnlyWhileActive) {
    auto& m = magnet(1);
    auto& c = coin({7.5f, 0.0f});
    frames(5);
    EXPECT_EQ(c.transform().position().x, 7.5f) << "no pull before Active";
    m.Active();
    seconds(1.2f);
    EXPECT_FALSE(m.isSkillActive());
    const engine::Vec2 stopped = c.transform().position();
    // The bound is 7.5 - 2.5 = 5.0, ten frames of pull, which proves the coin moved before the
    // skill ended.
    EXPECT_LT(stopped.x, 7.5f - 10 * kStep);
    frames(10);
    EXPECT_EQ(c.transform().position(), stopped);
}

TEST_F(MagneticSkillTest, PullStandsStillWhileTheGameIsPaused) {
    magnet().Active();
    auto& c = coin({5.0f, 0.0f});
    scene->time().setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(c.transform().position(), (engine::Vec2{5.0f, 0.0f}));
    scene->time().setTimeScale(1.0f);
    // One running frame moves the coin 0.25, to 4.75; the 30 paused frames are not caught up.
    frame();
    EXPECT_NEAR(c.transform().position().x, 5.0f - kStep, 1e-4f);
}

TEST_F(MagneticSkillTest, PullPerSecondIsTheSameAtAnyFrameRate) {
    magnet().Active();
    auto& c = coin({6.0f, 0.0f});
    // 12 frames of 0.25 units cover 3, so the coin goes from 6 to 3.
    for (int i = 0; i < 12; ++i) frame(1.0f / 60.0f);  // 0.2 s
    EXPECT_NEAR(c.transform().position().x, 3.0f, 1e-3f);
    // Frames twice as long move it 0.5 each: 3 of them cover 1.5 units. A fixed step per frame
    // would fail here.
    for (int i = 0; i < 3; ++i) frame(1.0f / 30.0f);  // 0.1 s more
    EXPECT_NEAR(c.transform().position().x, 1.5f, 1e-3f);
}

TEST_F(MagneticSkillTest, CoinStopsAtTheCharacterInsteadOfOvershooting) {
    auto& m = magnet();
    // Away from the origin, so a pull towards the world origin could not pass as a pull towards
    // the character.
    player->transform().setPosition({2.0f, 1.0f});
    m.Active();
    // Just 0.1 units away while a full step is 0.25; without a limit the coin would land at 1.85.
    // The second frame checks that it then stays.
    auto& c = coin({2.1f, 1.0f});
    frame();
    EXPECT_NEAR(c.transform().position().x, 2.0f, 1e-5f);
    frame();
    EXPECT_NEAR(c.transform().position().x, 2.0f, 1e-5f);
}

TEST_F(MagneticSkillTest, TurnedCoinStillHeadsForTheCharacter) {
    magnet().Active();
    auto& row = scene->createObject("CoinRow");
    // The parent's turn and doubled scale expose a step taken in local space: 0.25 along local x
    // would become 0.5 along world y.
    row.transform().setLocalRotation(90.0f);
    row.transform().setLocalScale({2.0f, 2.0f});
    auto& c = coin({4.0f, 0.0f}, &row.transform());
    frame();
    EXPECT_NEAR(c.transform().position().x, 4.0f - kStep, 1e-4f);
    EXPECT_NEAR(c.transform().position().y, 0.0f, 1e-4f);
}

TEST_F(MagneticSkillTest, RadiusAndSpeedAreAuthoredOnTheTemplate) {
    datatest::TempContent content;
    content.write("magnet.json", R"({"name": "Player", "components": [
        {"type": "SkillMessageRecorder"},
        {"type": "MagneticSkill", "distanceMagnetic": 3, "speedFly": 30}]})");
    auto library = content.library();
    std::string error;
    auto tpl = library->load("magnet.json", error);
    ASSERT_TRUE(tpl) << error;
    engine::GameObject* obj = tpl->instantiate(*scene, {0.0f, 0.0f});
    ASSERT_NE(obj, nullptr);
    auto* m = obj->getComponent<MagneticSkill>();
    // A skill built from a template still needs its record before Active().
    m->Setup(record(4, 30));
    m->Active();
    // At speed 30 one frame covers 30 / 60 = 0.5 units, so this coin ends at 2.4. The other, at
    // 3.5, lies outside the authored radius of 3 but inside the default 8, so it would move if the
    // default were still in use.
    auto& near = coin({2.9f, 0.0f});
    auto& far = coin({-3.5f, 0.0f});
    frame();
    EXPECT_NEAR(near.transform().position().x, 2.9f - 0.5f, 1e-4f);
    EXPECT_EQ(far.transform().position().x, -3.5f);
}

}  // namespace
}  // namespace skilltest
