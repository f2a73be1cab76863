#pragma once
// The horn: while the skill is active, every 0.25 s of game time it looks
// for a target and fires one projectile (prefabBullet, a Bullet, built at
// the scene's top level at `horn`) at the first one closer than `range`
// (strictly) to the character, in the scene's search order: objects tagged
// "Trap", "Monster", or the traps then the enemies for TrapAndMonster. So at
// most four shots a second, not necessarily at the nearest target. A target
// of TrapSlow finds nothing.
#include "platform/assets/AssetRefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "skills/SkillBase.h"
#include "skills/Target.h"

class ShootBulletSkill : public SkillBase {
    ENGINE_COMPONENT(ShootBulletSkill)
public:
    static constexpr float kSearchInterval = 0.25f;  // seconds of game time

    static void describe(engine::ClassBuilder<ShootBulletSkill>& c);

protected:
    void onFrame() override;

private:
    engine::Handle<engine::GameObject> horn;
    engine::TemplateRef prefabBullet;
    Target target = Target::Trap;
    double timeCheck = 0.0;
    float range = 0.0f;  // world units from the character
    bool warned_ = false;
};
