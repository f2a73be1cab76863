#pragma once
// The base of every enemy: a component on an object (tag "Monster") that also
// carries a Body, a collider, and an animated renderer, usually on a child.
//
// Life of an enemy:
//   start      (onStarted; a subclass with a start step of its own replaces
//              it entirely and must have `rigibody2D` authored) the Body of
//              its own object becomes rigibody2D, SetCollider() (here: the
//              collider made solid), originPos = where it stands
//   each frame the runner is looked up by the tag "Player" while none is
//              held; DoAction() runs while `renderer` is visible to a camera
//              and the run is playing. Off screen it does nothing, so a mover
//              keeps the velocity it last set.
//   camera     the camera's view edge (tag "MainCamera") first touching it
//              calls ExtendHitCamera() and sets isHitCamera, once
//   touch      a solid collision with the runner: TakeDame(damage) on its
//              CoreCharacter, isDied, and the death routine; the flyers meet
//              the runner through their trigger instead (meetsRunnerByTrigger)
//   death      collider2D disabled, animator bool "Die", 1 s of game time
//              (held while paused), the enemy-death sound, destroyed
//   removal    touching an object tagged "DestroyEnemy" destroys it at once
//
// The game has no exceptions: a reference an action needs that the template
// left empty (see missingForAction) removes the enemy in the frame that
// needs it, with a warning naming the object and the field. checkAuthored
// lists the same problems for vestro-check.
//
// Subclasses override DoAction, and SetCollider / ExtendHitCamera /
// CatchPlayer / the contact hooks as their kind needs (call the base hook
// first). Log lines "Va Cham voi Player" and "Hit Camera" are debug lines.
#include <string>
#include <vector>

#include "level/AuthoredCheck.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class Body;
class Collider;
class GameObject;
class RenderComponent;
}  // namespace engine

namespace Vestro::Game::Enemy {

class Enemy : public engine::Component, public AuthoredCheck {
    ENGINE_COMPONENT(Enemy)
public:
    engine::Handle<engine::Body> rigibody2D;
    engine::Handle<engine::Collider> collider2D;
    engine::Handle<engine::Animator> animatorEnemy;
    engine::Handle<engine::RenderComponent> renderer;
    int damage = 0;

    static void describe(engine::ClassBuilder<Enemy>& c);
    void checkAuthored(Problems& problems) const override;

    virtual void SetCollider();
    virtual void DoAction() {}
    virtual void ExtendHitCamera() {}
    virtual void CatchPlayer(bool catched) { catchedPlayer = catched; }

    // Read-only views for the HUD-less world: tests, the debug summary.
    bool hitCamera() const { return isHitCamera; }
    bool died() const { return isDied; }
    bool dying() const { return dying_; }
    engine::Vec2 origin() const { return originPos; }

    void onCollisionBegin(const engine::Collision& collision) override;
    void onTriggerBegin(engine::Collider& other) override;

protected:
    void onStarted() override;
    void onFrame() final;

    // The field DoAction needs that is empty, or nullptr; the base needs none.
    virtual const char* missingForAction() const { return nullptr; }
    // Whether this class replaces the base start step (and so needs
    // rigibody2D authored instead of a Body found on its object).
    virtual bool ownStartStep() const { return false; }
    // The flyers meet the runner through their trigger (the runner hurt and
    // the enemy dying, without isDied); the others by a solid collision.
    virtual bool meetsRunnerByTrigger() const { return false; }
    // Starts the death routine, once.
    void startDying();
    // Sets an animator bool when there is an animator.
    void animate(const char* name, bool value);

    engine::Handle<engine::GameObject> player;
    engine::Vec2 originPos;
    bool catchedPlayer = false;
    bool isDied = false;
    bool isHitCamera = false;

private:
    void FlyerTouch(engine::Collider& other);
    engine::Routine dieTime();
    void removeForMissing(const char* field);
    bool dying_ = false;
};

}  // namespace Vestro::Game::Enemy
