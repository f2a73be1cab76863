#include "level/TrapDieAll.h"

#include "character/CoreCharacter.h"
#include "level/GameController.h"
#include "level/LevelLinks.h"
#include "level/PointStartNext.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

void TrapDieAll::describe(engine::ClassBuilder<TrapDieAll>&) {}

void TrapDieAll::onTriggerBegin(engine::Collider& other) {
    engine::GameObject& runner = other.gameObject();
    if (!runner.compareTag("Player")) return;
    engine::Log::info("Va Cham voi Player");
    auto* character = runner.getComponent<Vestro::Game::Main::CoreCharacter>();
    if (!character) return;
    character->TakeDame(1);
    using Vestro::Game::Controller::GameController;
    auto* gc = GameController::instance.get();
    engine::Vec2 respawn = respawnPoint(gc ? gc->currentPointNextStart : 0);
    // The last health lost: the runner stays where it fell and the lost
    // screen follows; a continue starts at the respawn point, not in the pit.
    auto health = Vestro::Game::Controller::LevelLinks::currentHealth(runner);
    if (health ? *health <= 0 : (gc && gc->runEnd == GameController::RunEnd::Died)) {
        if (gc) gc->setContinuePoint(respawn);
        return;
    }
    runner.transform().setPosition(respawn);
    if (auto* body = runner.getComponent<engine::Body>()) body->setVelocity({0.0f, 0.0f});
}

engine::Vec2 TrapDieAll::respawnPoint(int wanted) {
    bool found = false;
    for (engine::GameObject* point : scene().findAllWithTag("PointStartNext")) {
        auto* p = point->getComponent<PointStartNext>();
        if (p && p->numberPoint == wanted) {
            dir = point->transform().position();
            found = true;
        }
    }
    if (!found) {
        // No respawn point with that number: the level's start beats the
        // world origin, which may be under the level or inside its ground.
        if (engine::GameObject* start = scene().findWithTag("PointStart")) dir = start->transform().position();
        engine::Log::warning("TrapDieAll: no respawn point numbered ", wanted, "; the runner goes to (", dir.x, ", ",
                             dir.y, ")");
    }
    return dir;
}

ENGINE_REGISTER_COMPONENT(TrapDieAll, engine::Component);
