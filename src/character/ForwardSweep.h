#pragma once
// Where the runner's forward step may take it. Physics never moves the
// runner sideways (its x is frozen; the game moves it), so nothing but this
// keeps the forward step out of walls: line casts from the runner's leading
// face cut the step at any steep face of the level's ground. A face no
// higher than the step height above the feet is climbed instead, the runner
// lifted onto it within the step, as kinematic character controllers do;
// a taller one stops the runner at the wall. Faces whose normal leans up by
// more than a walkable slope's are ground to run up, not walls.
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {
class Collider;
class LineCastArea;
class PhysicsWorld;
}  // namespace engine

namespace Vestro::Game::Main {

// The runner's collider as offsets from its position, world units.
struct RunnerBox {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    // The box around the collider's outline as it stands now (not turned).
    static RunnerBox of(const engine::Collider& collider);
    float height() const { return top - bottom; }
};

struct ForwardMove {
    float dx = 0.0f;       // what is left of the step
    float lift = 0.0f;     // up onto a low step, 0 when none
    bool blocked = false;  // a wall cut the step
};

class ForwardSweep {
public:
    // About a quarter of a runner's height: a kerb, not a ledge.
    static constexpr float kStepHeight = 0.3f;
    // Faces with a normal at least this far up are slopes the runner runs up (45 degrees).
    static constexpr float kWalkableNormalY = 0.7f;
    // Gap left between the runner and a wall it stops at.
    static constexpr float kSkin = 0.01f;

    // The box every cast of that step starts and ends in (but for rare step-ups).
    struct Reach {
        engine::Vec2 lo, hi;
    };
    static Reach reach(engine::Vec2 position, const RunnerBox& box, float dx);

    // The part of a step of `dx` (either sign) that the runner at `position`
    // can take against the colliders on `groundMask`. `near`, when it covers
    // the step's reach, is the area its casts look in (a runner's other casts
    // of the same step share it); else the step looks its reach up itself.
    static ForwardMove cut(const engine::PhysicsWorld& world, engine::Vec2 position, const RunnerBox& box, float dx,
                           std::uint32_t groundMask, float stepHeight = kStepHeight,
                           const engine::LineCastArea* near = nullptr);
};

}  // namespace Vestro::Game::Main
