/*
 * Pushes a Player object upward when it enters the updraft. The push comes from the enter callback
 * alone, so staying inside adds nothing more, while leaving and entering again gives another push.
 */
#include "hazards/WhirlWind.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

namespace Vestro::Game::Controller {

ENGINE_REGISTER_COMPONENT(WhirlWind, engine::Component);

void WhirlWind::describe(engine::ClassBuilder<WhirlWind>& c) { c.field("power", &WhirlWind::power); }

void WhirlWind::checkAuthored(Problems& problems) const {
    const auto* collider = gameObject().getComponent<engine::Collider>();
    if (!collider)
        problems.errors.push_back("WhirlWind: no collider on the updraft's object; the runner never enters it");
    else if (!collider->isTrigger())
        problems.errors.push_back("WhirlWind: its collider is solid; an updraft is a trigger the runner flies through");
}

void WhirlWind::onTriggerBegin(engine::Collider& collision) {
    engine::GameObject& other = collision.gameObject();
    if (!other.compareTag("Player")) return;
    auto* body = other.getComponent<engine::Body>();
    if (!body) {
        if (!warnedNoBody_)
            engine::Log::warning("WhirlWind on '", gameObject().name(), "': '", other.name(),
                                 "' has no Body on the object that touched it; it is not pushed");
        // Silences later warnings from this updraft, whichever object causes them; the contact is
        // still ignored.
        warnedNoBody_ = true;
        return;
    }
    // With power 1000, a mass of 2 and a 0.02 s step the runner gains 1000 × 0.02 / 2 = 10 units a
    // second, added to its present speed, so a falling runner rises less.
    body->addForce({0.0f, power}, engine::ForceMode::Force);
}

}  // namespace Vestro::Game::Controller
