// The runner's projectiles, the horn's target search and the meteor rain,
// over small templates of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "SkillTestKit.h"
#include "level/GameLayers.h"
#include "platform/assets/Template.h"
#include "platform/core/Handle.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "skills/Bullet.h"
#include "skills/MeteorSkill.h"
#include "skills/ShootBulletSkill.h"

namespace skilltest {
namespace {

// Exercises projectiles and the two skills that launch them, using small templates written to
// temporary content. SetUp() defines the layers, writes the templates, opens a library over them
// and adds the sound object; build() then instantiates from that library, and skill() also hands
// over a record and runs one frame. Tests place targets with thing(), step frames and look for
// shots by tag, for played clips, or for handles that have gone false. The library must outlive
// the scene objects made from it, which fixes the order in TearDown().
constexpr const char* kShot = R"({"name": "Shot", "tag": "Bullet", "layer": "Bullet", "components": [
    {"type": "Body", "bodyType": "Kinematic"}, {"type": "CircleCollider", "isTrigger": true, "radius": 0.2},
    {"type": "Bullet", "speed": 10}]})";
constexpr const char* kHorn = R"({"name": "Player", "tag": "Player", "components": [
    {"type": "SkillMessageRecorder"},
    {"type": "ShootBulletSkill", "horn": "Horn", "prefabBullet": "shot.json", "target": "TrapAndMonster",
     "range": 6}], "children": [{"name": "Horn", "position": [0.5, 0.5]}]})";
constexpr const char* kMeteors = R"({"name": "Player", "tag": "Player", "components": [
    {"type": "SkillMessageRecorder"},
    {"type": "MeteorSkill", "prefabBullet": "shot.json", "numHoles": 4, "distanceHole": 0.5, "heightHoles": 8}]})";

class ProjectileSkillTest : public SkillFixture {
protected:
    void SetUp() override {
        SkillFixture::SetUp();
        Vestro::Game::GameLayers::define();
        // The rules come after the layers are defined; thing() also looks its layers up by name.
        Vestro::Game::GameLayers::applyContactRules(*physics);
        content.write("shot.json", kShot);
        content.write("horn.json", kHorn);
        content.write("meteors.json", kMeteors);
        // Opened after the template files are written.
        library = content.library();
        std::string error;
        auto sound = templates->load("scene/sound.json", error);
        ASSERT_TRUE(sound) << error;
        // The shipped sound object joins the scene ahead of the skills whose clips played()
        // counts.
        sound->instantiate(*scene, {0.0f, 0.0f});
    }
    void TearDown() override {
        SkillFixture::TearDown();  // the scene goes before the library its templates came from
        library.reset();
    }

    // Throws on failure because ASSERT macros need a function returning void, while this one
    // returns a reference. GoogleTest reports the exception as a failed test.
    engine::GameObject& build(const char* path, engine::Vec2 at = {0.0f, 0.0f}) {
        std::string error;
        auto tpl = library->load(path, error);
        if (!tpl) throw std::runtime_error(error);
        engine::GameObject* obj = tpl->instantiate(*scene, at);
        if (!obj) throw std::runtime_error(std::string(path) + " not built");
        return *obj;
    }
    template <class S>
    S& skill(const char* path) {
        // The component pointer is used unchecked, so `path` must name a template that carries an
        // S.
        S& s = *build(path).getComponent<S>();
        s.Setup(record(6, 30));
        frame();  // started
        return s;
    }
    // A target: a trigger box tagged `tag` on the layer that kind lives on.
    engine::GameObject& thing(const char* tag, engine::Vec2 at, bool collider = true) {
        // Built inactive so that tag, layer, position and collider are all in place when it is
        // switched on.
        engine::GameObject& o = scene->createObject(tag, nullptr, false);
        o.setTag(tag);
        // Only "Monster" goes to the Enemy layer; any other tag lands on Trap.
        o.setLayer(engine::Layers::nameToLayer(std::string(tag) == "Monster" ? "Enemy" : "Trap"));
        o.transform().setPosition(at);
        if (collider) {
            o.addComponent<engine::BoxCollider>().setSize({0.8f, 0.8f});
            o.getComponent<engine::BoxCollider>()->setTrigger(true);
        }
        o.setActive(true);
        return o;
    }
    std::size_t played(std::string_view clip) const {
        return audio.count(engine::RecordingAudioPlayer::Action::PlayOnce, clip);
    }
    // Relies on the "Bullet" tag that kShot gives each projectile; the list covers those alive at
    // the time of the call.
    std::vector<engine::GameObject*> shots() const { return scene->findAllWithTag("Bullet"); }
    Bullet& looseShot(engine::Vec2 at) { return *build("shot.json", at).getComponent<Bullet>(); }

