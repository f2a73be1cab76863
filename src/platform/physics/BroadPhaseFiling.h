#pragma once
// Internal to the physics module: filing a moved fixture in Box2D's broad
// phase the way Box2D files a body it moves itself.
#include <box2d/box2d.h>

namespace engine::detail {

// Files `fixture`'s proxies for its shape placed at `to`: the box swept from
// where it was last filed to there, grown ahead of the motion. A collider
// moved step after step by its transform is then re-inserted into the tree
// only now and then instead of at nearly every step. The tree's boxes always
// hold the shapes' own, so no contact is missed.
void fileSwept(b2World& world, b2Fixture& fixture, const b2Transform& to);

}  // namespace engine::detail
