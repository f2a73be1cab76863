#pragma once
// The game's named physics layers and sorting layers. Templates name layers
// by these strings ("layer": "Flatform", "sortingLayer": "Level"), so they
// must exist before any template loads: they are defined when the game's code
// is loaded (static start-up of this file), and define() may be called again
// at any time (it is idempotent). Main thread.
//
// Physics layers (engine::Layers, index: name):
//   8 "Flatform"   every surface the runner can stand on (ground, platforms)
//   9 "Player"     the runner
//  10 "Enemy"      enemies
//  11 "Item"       pickups (coins, health, immortality, skill items)
//  12 "Trap"       traps and slowing zones
//  13 "Bullet"     projectiles
//  14 "Zone"       level triggers: goal, checkpoints, fall zones
//  15 "CameraEdge" the camera's edge objects
//  16 "EnemyBullet" enemies' bullets
//  17 "Sensor"     enemies' catch sensors (WifiCatchPlayer)
// Which of them touch (applyContactRules): only the pairs a rule of the game
// needs, so that the camera's edges never wake on the ground, coins never
// meet enemies, and so on (docs/levels.md has the table):
//   Player     with Flatform, Enemy, Item, Trap, Zone, EnemyBullet, Sensor
//   Enemy      with Flatform, Player, Bullet, CameraEdge
//   Trap       with Player, Bullet
//   Bullet     with Enemy, Trap
//   EnemyBullet, Sensor   with Player only
// Every other pair of these ten layers never touches; the engine's
// unnamed layers (Default...) keep touching everything.
// Sorting layers, back to front:
//   "Sky", "Background", "Level", "Default", "Character", "Foreground", "Effects"
#include <string_view>

namespace engine {
class PhysicsWorld;
}

namespace Vestro::Game {

class GameLayers {
public:
    static constexpr std::string_view Flatform = "Flatform";
    static constexpr int kFlatform = 8;

    // Defines every layer above. True when all of them are in place.
    static bool define();
    // Sets the pairs above in a physics world's collision matrix (define() first).
    static void applyContactRules(engine::PhysicsWorld& physics);
};

}  // namespace Vestro::Game