    datatest::TempContent content;
    std::unique_ptr<engine::TemplateLibrary> library;
};

TEST_F(ProjectileSkillTest, TheHornShootsTheTrapFirstWhenATrapAndAnEnemyAreInRange) {
    auto& horn = skill<ShootBulletSkill>("horn.json");
    // The enemy is nearer, at 3 units against the trap's 4, and earlier in scene order, so neither
    // distance nor order favours the trap.
    engine::Handle<engine::GameObject> monster(&thing("Monster", {3.0f, 0.0f}));  // first in scene order
    engine::Handle<engine::GameObject> trap(&thing("Trap", {0.0f, 4.0f}));
    horn.Active();
    frame();
    // Must stop here when there is no shot, since the next line reads the first element.
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_EQ(shots()[0]->transform().parent(), nullptr) << "at the scene's top level";
    EXPECT_EQ(played("Laught"), 1u);
    // About one second, room for several quarter-second searches and both flights.
    frames(60);
    EXPECT_FALSE(trap) << "hit and destroyed with the projectile";
    EXPECT_FALSE(monster) << "then the enemy, on a later search";
}

TEST_F(ProjectileSkillTest, ACandidateExactlyAtRangeIsNotShot) {
    auto& horn = skill<ShootBulletSkill>("horn.json");
    // Range counts from the character at the origin, giving exactly 6. From the horn at (0.5, 0.5)
    // the distance would be about 5.52, which is within range.
    thing("Trap", {6.0f, 0.0f});
    horn.Active();
    frames(30);
    EXPECT_TRUE(shots().empty());
}

TEST_F(ProjectileSkillTest, TheHornNeverFiresTwiceWithinAQuarterSecond) {
    auto& horn = skill<ShootBulletSkill>("horn.json");
    // The farthest trap, at (5, 3), is about 5.83 units away, still within 6. Without colliders
    // the projectiles have nothing to hit, so targets never run out.
    for (int i = 0; i < 5; ++i) thing("Trap", {1.0f + i, 3.0f}, false);  // never hit: always there
    horn.Active();
    std::vector<double> fired;  // each shot of the horn plays its sound once
    for (int i = 0; i < 150; ++i) {
        const std::size_t before = played("Laught");
        frame();
        // Adds one entry per new sound, not per frame: two shots in the same frame would record
        // equal times, and the gap of 0 would fail the check below.
        for (std::size_t n = before; n < played("Laught"); ++n) fired.push_back(scene->time().time());
    }
    // 150 frames are 2.5 s, or 10 intervals of a quarter second; asking for 9 leaves slack for
    // rounding to whole frames. It also keeps the gap check from passing on an empty list.
    ASSERT_GE(fired.size(), 9u);
    for (std::size_t i = 1; i < fired.size(); ++i)
        EXPECT_GE(fired[i] - fired[i - 1], ShootBulletSkill::kSearchInterval - 1e-6) << "shot " << i;
}

TEST_F(ProjectileSkillTest, MeteorPointsRideWithTheCharacterInTheirPattern) {
    auto& rain = skill<MeteorSkill>("meteors.json");
    ASSERT_EQ(rain.spawnPoints(), 4u);
    // Point i sits i * 0.5 from the centre with alternating sides: 0, then 0.5 left, 1.0 right and
    // 1.5 left.
    const float offsets[] = {0.0f, -0.5f, 1.0f, -1.5f};
    for (std::size_t i = 0; i < 4; ++i) {
        // Being children of the character is what makes the points travel with it.
        EXPECT_EQ(rain.spawnPoint(i)->transform().parent(), &rain.transform());
        EXPECT_EQ(rain.spawnPoint(i)->transform().position(), (engine::Vec2{offsets[i], 8.0f}));
        // Each path ends 8 to the right of its start and as far below the character as it began
        // above: point 1 runs from (-0.5, 8) to (7.5, -8).
        EXPECT_EQ(rain.endPoint(i)->transform().position(), (engine::Vec2{offsets[i] + 8.0f, -8.0f}));
    }
}

