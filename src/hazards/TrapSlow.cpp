/*
 * Lets a bullet destroy the slowing zone, and checks that the zone is set up so that the runner
 * can feel it. The contact handler does not slow anything itself, which is why checkAuthored
 * insists on the tag and the trigger collider.
 */
#include "hazards/TrapSlow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"

ENGINE_REGISTER_COMPONENT(TrapSlow, engine::Component);

using Vestro::Game::Manager::SoundManager;

void TrapSlow::describe(engine::ClassBuilder<TrapSlow>&) {}

void TrapSlow::checkAuthored(Problems& problems) const {
    const auto* collider = gameObject().getComponent<engine::Collider>();
    // The solid test hangs on this one, so a zone without a collider gets one line about it, not
    // two.
    if (!collider)
        problems.errors.push_back("TrapSlow: no collider on the zone's object; the runner never feels it");
    else if (!collider->isTrigger())
        problems.errors.push_back(
            "TrapSlow: its collider is solid; a slowing zone is a trigger the runner runs through");
    if (!gameObject().compareTag("TrapSlow"))
        problems.errors.push_back("TrapSlow: the object is tagged \"" + gameObject().tag() +
                                  "\"; the runner slows down only in objects tagged \"TrapSlow\"");
}

void TrapSlow::onTriggerBegin(engine::Collider& coll) {
    if (shot_ || !coll.gameObject().compareTag("Bullet")) return;
    // Destruction waits for the end of the frame, so a second bullet in the same frame must find
    // this set or the sound would play twice.
    shot_ = true;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(SoundName::SOUND_TRAP_DESTROY);
    scene().destroy(gameObject());
}
