#pragma once
// The game's entry point for the app (src/main.cpp):
//   engine::App app(options);
//   return app.run(Vestro::Game::gameHooks());
//
// start: defines the game's layers (GameLayers), loads and installs the
// catalogue, builds the one scene from "scene/scene.json", and for --play
// W:S:C starts that run at once (HUD shown, time scale 1). Refuses to start
// (false, every problem in the log) on broken content or a --play naming a
// world, stage or character that does not exist or a stage whose level has
// errors (stages are otherwise loaded when played). A headless --play run given
// neither --frames nor --seconds quits one second (unscaled) after its run
// finishes or dies (QuitWhenRunEnds).
//
// summary: sets "screen" to the slot of the screen shown (null without the
// screens) and adds "run": {"world", "stage", "character", "playing",
// "finished", "died", "coins", "playTime", "health", "skill"} (indices as
// chosen, -1 for none; coins of this run; play time in seconds; health null
// without a character; skill {"name", "active", "activations"} of the
// runner's skill, null without one), or "run": null when the scene has no
// run controller.
//
// focusLost: the window lost the focus or the app went to the background.
// While a run is playing with the HUD shown, opens the pause screen as the
// HUD's pause button does (which stops game time); anything else (already
// paused, the lost or finished screen, the menus, no screens) is left as is.
#include <nlohmann/json.hpp>

#include "level/SceneTemplate.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

namespace engine {
class Scene;
}

namespace Vestro::Game {

engine::GameHooks gameHooks();

// The two hooks, for tests and tools.
bool startGame(engine::Scene& scene, const engine::AppOptions& options);
void summarize(engine::Scene& scene, nlohmann::json& out);
void focusLost(engine::Scene& scene);

}  // namespace Vestro::Game
