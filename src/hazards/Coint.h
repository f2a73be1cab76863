#pragma once
// A coin of the level (tag "Coint", a trigger collider). When an object
// tagged "Player" touches it: the coin sound, `valueCoint` coins to the run
// and to the saved balance through GameController::AddMoreCoint (with this
// coin's object, so the HUD can fly coins from here and remove it), and the
// effect `effectEateCoint` at the coin's place (see PickupEffect.h).
//
// A coin pays once: later contacts are ignored. The HUD destroys the coin
// object it is handed (Scene::destroy, never destroyImmediate: the coin still
// reads its position after the call); when nothing took it (no HUD
// listening), the coin removes itself at the end of the frame rather than
// stay in the level as a spent coin.
#include "level/AuthoredCheck.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Coin {

class Coint : public engine::Component, public Vestro::Game::AuthoredCheck {
    ENGINE_COMPONENT(Coint)
public:
    engine::TemplateRef effectEateCoint;  // effect template; its root carries AutoDestroyEffect
    int valueCoint = 0;                   // coins granted

    bool collected() const { return collected_; }

    static void describe(engine::ClassBuilder<Coint>& c);
    // A negative value would take coins from the balance.
    void checkAuthored(Problems& problems) const override;
    void onTriggerBegin(engine::Collider& col) override;

private:
    bool collected_ = false;
};

}  // namespace Vestro::Game::Coin
