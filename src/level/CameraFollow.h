#pragma once
// Keeps the camera on the runner. Sits on the camera's own object and moves
// that object's transform once per physics step, each axis eased towards the
// runner's position plus `lead` by a critically damped spring (no overshoot,
// no speed limit), then clamped into [minCameraPos, maxCameraPos] when
// `bounds` is on.
//
// Height, for a runner (a VestroFirst): while it is off the ground the camera
// aims at the height it last stood at, so the ground it will land on stays in
// view through a jump and an air jump; it follows up only what rises more
// than `snapUp` over that height, and a fall below it at once: the camera is
// then never above its aim.
//
// The four edge objects are children of the camera that enemies detect by
// tag ("MainCamera" starts an enemy, "DestroyEnemy" removes it). OffCollision
// switches them off while the camera glides to a freshly placed runner; the
// first step at which the camera is less than 0.2 units right of where it is
// heading (the runner plus `lead`), or anywhere left of it, switches them
// back on.
//
// Service: `instance` is the last one created; it reads none once that
// object is gone. The engine has no z axis, so the clamps are (x, y).
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace Vestro::Game::Controller {

class CameraFollow : public engine::Component {
    ENGINE_COMPONENT(CameraFollow)
public:
    static engine::Handle<CameraFollow> instance;

    float smoothTimeY = 0.0f;  // seconds
    float smoothTimeX = 0.0f;  // seconds
    bool bounds = false;
    engine::Vec2 minCameraPos;  // world units
    engine::Vec2 maxCameraPos;
    engine::Handle<engine::GameObject> collision;
    engine::Handle<engine::GameObject> collider;
    engine::Handle<engine::GameObject> destroyEnemyOutCamera;
    engine::Handle<engine::GameObject> destroyEnemyColliderOutCamera;
    // The runner to follow; none leaves the camera where it is.
    engine::Handle<engine::GameObject> player;
    // Where the camera aims relative to the runner, world units. The runner
    // always runs right, so x looks ahead: 4 units, less the spring's lag at
    // run speed (smoothTimeX x speed: 0.6 at 0.1 s and 6 units/s), puts the
    // runner 5.5 units from the left of a 17.8-unit view, with 12.3 units
    // (2 s of running) ahead. y = 1 keeps a little more sky than pit in view.
    engine::Vec2 lead{4.0f, 1.0f};
    // A jump (about 2.3 units) and an air jump (about 4) stay inside it.
    float snapUp = 2.5f;  // world units

    // Puts the camera at once where it aims for a runner at `runnerPosition`
    // (plus `lead`, inside the bounds), with the spring at rest: a run starts
    // framed on its runner instead of sweeping in from wherever the camera was.
    void FrameOn(engine::Vec2 runnerPosition);

    // Switches off collision, destroyEnemyOutCamera, collider and
    // destroyEnemyColliderOutCamera, in that order. Missing ones are skipped.
    void OffCollision();

    // The spring's current speed per axis, world units per second.
    engine::Vec2 currentVelocity() const { return velocity; }

    // One step of the critically damped spring from `current` towards
    // `target`: returns the new value and updates `speed` (units per second).
    // It never passes the target. A smoothing time below 1e-4 s counts as
    // 1e-4 s; a step of 0 s or less changes nothing.
    static float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime);

    static void describe(engine::ClassBuilder<CameraFollow>& c);

    void onCreated() override;
    void onPhysicsStep() override;

private:
    void switchEdges(bool on);

    // The height the camera aims at for the runner now.
    float aimHeight(const engine::GameObject& runner, bool& falling);

    engine::Vec2 velocity;
    bool haveGround_ = false;
    float groundY_ = 0.0f;  // the runner's height when it last stood on ground
};

}  // namespace Vestro::Game::Controller
