/*
 * Wires a button tap to opening a stored address: creation subscribes to the Button beside it, and
 * the handler passes linkGame to the scene's services.
 */
#include "ui/menus/ShowLinkGame.h"

#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace Vestro::Game::UI {

ENGINE_REGISTER_COMPONENT(ShowLinkGame, engine::Component);

void ShowLinkGame::describe(engine::ClassBuilder<ShowLinkGame>& c) {
    c.field("linkGame", &ShowLinkGame::linkGame).method("OpenLink", &ShowLinkGame::OpenLink);
}

void ShowLinkGame::onCreated() {
    if (auto* button = gameObject().getComponent<engine::Button>()) {
        // The click list may outlive this component, so the lambda holds a handle and tests it
        // before the call.
        engine::Handle<ShowLinkGame> self(this);
        button->onClick.add([self] {
            if (self) self->OpenLink();
        });
    }
}

void ShowLinkGame::OpenLink() {
    if (linkGame.empty()) return;
    engine::Services::of(scene()).openUrl(linkGame);
}

}  // namespace Vestro::Game::UI
