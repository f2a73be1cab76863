/*
 * Spawns pickup effects under the HUD's coin panel. Spawn refuses an empty template, asks
 * CoinPanel for the parent and instantiates there; CoinPanel keeps its last result in a handle
 * shared by all pickups.
 */
#include "hazards/PickupEffect.h"

#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Vestro::Game {

engine::GameObject* PickupEffect::Spawn(const engine::TemplateRef& fx, engine::GameObject& pickup, const char* field) {
    if (!fx) {
        engine::Log::error("pickup '", pickup.name(), "': field '", field, "' names no effect template");
        return nullptr;
    }
    engine::Scene& scene = pickup.scene();
    engine::GameObject* panel = CoinPanel(scene);
    if (!panel) {
        engine::Log::warning("pickup '", pickup.name(), "': no active '", kCoinPanel, "' for its effect; none shown");
        return nullptr;
    }
    // World placement: the panel's own place on screen must not move the effect.
    return fx->instantiate(scene, pickup.transform().position(), &panel->transform());
}

engine::GameObject* PickupEffect::CoinPanel(engine::Scene& scene) {
    engine::GameObject* held = panel_.get();
    // The handle outlives a single scene, so a held panel is reused after passing these tests;
    // failing one leads to a new search.
    if (held && &held->scene() == &scene && held->activeInHierarchy() && !held->markedForDestroy() &&
        held->name() == kCoinPanel)
        return held;
    engine::GameObject* found = scene.find(kCoinPanel);
    // A failed search stores null as well, so the next call searches again.
    panel_ = found;
    return found;
}

}  // namespace Vestro::Game
