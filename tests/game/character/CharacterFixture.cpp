#include "game/character/CharacterFixture.h"

#include "level/GameLayers.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "ui/level/UIController.h"

namespace charactertest {

ENGINE_REGISTER_COMPONENT(CharacterTestHud, Vestro::Game::UI::UICore);

void CharacterTestHud::describe(engine::ClassBuilder<CharacterTestHud>& c) {
    // The strings are the names these methods are known by in the engine, so renaming a C++ method
    // does not change them.
    c.method("CreateNewMap", &CharacterTestHud::CreateNewMap)
        .method("LostHeathUI", &CharacterTestHud::LostHeathUI)
        .method("RestoreHp", &CharacterTestHud::RestoreHp)
        .method("AddMoreHp", &CharacterTestHud::AddMoreHp);
}

void CharacterFixture::SetUp() {
    gametest::GameFixture::SetUp();
    engine::Log::setPrinting(false);
    // The game defines its layers at start-up; a test run may have had them replaced.
    Vestro::Game::GameLayers::define();
    // Looking up an unknown layer gives a negative number. Stopping here keeps ground pieces from
    // being put on a layer that does not exist.
    ASSERT_GE(engine::Layers::nameToLayer("Flatform"), 0);

    for (const char* path : {"scene/sound.json", "scene/skills.json"}) {
        std::string error;
        auto tpl = templates->load(path, error);
        ASSERT_TRUE(tpl) << error;
        ASSERT_TRUE(tpl->instantiate(*scene, {0, 0}));
    }

    engine::GameObject& hudObj = scene->createObject("HUD");
    hud = &hudObj.addComponent<CharacterTestHud>();
    // The object is created inactive so that both UI references are filled in before the component
    // wakes. Both point at the same test HUD.
    engine::GameObject& uiObj = scene->createObject("UI", nullptr, false);
    auto& ui = uiObj.addComponent<Vestro::Game::UI::UIController>();
    ui.inGameUI = hud;
    ui.startUI = hud;
    uiObj.setActive(true);

    engine::GameObject& gameObj = scene->createObject("Game");
    game = &gameObj.addComponent<Vestro::Game::Controller::GameController>();
    game->isPlaying = true;
    // The services' own start-up notes (no catalogue in this scene) are not the runner's.
    engine::Log::clear();
}

void CharacterFixture::TearDown() {
    // Printing comes back on only after the base has torn down, so messages from that step stay
    // muted too.
    gametest::GameFixture::TearDown();
    engine::Log::setPrinting(true);
}

// The span and top describe the box before rotation: from -20 to 3 with top 0, it is 23 wide and
// centred at (-8.5, -0.5). A rotation then turns it about that centre.
engine::GameObject& CharacterFixture::ground(float x0, float x1, float top, const std::string& tag, float rotation,
                                             const std::string& layer) {
    constexpr float kThickness = 1.0f;
    engine::GameObject& g = scene->createObject(tag, nullptr, false);
    g.setTag(tag);
    g.setLayer(engine::Layers::nameToLayer(layer));
    g.transform().setPosition({(x0 + x1) * 0.5f, top - kThickness * 0.5f});
    g.transform().setLocalRotation(rotation);
    g.addComponent<engine::BoxCollider>().setSize({x1 - x0, kThickness});
    g.setActive(true);
    return g;
}

// The tag doubles as the object's name. The scene owns the zone, so a test that expects it to be
// destroyed should keep a handle, not this reference.
engine::GameObject& CharacterFixture::zone(const std::string& tag, engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& z = scene->createObject(tag, nullptr, false);
    z.setTag(tag);
    z.transform().setPosition(centre);
    auto& box = z.addComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setTrigger(true);
    z.setActive(true);
    return z;
}

VestroFirst& CharacterFixture::spawn(const char* path, engine::Vec2 feet,
                                     const std::function<void(VestroFirst&)>& tune) {
    std::string error;
    auto tpl = templates->load(path, error);
    EXPECT_TRUE(tpl) << error;
    // The template's collider reaches 0.6 below its origin; a hair of air keeps it off the ground.
    engine::GameObject* obj = tpl ? tpl->instantiate(*scene, feet + engine::Vec2{0.0f, 0.61f}) : nullptr;
    EXPECT_NE(obj, nullptr);
    runner = obj ? obj->getComponent<VestroFirst>() : nullptr;
    EXPECT_NE(runner, nullptr);
    // The EXPECTs above record a failure but carry on, and ASSERT cannot be used in a function
    // that returns a value. Throwing avoids returning a reference to nothing.
    if (!runner) throw std::runtime_error(std::string("no runner from ") + path);
    runner->SetupSkill();
    // The tuning runs after the skill is set up, so it can change the skill as well as the
    // runner's record.
    if (tune) tune(*runner);
    return *runner;
}

VestroFirst& CharacterFixture::spawnOnGround(const char* path, const std::function<void(VestroFirst&)>& tune) {
    ground(-20.0f, 400.0f);
    spawn(path, {0.0f, 0.0f}, tune);
    // A few frames let the runner drop the small gap left by spawn and register the ground.
    frames(3);
    EXPECT_TRUE(runner->grounded());
    return *runner;
}

// Press and release are both sent before any frame runs, so the caller must step a frame for the
// tap to be seen.
void CharacterFixture::tap() {
    engine::Vec2 centre{640.0f, 360.0f};
    input.pointerDown(centre);
    input.pointerUp(centre);
}

// The condition is tested before each frame, so one that already holds costs no time, and once
// more after the last frame.
bool CharacterFixture::frameUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

// Only lines whose whole text matches are counted, whatever their level.
int CharacterFixture::logLines(const std::string& text) {
    int n = 0;
    for (const auto& line : engine::Log::lines())
        if (line.text == text) ++n;
    return n;
}

}  // namespace charactertest