TEST_F(ProjectileSkillTest, AVolleyMaySendTwoMeteorsDownOnePath) {
    auto& rain = skill<MeteorSkill>("meteors.json");
    rain.Active();
    std::set<engine::GameObject*> seen;
    // Set once two new shots start less than 0.001 apart. Separate points in this template are at
    // least 0.5 apart, so such a pair must share one.
    bool shared = false;
    int volleys = 0;
    // Repeats are a matter of chance, so it watches up to 120 frames, about 2 s, and stops at the
    // first one.
    for (int i = 0; i < 120 && !shared; ++i) {
        frame();
        std::vector<engine::Vec2> starts;
        // Only shots not seen before count, so `starts` holds the positions of those launched in
        // this frame.
        for (engine::GameObject* s : shots())
            if (seen.insert(s).second) starts.push_back(s->transform().position());
        if (!starts.empty()) ++volleys;
        EXPECT_LE(starts.size(), 3u);
        // Just launched: each sits on (or a hair past) its spawn point.
        for (std::size_t a = 0; a < starts.size(); ++a)
            for (std::size_t b = a + 1; b < starts.size(); ++b)
                shared = shared || engine::Vec2::distance(starts[a], starts[b]) < 1e-3f;
    }
    EXPECT_TRUE(shared) << "no repeat in " << volleys << " volleys";
}

// `stops` covers both sides of the hit: the projectile and the object it met are destroyed
// together, or both remain.
struct HitCase {
    const char* tag;
    bool stops;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << "tagged " << c.tag; }

class ProjectileHitTest : public ProjectileSkillTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ProjectileHitTest, DestroysTrapsEnemiesAndSlowZonesAndFliesPastTheRest) {
    Bullet& shot = looseShot({0.0f, 0.0f});
    engine::Handle<engine::GameObject> shotObj(&shot.gameObject());
    // 50 units at speed 10 take 5 s, so the flight cannot end by itself within the single frame
    // below.
    shot.Shoot({50.0f, 0.0f}, 10.0f);
    engine::GameObject& other = scene->createObject("Other");
    other.setTag(GetParam().tag);
    engine::Handle<engine::GameObject> otherObj(&other);
    auto& box = other.addComponent<engine::BoxCollider>();
    // Calls the handler directly, which spares the test from arranging a real overlap in the
    // physics world.
    shot.onTriggerBegin(box);
    frame();
    EXPECT_EQ(!shotObj, GetParam().stops);
    EXPECT_EQ(!otherObj, GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(Tags, ProjectileHitTest,
                         ::testing::Values(HitCase{"Trap", true}, HitCase{"Monster", true}, HitCase{"TrapSlow", true},
                                           HitCase{"Player", false}, HitCase{"Ground", false}, HitCase{"Coint", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(ProjectileSkillTest, AFlightOfNoLengthEndsAtOnce) {
    Bullet& shot = looseShot({2.0f, 2.0f});
    engine::Handle<engine::GameObject> obj(&shot.gameObject());
    // Start and target are the same point, so distance and duration are 0. The projectile must
    // still be removed, and no tween may be left running.
    shot.Shoot({2.0f, 2.0f});
    frame();
    EXPECT_FALSE(obj);
    EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(ProjectileSkillTest, AFlightTakesItsDistanceOverItsSpeedAndEndsAtTheTarget) {
    Bullet& shot = looseShot({0.0f, 0.0f});
    engine::Handle<engine::GameObject> obj(&shot.gameObject());
    shot.Shoot({6.0f, 8.0f}, 20.0f);  // 10 units: half a second
    // Looks on both sides of the 0.5 s arrival: still flying at 0.45 s, gone at 0.55 s.
    seconds(0.45f);
    ASSERT_TRUE(obj);
    seconds(0.1f);
    EXPECT_FALSE(obj) << "gone when the flight ends";
}

}  // namespace
}  // namespace skilltest
