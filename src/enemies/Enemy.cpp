/*
 * Drives the life that enemy kinds share and leaves their differences to virtual hooks. onFrame
 * looks up the runner, then lets DoAction run only once the visibility, playing and missing-field
 * checks have passed. Contacts arrive separately: a solid hit or, for kinds that say so, a trigger
 * touch hurts the runner and ends in startDying, which launches the dieTime routine. dying_ ties
 * these paths together, so whichever touch comes first is the only one that counts.
 */
#include "enemies/Enemy.h"

#include "character/CoreCharacter.h"
#include "level/GameController.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderComponent.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(Enemy, engine::Component);

using engine::Log;

void Enemy::describe(engine::ClassBuilder<Enemy>& c) {
    c.field("rigibody2D", &Enemy::rigibody2D)
        .field("collider2D", &Enemy::collider2D)
        .field("animatorEnemy", &Enemy::animatorEnemy)
        .field("renderer", &Enemy::renderer)
        .field("damage", &Enemy::damage);
}

void Enemy::checkAuthored(Problems& problems) const {
    const std::string cls(className());
    if (!renderer) problems.errors.push_back(cls + ".renderer: empty; an enemy with no renderer is removed at once");
    if (!collider2D)
        problems.errors.push_back(cls + ".collider2D: empty; the enemy could not switch its collider off as it dies");
    if (!animatorEnemy)
        problems.warnings.push_back(cls + ".animatorEnemy: empty; the enemy would show no run or death");
    // A kind with its own start step does not get the Body lookup in onStarted, so its authored
    // handle is checked; for the rest that lookup replaces whatever was authored, so the object
    // itself is checked.
    if (ownStartStep()) {
        if (!rigibody2D)
            problems.errors.push_back(cls +
                                      ".rigibody2D: empty; this kind moves its own Body, which the template must name");
    } else if (!gameObject().getComponent<engine::Body>()) {
        problems.errors.push_back(cls + ": no Body on the enemy's object; it takes that one as rigibody2D");
    }
}

void Enemy::onStarted() {
    rigibody2D = gameObject().getComponent<engine::Body>();
    // Virtual, so a flyer that overrides it keeps the trigger its template authored.
    SetCollider();
    originPos = transform().position();
}

void Enemy::SetCollider() {
    if (engine::Collider* c = collider2D.get()) c->setTrigger(false);
}

void Enemy::onFrame() {
    if (!player) player = scene().findWithTag("Player");
    if (!renderer) {
        removeForMissing("renderer");
        return;
    }
    auto* gc = Controller::GameController::instance.get();
    if (!renderer->isVisible() || !gc || !gc->isPlaying) return;
    // Checked after the gates above, so an enemy lacking such a field stays until it is first
    // visible in a running game. DoAction overrides can then use the reported fields without
    // testing them again.
    if (const char* field = missingForAction()) {
        removeForMissing(field);
        return;
    }
    DoAction();
}

void Enemy::removeForMissing(const char* field) {
    Log::warning(className(), " on '", gameObject().name(), "': field '", field,
                 "' is empty; the enemy cannot act and is removed");
    scene().destroy(gameObject());
}

void Enemy::onCollisionBegin(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->compareTag("Player") && !dying_) {
        Log::debug("Va Cham voi Player");
        isDied = true;
        if (auto* character = other->getComponent<Main::CoreCharacter>()) character->TakeDame(damage);
        startDying();
    }
    if (other->compareTag("DestroyEnemy")) scene().destroy(gameObject());
}

void Enemy::onTriggerBegin(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.compareTag("DestroyEnemy")) scene().destroy(gameObject());
    if (obj.compareTag("MainCamera") && !isHitCamera) {
        Log::debug("Hit Camera");
        // Called before the flag is set, so ExtendHitCamera still reads isHitCamera as false.
        ExtendHitCamera();
        isHitCamera = true;
    }
    if (meetsRunnerByTrigger()) FlyerTouch(other);
}

void Enemy::FlyerTouch(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (!obj.compareTag("Player") || dying_) return;
    Log::debug("Va Cham voi Player");
    if (auto* character = obj.getComponent<Main::CoreCharacter>()) character->TakeDame(damage);
    startDying();
}

void Enemy::startDying() {
    // A second touch in the same step must neither hurt again nor restart the wait.
    if (dying_) return;
    dying_ = true;
    startRoutine(dieTime());
}

void Enemy::animate(const char* name, bool value) {
    if (engine::Animator* a = animatorEnemy.get()) a->setBool(name, value);
}

engine::Routine Enemy::dieTime() {
    // Off before the wait, so the dying enemy meets nothing more through this collider during that
    // second.
    if (engine::Collider* c = collider2D.get()) c->setEnabled(false);
    animate("Die", true);
    co_await engine::WaitSeconds{1.0f};
    // Reached only by way of startDying; removal by a DestroyEnemy contact on its own plays no
    // sound.
    if (auto* sound = Manager::SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_ENEMY_DIE);
    scene().destroy(gameObject());
}

}  // namespace Vestro::Game::Enemy
