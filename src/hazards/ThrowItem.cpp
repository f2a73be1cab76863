/*
 * Turns a runner's first touch into one pickup. The contact is filtered, the flag is set, then
 * sound, immunity and effect follow, and the item's own destruction is requested last.
 */
#include "hazards/ThrowItem.h"

#include "character/VestroFirst.h"
#include "hazards/PickupEffect.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Items {

using Main::VestroFirst;
using Manager::SoundManager;

void ThrowItem::describe(engine::ClassBuilder<ThrowItem>& c) {
    c.field("effectEateThrow", &ThrowItem::effectEateThrow).field("timeImmortal", &ThrowItem::timeImmortal);
}

void ThrowItem::onTriggerBegin(engine::Collider& other) {
    VestroFirst* character = other.gameObject().getComponent<VestroFirst>();
    // Each call starts its own immortality timer and effect: one item, one call.
    if (collected_ || !character) return;
    // Set before the rewards, because the object lives on until the end of the frame and further
    // contacts can still arrive here.
    collected_ = true;
    // Without a sound manager the pickup still counts, just silently.
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_COLLECT_ITEM_THROW);
    character->ItemImmortalActive(true, timeImmortal);
    PickupEffect::Spawn(effectEateThrow, gameObject(), "effectEateThrow");
    scene().destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(ThrowItem, engine::Component);

}  // namespace Vestro::Game::Items
