#pragma once
// A one-shot effect that removes its own object once the ParticleSystem on
// that object has finished (ParticleSystem::isPlaying() false): checked when
// it starts and then once a frame, so an effect that never plays goes in its
// first frame. With no ParticleSystem on its object it goes at once (logged).
// Hidden for any reason (its parent panel switched off) it goes too: a
// switched-off effect would never finish, and replaying it later would show
// a stale pickup.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Vestro::Game::Coin {

class AutoDestroyEffect : public engine::Component {
    ENGINE_COMPONENT(AutoDestroyEffect)
public:
    static void describe(engine::ClassBuilder<AutoDestroyEffect>& c);

    void onCreated() override;
    void onStarted() override;
    void onHidden() override;

private:
    engine::Routine watch();

    engine::Handle<engine::ParticleSystem> effect;
};

}  // namespace Vestro::Game::Coin
