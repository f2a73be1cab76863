/*
 * Builds the small world the pickup tests share: layers, services, a game in progress, the coin
 * panel and the ground. SetUp leaves runner null, and a test gets its character from spawnRunner
 * or from toucher. Both go through place, which builds an object from a template or throws.
 */
#include "game/pickups/PickupFixture.h"

#include "level/GameLayers.h"
#include "platform/assets/Template.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace pickuptest {

void PickupFixture::SetUp() {
    gametest::GameFixture::SetUp();
    engine::Log::setPrinting(false);
    // The layers must be defined before the contact rules refer to them and before the ground
    // looks its own layer up by name.
    Vestro::Game::GameLayers::define();
    Vestro::Game::GameLayers::applyContactRules(*physics);
    for (const char* path : {"scene/sound.json", "scene/skills.json"}) {
        std::string error;
        auto tpl = templates->load(path, error);
        ASSERT_TRUE(tpl) << error;
        ASSERT_TRUE(tpl->instantiate(*scene, {0, 0}));
    }
    engine::GameObject& gameObj = scene->createObject("Game");
    game = &gameObj.addComponent<Vestro::Game::Controller::GameController>();
    game->isPlaying = true;
    panel = &scene->createObject("CointsPnl");
    panel->transform().setPosition(kPanelAt);

    // Created inactive so that tag, layer and collider are in place before it joins the scene. The
    // box is 1 high and centred at y = -0.5, so its top is y = 0; in x it runs from -20 to 380.
    engine::GameObject& ground = scene->createObject("Ground", nullptr, false);
    ground.setTag("Ground");
    ground.setLayer(engine::Layers::nameToLayer("Flatform"));
    ground.transform().setPosition({180.0f, -0.5f});
    ground.addComponent<engine::BoxCollider>().setSize({400.0f, 1.0f});
    ground.setActive(true);
    engine::Log::clear();
}

void PickupFixture::TearDown() {
    gametest::GameFixture::TearDown();
    // The printing switch is static and would stay off for later tests.
    engine::Log::setPrinting(true);
}

engine::GameObject& PickupFixture::place(const std::string& path, engine::Vec2 at) {
    std::string error;
    auto tpl = templates->load(path, error);
    if (!tpl) throw std::runtime_error(path + ": " + error);
    engine::GameObject* obj = tpl->instantiate(*scene, at);
    if (!obj) throw std::runtime_error(path + ": not built");
    return *obj;
}

VestroFirst& PickupFixture::spawnRunner() {
    // The collider reaches 0.6 below the origin; a hair of air keeps it off the ground.
    runner = place("characters/pip.json", {0.0f, 0.61f}).getComponent<VestroFirst>();
    if (!runner) throw std::runtime_error("pip.json carries no VestroFirst");
    runner->SetupSkill();
    // Gives the runner time to fall the 0.01 gap and register the ground.
    frames(3);
    EXPECT_TRUE(runner->grounded());
    return *runner;
}

std::size_t PickupFixture::effectsUnderPanel() const {
    std::size_t n = 0;
    // Skips effects already marked for destruction, which remain children until they are removed.
    for (std::size_t i = 0; i < panel->transform().childCount(); ++i)
        if (!panel->transform().child(i).gameObject().markedForDestroy()) ++n;
    return n;
}

engine::Collider& PickupFixture::toucher(const Toucher& t) {
    if (t.isCharacter) {
        spawnRunner();
        if (!t.taggedPlayer) runner->gameObject().setTag("Untagged");
        return runnerCollider();
    }
    // Stands at y = -40, clear of the ground and of items at y = 30, so that only a direct
    // onTriggerBegin call makes it touch one.
    engine::GameObject& o = scene->createObject("StandIn");
    o.transform().setPosition({0.0f, -40.0f});
    if (t.taggedPlayer) o.setTag("Player");
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    return box;
}

}  // namespace pickuptest
