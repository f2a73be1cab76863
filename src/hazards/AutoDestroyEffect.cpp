/*
 * Ties an object's life to its particle system. onCreated looks the system up, onStarted launches
 * the watch routine, and that routine polls once a frame until playback stops, then destroys the
 * object. onHidden is a second way out that does not wait for the routine.
 */
#include "hazards/AutoDestroyEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace Vestro::Game::Coin {

void AutoDestroyEffect::describe(engine::ClassBuilder<AutoDestroyEffect>& /*c*/) {}

void AutoDestroyEffect::onCreated() {
    engine::ParticleSystem* ps = gameObject().getComponent<engine::ParticleSystem>();
    if (ps)
        effect = engine::Handle<engine::ParticleSystem>(ps);
    else
        engine::Log::error("effect '", gameObject().name(),
                           "': AutoDestroyEffect with no ParticleSystem on its object");
}

void AutoDestroyEffect::onStarted() { startRoutine(watch()); }

void AutoDestroyEffect::onHidden() { scene().destroy(gameObject()); }

engine::Routine AutoDestroyEffect::watch() {
    while (effect && effect->isPlaying()) co_await engine::NextFrame{};
    scene().destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(AutoDestroyEffect, engine::Component);

}  // namespace Vestro::Game::Coin
