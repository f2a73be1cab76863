#include "level/CharacterController.h"

#include "platform/assets/Fields.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Controller {

engine::Handle<CharacterController> CharacterController::instance;

void CharacterController::describe(engine::ClassBuilder<CharacterController>& c) {
    c.field("listCurCharacter", &CharacterController::listCurCharacter);
}

const engine::Template* CharacterController::characterAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= listCurCharacter.size()) return nullptr;
    return listCurCharacter[static_cast<std::size_t>(index)].get();
}

void CharacterController::onCreated() {
    if (instance && instance.get() != this) {
        scene().destroy(gameObject());
        return;
    }
    instance = this;
    // Inside the scene template it is not a root: the one scene is never
    // changed, and marking its root would keep the whole scene instead.
    if (!transform().parent()) gameObject().setSurvivesSceneChange(true);
}

ENGINE_REGISTER_COMPONENT(CharacterController, engine::Component);

}  // namespace Vestro::Game::Controller
