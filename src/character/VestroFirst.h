#pragma once
// The playable runner. One per run, spawned from a character template (tag
// "Player") that also carries a SkillBase-derived skill, a Body (horizontal
// position and rotation frozen) and one collider; `render` is the visual
// tilted to the ground, `renderN`/`renderS` the normal and super looks.
//
// Lifecycle: the level spawns it, calls SetupSkill, places it; the set-up
// (full health, base speed and jump force, collider height, gravity scale)
// runs in onStarted, before the first physics step. Each physics step:
// ground check, run, tilt, then flight or one jump attempt per tap. Death
// disables the component (no more steps); contacts still arrive.
//
// Messages answered (one argument, sent by the skill to this object):
//   "SetActiveSkill" bool, "BuffForceJump" int, "BuffSpeedMovement" int,
//   "FlyActive" int, "ImmortalActive" bool.
// Also callable by name (controls, animation events): "OnTab", "Jump",
// "JumpFinish", "SuperMode", "Die", "TakeDame" int, "Recover" int,
// "SlowMoveSpeed" float, "ChangeSprite" bool, "ActiveSlide" bool, "SetupSkill" int.
//
// Units: speeds in world units per second, forces in newtons (the jump adds
// force × step / mass of upward speed), times in seconds of game time.
#include <cstdint>
#include <functional>
#include <optional>

#include "character/CoreCharacter.h"
#include "character/ForwardSweep.h"
#include "character/TapLatch.h"
#include "data/CharacterInfor.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/physics/LineCastArea.h"

class SkillBase;

namespace engine {
class Animator;
class Body;
class Collider;
class GameObject;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::Main {

class VestroFirst : public CoreCharacter {
    ENGINE_COMPONENT(VestroFirst)
public:
    static void describe(engine::ClassBuilder<VestroFirst>& c);

    // Authored on the template: Name, MoveSpeed, ForceJump, Health, IdSkill...
    Data::CharacterInfor info;
    int currHealth = 0;
    // A health-change hook kept for controls; the character never raises it.
    std::function<void(int)> UpdateHealthAction;
    bool isFlying = false;

    // --- CoreCharacter
    void OnTab() override;
    bool CheckGround() override;
    void Run() override;
    void Jump() override;
    void SlowMoveSpeed(float slowPercent = 0) override;
    void TakeDame(int damage) override;
    void Recover(int health) override;
    void Die() override;
    void JumpFinish() override;
    void SuperMode() override;

    // Links the SkillBase on this object to the record of info.IdSkill
    // (the argument is not used). Called by the level right after spawning.
    void SetupSkill(int idSkill = 0);
    void ActiveSlide(bool isActive);
    void ChangeSprite(bool isSuper);
    void ImmortalActive(bool isActive);
    // Immortality from an item for `time` seconds; each call shows its own
    // effect and runs its own timer (see DeActiveImortalMode).
    void ItemImmortalActive(bool isActive, float time);

    // --- Read-only views of the private state (HUD, debug summary, tests).
    int moveSpeed() const { return currMoveSpeed; }
    int jumpForce() const { return currentJumpForce; }
    bool grounded() const { return isGrounded; }
    bool sliding() const { return isSlideGround; }
    bool airJumpArmed() const { return isDoubleJump; }
    bool immortal() const { return isImmortal; }
    bool dead() const { return isDie; }
    float height() const { return heightChar; }
    int verticalFlySpeed() const { return flySpeed; }
    engine::GameObject* flatform() const { return currFlatform.get(); }
    engine::Animator* animator() const { return anim.get(); }
    SkillBase* skill() const { return mySkill.get(); }

protected:
    void onStarted() override;
    void onPhysicsStep() override;
    void onFrame() override;
    void onHidden() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerContinue(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;
    void onCollisionBegin(const engine::Collision& collision) override;
    void onCollisionEnd(const engine::Collision& collision) override;

private:
    // Looks up, once a step, the colliders the step's casts may meet (stepArea_).
    void lookAround();
    void SetMoveSpeed(int speed);
    void SetJumpForce(int force);
    int GetSpeedMovement() const;
    void BuffSpeedMovement(int plus);
    void BuffForceJump(int plus);
    void SetActiveSkill(bool isActive);
    void HandleGrounded();
    void RotateRender();
    void Fly();
    void FlyActive(int flySpeed);
    void DeActiveImortal(float timeDelay);
    engine::Routine DeActiveImortalMode(float timeDelay);

    // This frame's tap: the primary pointer (not taken by the UI) or Space/Up.
    int tapsThisFrame() const;
    // A new instance of `fx` on this character, with no rotation; nullptr when
    // it cannot be built or carries no EffectSkill (logged).
    engine::GameObject* spawnEffect(const engine::TemplateRef& fx, const char* field);

    engine::Handle<SkillBase> mySkill;
    int currMoveSpeed = 0;
    int currentJumpForce = 0;
    bool isGrounded = false;
    bool isSlideGround = false;
    float heightChar = 0.0f;
    engine::Handle<engine::GameObject> currFlatform;
    bool isDoubleJump = false;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Collider> coll;
    engine::Handle<engine::Body> rigid;
    engine::Handle<engine::GameObject> render;
    engine::Handle<engine::Animator> animN;
    engine::Handle<engine::Animator> animS;
    engine::Handle<engine::GameObject> renderN;
    engine::Handle<engine::GameObject> renderS;
    engine::TemplateRef fxSuperVestro;
    engine::TemplateRef fxImmortal;
    float originGravityScale = 0.0f;
    bool isImmortal = false;
    int flySpeed = 0;
    bool isDie = false;

    // Bit of the layer "Flatform", looked up once it exists.
    std::uint32_t groundMask();

    TapLatch taps_;
    RunnerBox box_;  // the collider around the position, for the forward sweep
    // During a physics step: the colliders around the runner, looked up once
    // for the ground check and the forward step.
    std::optional<engine::LineCastArea> stepArea_;
    // The jump assists' clock: physics-step seconds since the start.
    double stepClock_ = 0.0;
    double lastGroundedAt_ = -1.0;
    double bufferedUntil_ = -1.0;  // a buffered tap jumps on a landing until then
    bool jumpedSinceGround_ = false;
    std::uint32_t groundMask_ = 0;
    bool reportedNoGroundLayer_ = false;
};

}  // namespace Vestro::Game::Main
