/*
 * Registers EnemyUpAndAtt with the engine as a component based on EnemyRiser.
 */
#include "enemies/EnemyUpAndAtt.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyUpAndAtt, EnemyRiser);

}  // namespace Vestro::Game::Enemy
