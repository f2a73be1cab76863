#include "ui/common/EscapeKey.h"

#include <algorithm>

#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Vestro::Game::UI {

void EscapeKey::describe(engine::ClassBuilder<EscapeKey>&) {}

// The order is kept per scene, from the keys the scene is showing: nothing
// outlives the scene, so a later scene (even one at the same address) starts clean.
void EscapeKey::onShown() {
    long last = 0;
    for (const EscapeKey* k : scene().findTracked<EscapeKey>())
        if (k != this) last = std::max(last, k->shownOrder_);
    shownOrder_ = last + 1;
}

bool EscapeKey::clickable() const {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    auto* button = gameObject().getComponent<engine::Button>();
    return button && button->enabled() && button->interactable();
}

EscapeKey* EscapeKey::current(const engine::Scene& scene) {
    EscapeKey* best = nullptr;
    for (EscapeKey* k : scene.findTracked<EscapeKey>()) {
        if (!k->clickable()) continue;
        if (!best || k->shownOrder_ > best->shownOrder_) best = k;
    }
    return best;
}

void EscapeKey::onFrame() {
    auto& in = engine::Services::of(scene()).input();
    if (!in.keyPressed("Escape") && !in.keyPressed("AC Back")) return;
    if (current(scene()) != this) return;
    // One press goes back one step: the screen this button opens may carry an
    // EscapeKey of its own that runs later in the same frame.
    in.takeKeyPress("Escape");
    in.takeKeyPress("AC Back");
    gameObject().getComponent<engine::Button>()->click();
}

ENGINE_REGISTER_COMPONENT(EscapeKey, engine::Component);

}  // namespace Vestro::Game::UI
