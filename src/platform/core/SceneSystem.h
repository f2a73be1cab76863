#pragma once
// An engine module that takes part in the frame (input, physics, tweens,
// rendering). Systems are owned by the Scene and called in the order they
// were added, at the points of the frame named below.
namespace engine {

class Scene;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Start of the frame, before anything else: read input.
    virtual void onFrameBegin(Scene&) {}
    // After the components' physics-step hooks of each fixed step: step the
    // world and deliver contacts. `step` is the fixed step length in seconds.
    virtual void onPhysicsStep(Scene&, float /*step*/) {}
    // After routines and delayed calls: advance tweens by the frame's game time.
    virtual void onAnimate(Scene&, float /*gameDelta*/) {}
    // After the after-frame hooks: draw.
    virtual void onRender(Scene&) {}
    // End of the frame, after destruction and start-up of new components.
    virtual void onFrameEnd(Scene&) {}
};

}  // namespace engine
