/*
 * Registers the CoreCharacter component, whose operations are defined inline in its header.
 */
#include "character/CoreCharacter.h"

namespace Vestro::Game::Main {

ENGINE_REGISTER_COMPONENT(CoreCharacter, engine::Component);

}  // namespace Vestro::Game::Main
