#pragma once
// The engine's scene systems, added in the one order they must run in. The
// app, the game's test fixture and the benchmarks all build their scenes
// with this, so the order is written once.
//
// Order (systems run in the order added):
//   TemplateLibrary, AnimatorControllerLibrary, Services
//                               what components reach at creation
//   UiSystem                    routes presses before the physics steps, so a
//                               press a button takes never reaches the runner
//   PhysicsWorld
//   TweenSystem
//   RenderSystem                last: draws what the frame left
// The UI is not attached to the render system here: a caller that draws the
// UI calls ui->attachTo(*render).
#include "platform/assets/ContentFolder.h"

namespace engine {

class AdsSdk;
class AnimatorControllerLibrary;
class AudioPlayer;
class Input;
class PhysicsWorld;
class PrefsStore;
class Renderer;
class RenderSystem;
class Scene;
class Services;
class TemplateLibrary;
class TweenSystem;
class UiSystem;

// The platform services the systems are given; borrowed, they must outlive the scene.
struct EnginePlatform {
    PrefsStore& prefs;
    AudioPlayer& audio;
    AdsSdk& ads;
    Input& input;
};

// The systems added, owned by the scene.
struct EngineSystems {
    TemplateLibrary* templates = nullptr;
    AnimatorControllerLibrary* animators = nullptr;
    Services* services = nullptr;
    UiSystem* ui = nullptr;
    PhysicsWorld* physics = nullptr;
    TweenSystem* tweens = nullptr;
    RenderSystem* render = nullptr;
};

// Adds every engine system to `scene`, which must have none yet. `renderer`
// may be null: the render system then keeps draw order and visibility
// without drawing.
EngineSystems addEngineSystems(Scene& scene, ContentFolder content, const EnginePlatform& platform, Renderer* renderer);

}  // namespace engine
