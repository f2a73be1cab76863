#pragma once
// Internal to the physics module: filing a moved fixture in Box2D's broad
// phase the way Box2D files a body it moves itself.
#include <box2d/box2d.h>

namespace engine::detail {

// Files `fixture`'s proxies for its shape placed at `to`: the box swept from
// where it was last filed to there, grown ahead of the motion. A collider
// moved step after step by its transform is then re-inserted into the tree
// only now and then instead of at nearly every step. The tree's boxes always
// hold the shapes' own, so no contact is missed. With `leadAtMost`, the box
// is grown ahead by no more than that much of the motion along each axis.
void fileSwept(b2World& world, b2Fixture& fixture, const b2Transform& to, float leadAtMost = -1.0f);

// The most a body Box2D steps itself (a kinematic one) may be filed ahead:
// after each step Box2D files its awake bodies again where they stand and
// shrinks any box reaching further past the shape than its own margins allow,
// which would put the proxy back into the tree twice a step.
constexpr float kSolvedBodyLead = b2_aabbExtension;

}  // namespace engine::detail
