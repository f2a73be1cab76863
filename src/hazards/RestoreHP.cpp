/*
 * Heals the runner on contact. onTriggerBegin looks for a VestroFirst on the touching object,
 * marks the item spent, then plays the sound, heals, spawns the effect and destroys the item.
 */
#include "hazards/RestoreHP.h"

#include "character/VestroFirst.h"
#include "hazards/PickupEffect.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Items {

using Main::CoreCharacter;
using Main::VestroFirst;
using Manager::SoundManager;

void RestoreHP::describe(engine::ClassBuilder<RestoreHP>& c) {
    c.field("effectEateHP", &RestoreHP::effectEateHP).field("numberRecoverHP", &RestoreHP::numberRecoverHP);
}

void RestoreHP::checkAuthored(Problems& problems) const {
    // Zero is accepted: such an item is still collected, with Recover(0).
    if (numberRecoverHP < 0)
        problems.errors.push_back("RestoreHP.numberRecoverHP: " + std::to_string(numberRecoverHP) +
                                  "; a health item heals, it must be 0 or more");
}

void RestoreHP::onTriggerBegin(engine::Collider& mau) {
    VestroFirst* character = mau.gameObject().getComponent<VestroFirst>();
    // The destroy below waits for the end of the frame: a second collider must not heal again.
    if (collected_ || !character) return;
    // Set before the calls that follow, so a contact arriving meanwhile finds the item already
    // spent.
    collected_ = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_COLLECT_ITEM_RESTORE);
    // The cast makes name lookup start in CoreCharacter, so a Recover declared in VestroFirst
    // could not hide this one.
    static_cast<CoreCharacter*>(character)->Recover(numberRecoverHP);
    PickupEffect::Spawn(effectEateHP, gameObject(), "effectEateHP");
    // Comes last because Spawn reads the position from this object.
    scene().destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(RestoreHP, engine::Component);

}  // namespace Vestro::Game::Items
