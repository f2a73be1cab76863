#pragma once
// The level's calls into other subsystems, each through that subsystem's own
// service (CameraFollow::instance, the screens the UI installs as RunScreens,
// the character component). Every call does nothing when its service is
// absent (a test scene, a tool, a scene being built), so a run never depends
// on them.
// Main thread only.
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Vestro::Game::Controller {

class LevelLinks {
public:
    // Camera follower: moves the camera's object to `position`.
    static void placeCamera(engine::Vec2 position);
    // Camera follower: framed at once on a runner standing at `runnerPosition`.
    static void frameCameraOn(engine::Vec2 runnerPosition);
    // Camera follower: the runner to follow; with offCollision its edge
    // objects go off until it has caught up (a run start, not a continue).
    static void followPlayer(engine::GameObject* player, bool offCollision);

    // Character: links its skill (SetupSkill).
    static void setupSkill(engine::GameObject& character);
    // Character: its current health, when it has a character component.
    static std::optional<int> currentHealth(const engine::GameObject& character);

    // Screens: the HUD's hearts for a new or continued run.
    static void makeNewMap(engine::GameObject& character);
    static void lostHeath(int heathLost);
    static void restoreHp(int restoreHp);
    static void addMoreHp(int restoreHp);
    // The lost screen after `timeDelay` seconds of game time.
    static void endGame(float timeDelay);
    // Selects the screen in `slot` (see ScreenSlots.h).
    static void selectScreen(int slot);
    // The slot of the screen shown now, when the screens exist.
    static std::optional<int> currentScreen();
    // The alert dialog with `text` and OK.
    static void showAlert(const std::string& text);
};

}  // namespace Vestro::Game::Controller
