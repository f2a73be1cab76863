/*
 * Eases the camera towards the runner in each physics step. aimHeight turns the runner's state
 * into a height to aim at, SmoothDamp moves each axis towards the aim while velocity carries the
 * spring's speed between steps, and the bounds are applied last. FrameOn skips the easing and
 * resets that state for a new run. OffCollision hides the edge objects until onPhysicsStep finds
 * the camera close enough to bring them back.
 */
#include "level/CameraFollow.h"

#include <algorithm>

#include "character/VestroFirst.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Controller {

engine::Handle<CameraFollow> CameraFollow::instance;

namespace {
// Keeps omega finite when a smoothing time is 0, the fields' default, so the camera then
// practically sits on its aim.
constexpr float kMinSmoothTime = 1e-4f;
// How far right of its aim the camera may still be when the edges return.
constexpr float kEdgesBackWithin = 0.2f;
}  // namespace

void CameraFollow::describe(engine::ClassBuilder<CameraFollow>& c) {
    c.field("smoothTimeY", &CameraFollow::smoothTimeY)
        .field("smoothTimeX", &CameraFollow::smoothTimeX)
        .field("bounds", &CameraFollow::bounds)
        .field("minCameraPos", &CameraFollow::minCameraPos)
        .field("maxCameraPos", &CameraFollow::maxCameraPos)
        .field("collision", &CameraFollow::collision)
        .field("collider", &CameraFollow::collider)
        .field("destroyEnemyOutCamera", &CameraFollow::destroyEnemyOutCamera)
        .field("destroyEnemyColliderOutCamera", &CameraFollow::destroyEnemyColliderOutCamera)
        .field("player", &CameraFollow::player)
        .field("lead", &CameraFollow::lead)
        .field("snapUp", &CameraFollow::snapUp);
    c.method("OffCollision", &CameraFollow::OffCollision);
}

float CameraFollow::SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Written as a negated comparison so that a NaN step also returns here, with speed untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    // The closed form of a critically damped spring, with the usual rational
    // approximation of exp(-omega * dt), which keeps it stable at any step.
    const float omega = 2.0f / smoothTime;
    // With a smoothing time of 0.1 s and a 0.02 s step, omega is 20, x is 0.4 and decay about
    // 0.67; from rest at 0 towards 1 the result is about 0.06 with a speed of about 5.4.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // The approximation can step past a target it was about to reach.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // The speed goes too, or the next step would carry the value past the target again.
        speed = 0.0f;
    }
    return output;
}

void CameraFollow::onCreated() {
    instance = this;
    // Reversed limits would make the clamp meaningless; the lower one wins.
    if (bounds && (minCameraPos.x > maxCameraPos.x || minCameraPos.y > maxCameraPos.y))
        engine::Log::error("CameraFollow on '", gameObject().name(),
                           "': minCameraPos is above maxCameraPos; the camera is held at minCameraPos on that axis");
}

void CameraFollow::onPhysicsStep() {
    engine::GameObject* runner = player.get();
    if (!runner) return;

    const float dt = scene().time().fixedDeltaTime();
    engine::Transform& cam = transform();
    bool falling = false;
    const engine::Vec2 target = engine::Vec2{runner->transform().position().x, aimHeight(*runner, falling)} + lead;
    engine::Vec2 pos = cam.position();
    pos.x = SmoothDamp(pos.x, target.x, velocity.x, smoothTimeX, dt);
    pos.y = SmoothDamp(pos.y, target.y, velocity.y, smoothTimeY, dt);
    // While falling the camera may not lag above its aim, so it drops there at once; the bounds
    // below still have the last word.
    if (falling && pos.y > target.y) {
        pos.y = target.y;
        velocity.y = 0.0f;
    }
    if (bounds) {
        // The inner max keeps the upper limit from lying under the lower one, which std::clamp
        // does not allow.
        pos.x = std::clamp(pos.x, minCameraPos.x, std::max(minCameraPos.x, maxCameraPos.x));
        pos.y = std::clamp(pos.y, minCameraPos.y, std::max(minCameraPos.y, maxCameraPos.y));
    }
    cam.setPosition(pos);

    engine::GameObject* first = collision.get();
    // collision's state stands for all four edges, as switchEdges sets them together. The clamped
    // position is compared with the unclamped aim.
    if (pos.x - target.x < kEdgesBackWithin && first && !first->activeSelf()) switchEdges(true);
}

// Flying and sliding count as standing, so the camera follows those heights directly. falling is
// only ever set to true here; the caller must start it at false.
float CameraFollow::aimHeight(const engine::GameObject& runner, bool& falling) {
    const float y = runner.transform().position().y;
    const auto* vestro = runner.getComponent<Main::VestroFirst>();
    if (!vestro || vestro->grounded() || vestro->isFlying || vestro->sliding()) {
        groundY_ = y;
        haveGround_ = true;
        return y;
    }
    // Until a ground height is known the runner's own height is the aim.
    if (!haveGround_) return y;
    // A hair under the ground stood on is still that ground (a slope's tilt).
    constexpr float kFallBelow = 0.1f;
    if (y < groundY_ - kFallBelow) {
        falling = true;
        return y;
    }
    // With ground at 0 and snapUp 2.5, a runner at 2 keeps the aim at 0 and one at 3 moves it to
    // 0.5, so the aim does not jump when the limit is crossed.
    return y > groundY_ + snapUp ? y - snapUp : groundY_;
}

void CameraFollow::FrameOn(engine::Vec2 runnerPosition) {
    // The given height counts as ground, so a runner placed in the air does not pull the camera up
    // or down from the previous run's ground.
    groundY_ = runnerPosition.y;
    haveGround_ = true;
    engine::Vec2 pos = runnerPosition + lead;
    if (bounds) {
        pos.x = std::clamp(pos.x, minCameraPos.x, std::max(minCameraPos.x, maxCameraPos.x));
        pos.y = std::clamp(pos.y, minCameraPos.y, std::max(minCameraPos.y, maxCameraPos.y));
    }
    velocity = {0.0f, 0.0f};
    transform().setPosition(pos);
}

void CameraFollow::OffCollision() { switchEdges(false); }

void CameraFollow::switchEdges(bool on) {
    for (auto* edge : {&collision, &destroyEnemyOutCamera, &collider, &destroyEnemyColliderOutCamera})
        if (engine::GameObject* g = edge->get()) g->setActive(on);
}

ENGINE_REGISTER_COMPONENT(CameraFollow, engine::Component);

}  // namespace Vestro::Game::Controller
