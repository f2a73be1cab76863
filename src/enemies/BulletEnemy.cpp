/*
 * Builds an enemy's bullet from its template, sets it flying and lets it hurt the runner once.
 * Spawn comes first, then Shot or ShotFollow on its result; both hand their velocity to fly(),
 * which needs rb. From there the Body carries the bullet until onTriggerBegin meets the runner,
 * deals the damage and destroys it. problemWith looks for the same gaps as Spawn, but in the
 * template's data, without building anything.
 */
#include "enemies/BulletEnemy.h"

#include "character/CoreCharacter.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(BulletEnemy, engine::Component);

using engine::Log;

void BulletEnemy::describe(engine::ClassBuilder<BulletEnemy>& c) {
    c.field("damage", &BulletEnemy::damage).field("rb", &BulletEnemy::rb);
}

void BulletEnemy::checkAuthored(Problems& problems) const {
    if (!rb) problems.errors.push_back("BulletEnemy.rb: empty; the bullet has no Body to fly with");
    const auto* collider = gameObject().getComponent<engine::Collider>();
    if (!collider)
        problems.errors.push_back("BulletEnemy: no collider on the bullet's object; it could never hit the runner");
    else if (!collider->isTrigger())
        problems.warnings.push_back("BulletEnemy: its collider is solid; a bullet is a trigger that flies through");
}

std::string BulletEnemy::problemWith(const engine::TemplateRef& bullet) {
    if (!bullet) return "empty; the enemy has no bullet to fire";
    const auto& components = bullet->json().value("components", nlohmann::json::array());
    // Only the top-level component list is searched, so a BulletEnemy on a child object does not
    // count; Spawn likewise looks only at the root it built.
    for (const auto& c : components)
        if (c.is_object() && c.value("type", "") == kClassName) return "";
    return "the template " + bullet.path + " has no BulletEnemy on its root";
}

BulletEnemy* BulletEnemy::Spawn(const engine::TemplateRef& bullet, engine::GameObject& shooter, const char* field) {
    if (!bullet) {
        Log::warning("'", shooter.name(), "': field '", field, "' names no bullet; it does not shoot");
        return nullptr;
    }
    engine::GameObject* obj = bullet->instantiateLocal(shooter.scene(), shooter.transform());
    if (!obj) return nullptr;
    obj->setActive(true);
    auto* b = obj->getComponent<BulletEnemy>();
    if (!b) {
        Log::warning("'", shooter.name(), "': the bullet of field '", field, "' (", bullet.path,
                     ") carries no BulletEnemy; it does not shoot");
        // b is null here, so the return below still gives nullptr; destroying obj keeps the
        // useless object from staying under the shooter.
        shooter.scene().destroy(*obj);
    }
    return b;
}

void BulletEnemy::Shot(float bulletspeed) {
    fly({bulletspeed, 0.0f});
    if (auto* sound = Manager::SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_ENEMY_SHOOT);
}

// direction is not normalised, so its length scales the speed: (0, 2) at a bulletspeed of 3 flies
// at 6.
void BulletEnemy::ShotFollow(float bulletspeed, engine::Vec2 direction) { fly(direction * bulletspeed); }

void BulletEnemy::fly(engine::Vec2 velocity) {
    if (engine::Body* body = rb.get())
        body->setVelocity(velocity);
    else
        Log::warning("BulletEnemy on '", gameObject().name(), "': field 'rb' is empty; the bullet stays put");
}

void BulletEnemy::onStarted() { transform().setLocalPosition({0.0f, 0.0f}); }

void BulletEnemy::onTriggerBegin(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (spent_ || !obj.compareTag("Player")) return;
    // Marks the bullet as used up before anything else, so a further contact that arrives before
    // the object is gone cannot hurt twice.
    spent_ = true;
    Log::debug("Bullet hit enemy");
    if (auto* character = obj.getComponent<Main::CoreCharacter>()) character->TakeDame(damage);
    scene().destroy(gameObject());
}

}  // namespace Vestro::Game::Enemy
