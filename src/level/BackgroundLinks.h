#pragma once
// Wires the run controller to the background layers when they live in
// another part of the scene template than the controller (a template field
// may only name objects of its own template). Put it on the root of the
// template that holds both, naming them by path:
//   {"type": "BackgroundLinks", "gameController": "Game/GameController",
//    "transformBg1": "Camera/Main Camera/Backgrounds/Bg1/Tiles",
//    "offsetTranformBg1": "Camera/Main Camera/Backgrounds/Bg1", ...}
// When created it gives the controller every link the controller does not
// have yet. Nothing else.
#include "level/GameController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace Vestro::Game::Controller {

class BackgroundLinks : public engine::Component {
    ENGINE_COMPONENT(BackgroundLinks)
public:
    engine::Handle<GameController> gameController;
    engine::Handle<engine::GameObject> transformBg1, offsetTranformBg1;
    engine::Handle<engine::GameObject> transformBg2, offsetTranformBg2;
    engine::Handle<engine::GameObject> transformBg3, offsetTranformBg3;
    engine::Handle<engine::GameObject> transformBg4, offsetTranformBg4;

    static void describe(engine::ClassBuilder<BackgroundLinks>& c);
    void onCreated() override;
};

}  // namespace Vestro::Game::Controller
