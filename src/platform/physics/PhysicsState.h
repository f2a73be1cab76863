#pragma once
// Internal to the physics module: what the world keeps for each Body and
// Collider next to the Box2D objects. Game code never includes this.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/TransformWatch.h"

namespace engine {

class Body;
class Collider;
class PhysicsWorld;

namespace detail {

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// How a collider notices that it moved: not at all (it rides on its Body's
// own object), the whole chain (a static collider on a body of its own), or
// the chain up to its Body's object (a collider on a child of the Body).
enum class WatchKind { None, Full, Relative };

struct ColliderState {
    Collider* owner = nullptr;
    GameObject* object = nullptr;  // the owner's, kept to spare the per-step polling a call
    Transform* transform = nullptr;
    std::uint32_t id = 0;    // unique per collider, keys contact pairs
    Body* body = nullptr;    // the Body it moves with; nullptr: static
    b2Body* host = nullptr;  // the Box2D body its solid fixtures (or all) are on
    bool ownsHost = false;   // a static body made for this collider alone
    // A free trigger on a shared host at the origin (SharedStaticHosts): its
    // shapes sit at `pose`, where a body of its own would be.
    bool sharedHost = false;
    b2Transform pose;
    float poseAngle = 0.0f;            // radians, as given to Box2D
    bool trigger = false;              // as the fixtures were built
    bool staticSide = true;            // no Body, or a Body of type Static (for the contact filter)
    std::vector<b2Fixture*> fixtures;  // including sensor twins on a kinematic body's proxy
    int layer = 0;
    WatchKind watchKind = WatchKind::None;
    TransformWatch watch;
    Affine2 frame;               // object local space -> host body space
    std::size_t slot = kNoSlot;  // index in PhysicsWorld::colliders_ while attached
    bool pending = false;        // listed for the next sync's look
};

struct BodyState {
    Body* owner = nullptr;
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    // A kinematic body's triggers (and sensor twins of its solid colliders)
    // live on this dynamic body without gravity, kept on the kinematic one's
    // pose: Box2D makes contacts only where one body is dynamic.
    b2Body* proxy = nullptr;
    std::vector<ColliderState*> colliders;
    TransformWatch watch;
    std::size_t slot = kNoSlot;   // index in PhysicsWorld::bodies_ while shown
    b2Vec2 syncedPosition{0, 0};  // the pose last taken from or written to the transform
    float syncedAngle = 0.0f;
    b2Vec2 preStepPosition{0, 0};  // for frozen axes
    bool pending = false;          // listed for the next sync's look
};

inline ColliderState* stateOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace detail
}  // namespace engine
