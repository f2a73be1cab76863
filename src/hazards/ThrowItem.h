#pragma once
// An immortality item: when the character (an object carrying VestroFirst,
// whatever its tag) touches it, the item sound,
// ItemImmortalActive(true, timeImmortal) on the character (immune for that
// many seconds of game time; overlaps are the character's rule), the effect
// `effectEateThrow` at the item's place (see PickupEffect.h), and the item's
// object is destroyed (end of frame). Acts once.
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Items {

class ThrowItem : public engine::Component {
    ENGINE_COMPONENT(ThrowItem)
public:
    engine::TemplateRef effectEateThrow;  // effect template; its root carries AutoDestroyEffect
    float timeImmortal = 0.0f;            // seconds of immortality

    static void describe(engine::ClassBuilder<ThrowItem>& c);
    void onTriggerBegin(engine::Collider& other) override;

private:
    bool collected_ = false;
};

}  // namespace Vestro::Game::Items
