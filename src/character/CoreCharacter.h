#pragma once
// The abstract base through which traps, enemies, enemy projectiles and fall
// zones reach the runner. Find it on the object you touched:
//   if (auto* c = other.gameObject().getComponent<Vestro::Game::Main::CoreCharacter>()) c->TakeDame(1);
// Every operation does nothing here (CheckGround answers false); the playable
// character, VestroFirst, overrides all ten. Main thread only; safe to call
// from contact hooks (they run after the physics step, not inside it).
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Main {

class CoreCharacter : public engine::Component {
    ENGINE_COMPONENT(CoreCharacter)
public:
    // The player's tap: a jump attempt.
    virtual void OnTab() {}
    // True when standing on a "Ground" or "GroundSlide" surface of the layer "Flatform".
    virtual bool CheckGround() { return false; }
    // One physics step of running to the right.
    virtual void Run() {}
    // Ground jump, or the one air jump a ground jump arms.
    virtual void Jump() {}
    // Run speed = base speed less base × slowPercent (truncated); 0 restores the base.
    virtual void SlowMoveSpeed(float slowPercent = 0) { (void)slowPercent; }
    // A hit: costs one health whatever `damage` says; ignored while immortal
    // or when no run is in progress.
    virtual void TakeDame(int damage) { (void)damage; }
    // Healing by `health` points, no upper cap.
    virtual void Recover(int health) { (void)health; }
    virtual void Die() {}
    // Landing sound and the animator trigger "isFinish".
    virtual void JumpFinish() {}
    // Plays the super sound and activates the character's skill.
    virtual void SuperMode() {}
};

}  // namespace Vestro::Game::Main
