/*
 * Moves a projectile with a tween and removes it on arrival or on its first contact with a
 * matching object. Both Shoot forms end in fly, which starts the tween and returns. After that the
 * flight ends either through the tween's completion callback or through hit, which the trigger and
 * collision callbacks share.
 */
#include "skills/Bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TweenSystem.h"
#include "skills/Target.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

ENGINE_REGISTER_COMPONENT(Bullet, BulletCore);

void Bullet::Shoot(engine::Vec2 target) {
    fly(target);
    if (auto* sound = Vestro::Game::Manager::SoundManager::instance.get())
        sound->PlaySound(SoundName::SOUND_PLAYER_SHOOT);
}

void Bullet::Shoot(engine::Vec2 target, float newSpeed) {
    speed = newSpeed;
    fly(target);
}

void Bullet::fly(engine::Vec2 target) {
    const float distance = engine::Vec2::distance(transform().position(), target);
    auto* tweens = scene().system<engine::TweenSystem>();
    // Nothing to fly (or no speed to fly it at): the flight is over before it began.
    if (!(distance > 0.0f) || !(speed > 0.0f) || !tweens) {
        if (!(speed > 0.0f) && distance > 0.0f)
            engine::Log::warning("Bullet on '", gameObject().name(), "': speed ", speed,
                                 " never reaches the target; the projectile is removed");
        scene().destroy(gameObject());
        return;
    }
    // hit may destroy the projectile before the tween completes, so the callback holds a handle
    // and checks it instead of keeping a raw pointer.
    engine::Handle<engine::GameObject> self(&gameObject());
    // The duration is distance over speed: 30 units at 15 units per second take 2 seconds.
    tweens->move(transform(), target, distance / speed).ease(engine::Ease::Flash).onComplete([self] {
        if (engine::GameObject* obj = self.get()) obj->scene().destroy(*obj);
    });
}

void Bullet::onTriggerBegin(engine::Collider& other) { hit(other.gameObject()); }

void Bullet::onCollisionBegin(const engine::Collision& collision) {
    if (collision.gameObject) hit(*collision.gameObject);
}

void Bullet::hit(engine::GameObject& other) {
    // Destruction waits for the end of the frame, so further contacts can still arrive; spent_
    // limits the projectile to one victim.
    if (spent_) return;
    for (Target t : {Target::TrapSlow, Target::Trap, Target::Monster}) {
        if (!other.compareTag(tagOf(t))) continue;
        spent_ = true;
        scene().destroy(gameObject());
        scene().destroy(other);
        return;
    }
}
