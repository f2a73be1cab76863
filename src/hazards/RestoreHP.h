#pragma once
// A health item: when the character (an object carrying VestroFirst, whatever
// its tag) touches it, the restore sound, Recover(numberRecoverHP) on the
// character, the effect `effectEateHP` at the item's place (see
// PickupEffect.h), and the item's object is destroyed (end of frame). What
// health beyond the maximum does is the character's rule. Heals once.
#include "level/AuthoredCheck.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Items {

class RestoreHP : public engine::Component, public Vestro::Game::AuthoredCheck {
    ENGINE_COMPONENT(RestoreHP)
public:
    engine::TemplateRef effectEateHP;  // effect template; its root carries AutoDestroyEffect
    int numberRecoverHP = 0;           // health points given back

    static void describe(engine::ClassBuilder<RestoreHP>& c);
    // A negative value would hurt the runner through a heal.
    void checkAuthored(Problems& problems) const override;
    void onTriggerBegin(engine::Collider& mau) override;

private:
    bool collected_ = false;
};

}  // namespace Vestro::Game::Items
