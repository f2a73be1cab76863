#pragma once
// A trap of the level (tag "Trap"), one of four kinds (TrapType.h), with a
// collider on its own object.
//
// At creation: the bobbing bounds, MoveHeight above and below where it
// stands (world up), and the collider made a trigger (solid for Active).
// Each frame while isActive, by the frame's game time (still at time scale 0):
//   UpDown, Active  move MoveSpeed units a second along the trap's own up axis
//                   (down once past the top bound, up once past the bottom:
//                   the bounds are tested on the world y, strictly, so it
//                   overshoots by up to one frame's move; a trap turned a
//                   quarter turn slides sideways and never turns back)
//   Rotate          turns rotateSpeed degrees a second, clockwise on screen
//   Static          stays
// Touching: an object tagged "Player" entering a damaging trap gets
// TakeDame(damage) through its CoreCharacter (which may ignore it, e.g. while
// immortal), the trap-destroy sound plays and the trap is destroyed at the end
// of the frame; it hurts once, whatever else touched it that frame. An Active
// block hurts nobody: a solid collision with the runner sets isActive for
// good, and it bobs from then on.
//
// `animatorTrap`, when set, gets the bool "isActive" (the block's resting and
// moving looks). A trap whose object has no collider warns once and stays inert.
#include <string>
#include <vector>

#include "hazards/TrapType.h"
#include "level/AuthoredCheck.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Animator;
}

namespace Vestro::Game::Manager {

class TrapCore : public engine::Component, public AuthoredCheck {
    ENGINE_COMPONENT(TrapCore)
public:
    TrapType Kind = TrapType::Static;
    int damage = 1;
    float rotateSpeed = 100.0f;  // degrees per second of game time
    float MoveHeight = 2.0f;     // half the bobbing range, world units
    float MoveSpeed = 1.0f;      // world units per second of game time
    engine::Vec2 topPos;         // set at creation
    engine::Vec2 bottomPos;
    bool isUp = true;
    bool isActive = true;  // an Active block's template sets it false so it waits for the runner
    engine::Handle<engine::Animator> animatorTrap;  // optional: the look that follows isActive

    static void describe(engine::ClassBuilder<TrapCore>& c);
    void checkAuthored(Problems& problems) const override;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerBegin(engine::Collider& coll) override;
    void onCollisionBegin(const engine::Collision& collision) override;

private:
    void showActive();
    bool inert_ = false;
    bool sprung_ = false;
};

}  // namespace Vestro::Game::Manager
