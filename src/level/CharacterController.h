#pragma once
// The playable character templates, in character-index order (the menus'
// order and GameController::currPlayerIndex). Each template's root carries
// the character component with its CharacterInfor as `info`.
//
// A service, first one wins: the first CharacterController created is
// `instance`; a later copy destroys its own object.
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace Vestro::Game::Controller {

class CharacterController : public engine::Component {
    ENGINE_COMPONENT(CharacterController)
public:
    static engine::Handle<CharacterController> instance;

    std::vector<engine::TemplateRef> listCurCharacter;

    // The template at `index`, or nullptr when the index is outside the list
    // or the entry is empty.
    const engine::Template* characterAt(int index) const;

    static void describe(engine::ClassBuilder<CharacterController>& c);
    void onCreated() override;
};

}  // namespace Vestro::Game::Controller
