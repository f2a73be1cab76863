#include "ui/common/EscapeKey.h"

#include <algorithm>
#include <cstdint>

#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Vestro::Game::UI {

namespace {
// Every showing EscapeKey, in the order they were shown.
std::vector<engine::Handle<EscapeKey>>& showing() {
    static std::vector<engine::Handle<EscapeKey>> list;
    return list;
}
long nextOrder = 0;
// One press goes back one step: the screen a back button opens may carry an
// EscapeKey of its own that runs later in the same frame.
const engine::Scene* handledScene = nullptr;
std::uint64_t handledFrame = 0;
}  // namespace

void EscapeKey::describe(engine::ClassBuilder<EscapeKey>&) {}

void EscapeKey::onShown() {
    shownOrder_ = ++nextOrder;
    showing().push_back(engine::Handle<EscapeKey>(this));
}

void EscapeKey::onHidden() {
    auto& list = showing();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const engine::Handle<EscapeKey>& h) { return !h || h.get() == this; }),
               list.end());
}

bool EscapeKey::clickable() const {
    if (!enabled() || !gameObject().activeInHierarchy()) return false;
    auto* button = gameObject().getComponent<engine::Button>();
    return button && button->enabled() && button->interactable();
}

EscapeKey* EscapeKey::current(const engine::Scene& scene) {
    EscapeKey* best = nullptr;
    for (auto& h : showing()) {
        EscapeKey* k = h.get();
        if (!k || &k->scene() != &scene || !k->clickable()) continue;
        if (!best || k->shownOrder_ > best->shownOrder_) best = k;
    }
    return best;
}

void EscapeKey::onFrame() {
    auto& in = engine::Services::of(scene()).input();
    if (!in.keyPressed("Escape") && !in.keyPressed("AC Back")) return;
    const std::uint64_t frame = scene().time().frameCount();
    if (handledScene == &scene() && handledFrame == frame) return;
    if (current(scene()) != this) return;
    handledScene = &scene();
    handledFrame = frame;
    gameObject().getComponent<engine::Button>()->click();
}

ENGINE_REGISTER_COMPONENT(EscapeKey, engine::Component);

}  // namespace Vestro::Game::UI
