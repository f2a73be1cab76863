/*
 * Searches for a target at fixed intervals of game time and fires at most one projectile per
 * search. onFrame gathers the tagged candidates, takes the first within range and sends the new
 * projectile to the point where that target stood, without tracking it afterwards.
 */
#include "skills/ShootBulletSkill.h"

#include <vector>

#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "skills/Bullet.h"

ENGINE_REGISTER_COMPONENT(ShootBulletSkill, SkillBase);

void ShootBulletSkill::describe(engine::ClassBuilder<ShootBulletSkill>& c) {
    c.field("horn", &ShootBulletSkill::horn)
        .field("prefabBullet", &ShootBulletSkill::prefabBullet)
        .field("target", &ShootBulletSkill::target)
        .field("range", &ShootBulletSkill::range);
}

void ShootBulletSkill::onFrame() {
    if (!isActive) return;
    const double now = scene().time().time();
    if (timeCheck >= now) return;
    // Set before the search, so one that finds nothing also waits the full interval and the
    // scene-wide tag lookups do not run each frame.
    timeCheck = now + kSearchInterval;

    std::vector<engine::GameObject*> candidates;
    if (target == Target::Trap || target == Target::TrapAndMonster) candidates = scene().findAllWithTag("Trap");
    if (target == Target::Monster || target == Target::TrapAndMonster)
        for (engine::GameObject* m : scene().findAllWithTag("Monster")) candidates.push_back(m);

    const engine::Vec2 at = transform().position();
    for (engine::GameObject* c : candidates) {
        if (!(engine::Vec2::distance(at, c->transform().position()) < range)) continue;
        if (!prefabBullet) {
            if (!warned_)
                engine::Log::warning("ShootBulletSkill on '", gameObject().name(),
                                     "': prefabBullet names no projectile");
            warned_ = true;
            return;
        }
        // Range is measured from the character even when the shot leaves from horn; without a horn
        // it starts at the character.
        const engine::Vec2 from = horn ? horn->transform().position() : at;
        engine::GameObject* shot = prefabBullet->instantiate(scene(), from);
        if (!shot) return;
        shot->transform().setRotation(0.0f);
        if (auto* b = shot->getComponent<BulletCore>()) b->Shoot(c->transform().position());
        return;
    }
}
