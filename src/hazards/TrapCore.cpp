/*
 * Moves a trap and answers its contacts according to Kind. onCreated fixes the bounds and decides
 * between trigger and solid collider, and that choice decides which contact callback matters:
 * onTriggerBegin for the damaging kinds, onCollisionBegin for the Active block. isActive gates the
 * motion in onFrame, and showActive passes it to the animator. A trap found without a collider
 * sets inert_, which turns off both motion and contacts.
 */
#include "hazards/TrapCore.h"

#include "character/CoreCharacter.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Manager {

ENGINE_REGISTER_COMPONENT(TrapCore, engine::Component);

void TrapCore::describe(engine::ClassBuilder<TrapCore>& c) {
    c.field("Kind", &TrapCore::Kind)
        .field("damage", &TrapCore::damage)
        .field("rotateSpeed", &TrapCore::rotateSpeed)
        .field("MoveHeight", &TrapCore::MoveHeight)
        .field("MoveSpeed", &TrapCore::MoveSpeed)
        .field("isUp", &TrapCore::isUp)
        .field("isActive", &TrapCore::isActive)
        .field("animatorTrap", &TrapCore::animatorTrap);
}

void TrapCore::checkAuthored(Problems& problems) const {
    if (!gameObject().getComponent<engine::Collider>())
        problems.errors.push_back("TrapCore: no collider on the trap's object; nothing can touch it");
    // Active counts as bobbing even while isActive is false, since a bump can start it later with
    // these same values.
    const bool bobs = Kind == TrapType::UpDown || Kind == TrapType::Active;
    if (bobs && MoveSpeed <= 0.0f)
        problems.errors.push_back(
            engine::Log::join("TrapCore.MoveSpeed: ", MoveSpeed,
                              "; a bobbing trap needs a speed above 0 or it never reaches its bounds"));
    if (bobs && MoveHeight < 0.0f)
        problems.errors.push_back(engine::Log::join("TrapCore.MoveHeight: ", MoveHeight,
                                                    "; below 0 the top bound lies under the bottom one"));
    if (Kind == TrapType::Rotate && rotateSpeed == 0.0f)
        problems.errors.push_back("TrapCore.rotateSpeed: 0; a spinning trap that never turns");
}

void TrapCore::onCreated() {
    const engine::Vec2 at = transform().position();
    // The bounds are fixed world points: a trap created at y 5 with MoveHeight 2 turns at 7 and 3,
    // even if something moves it later.
    topPos = at + engine::Vec2{0.0f, MoveHeight};
    bottomPos = at - engine::Vec2{0.0f, MoveHeight};
    auto* collider = gameObject().getComponent<engine::Collider>();
    if (!collider) {
        engine::Log::warning("TrapCore on '", gameObject().name(),
                             "': no collider on its object; the trap does nothing");
        inert_ = true;
        return;
    }
    // A solid Active block reports collisions instead of triggers, which onCollisionBegin needs to
    // wake it.
    collider->setTrigger(Kind != TrapType::Active);
}

void TrapCore::onStarted() { showActive(); }

void TrapCore::onFrame() {
    if (inert_ || !isActive) return;
    const float dt = scene().time().deltaTime();
    switch (Kind) {
        case TrapType::UpDown:
        case TrapType::Active:
            // Along its own axes: a tilted trap bobs along its tilt.
            transform().translate(transform().transformDirection({0.0f, isUp ? 1.0f : -1.0f}) * (MoveSpeed * dt));
            break;
        case TrapType::Rotate:
            // Subtracting makes a positive rotateSpeed turn clockwise: 100 degrees a second over a
            // 0.02 s frame takes 2 degrees off the angle.
            transform().setLocalRotation(transform().localRotation() - rotateSpeed * dt);
            break;
        case TrapType::Static:
            break;
    }
    // Tested after the move, so a changed direction takes effect in the next frame. With the top
    // at 7, a trap at exactly 7 still climbs and one at 7.02 turns.
    const float y = transform().position().y;
    if (isUp && y > topPos.y)
        isUp = false;
    else if (!isUp && y < bottomPos.y)
        isUp = true;
}

void TrapCore::onTriggerBegin(engine::Collider& coll) {
    engine::GameObject& other = coll.gameObject();
    // Contacts with other tags leave before sprung_ is set, so they do not use up the trap.
    if (inert_ || sprung_ || Kind == TrapType::Active || !other.compareTag("Player")) return;
    // The destroy waits for the end of the frame: a second contact must not hurt again.
    sprung_ = true;
    // A Player object without a CoreCharacter takes no damage, yet still sets off and destroys the
    // trap.
    if (auto* character = other.getComponent<Main::CoreCharacter>()) character->TakeDame(damage);
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_TRAP_DESTROY);
    scene().destroy(gameObject());
}

void TrapCore::onCollisionBegin(const engine::Collision& collision) {
    // Once isActive is true further bumps change nothing, so the block is woken once.
    if (inert_ || Kind != TrapType::Active || isActive) return;
    if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    isActive = true;
    showActive();
}

// Called at start and on waking; onFrame does not call it, so isActive changed elsewhere does not
// reach the animator by itself.
void TrapCore::showActive() {
    if (engine::Animator* look = animatorTrap.get()) look->setBool("isActive", isActive);
}

}  // namespace Vestro::Game::Manager
