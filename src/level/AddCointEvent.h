#pragma once
// The coin event of a run (GameController::addCoint): listeners get the
// amount and the collected coin's object (nullptr when the coins came from
// elsewhere, e.g. a video reward), called synchronously in the order they
// were added. The object pointer is valid during the call only; keep a
// Handle to hold on to it.
#include "platform/core/GameObject.h"
#include "platform/ui/UiEvent.h"

namespace Vestro::Game::Controller {

class AddCointEvent : public engine::UiEvent<int, engine::GameObject*> {};

}  // namespace Vestro::Game::Controller
