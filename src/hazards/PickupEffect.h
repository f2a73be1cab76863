#pragma once
// Where a collected pickup's one-shot effect goes: a new instance of `fx`
// under the HUD's coin panel (the active object named "CointsPnl"), placed
// at the pickup's world position. Without an active coin panel (a level
// played with no HUD) no effect is spawned and a warning names the pickup:
// the effect belongs to the HUD. An empty or unbuildable `fx` is an error in
// the log naming the pickup and `field`; nothing is spawned then either.
// The panel is looked up once and held: a search of the whole scene per
// pickup cost more than the rest of the pickup. It is looked up again when
// the held one is gone (a new HUD), inactive, renamed or of another scene.
// Main thread; safe from contact hooks.
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Vestro::Game {

class PickupEffect {
public:
    static constexpr const char* kCoinPanel = "CointsPnl";

    // The effect's object, or nullptr when none could be made.
    static engine::GameObject* Spawn(const engine::TemplateRef& fx, engine::GameObject& pickup, const char* field);

    // The active coin panel of `scene`, or nullptr.
    static engine::GameObject* CoinPanel(engine::Scene& scene);

private:
    static inline engine::Handle<engine::GameObject> panel_;
};

}  // namespace Vestro::Game
