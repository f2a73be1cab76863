/*
 * Registers EnemyUpAndShot with the engine as a component based on EnemyRiser.
 */
#include "enemies/EnemyUpAndShot.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyUpAndShot, EnemyRiser);

}  // namespace Vestro::Game::Enemy
