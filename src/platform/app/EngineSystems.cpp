/*
 * Builds the engine's systems one after another, hands each to the scene, and returns plain
 * pointers to them so that callers can reach a system without looking it up.
 */
#include "platform/app/EngineSystems.h"

#include <memory>

#include "platform/app/Services.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/AnimatorControllerLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace engine {

EngineSystems addEngineSystems(Scene& scene, ContentFolder content, const EnginePlatform& platform,
                               Renderer* renderer) {
    EngineSystems s;
    s.templates = &scene.addSystem(std::make_unique<TemplateLibrary>(content));
    // The content folder is needed twice, so only this second use may move from it.
    s.animators = &scene.addSystem(std::make_unique<AnimatorControllerLibrary>(std::move(content)));
    // Services is given the template library by reference, so that system must already have been
    // added.
    s.services = &scene.addSystem(
        std::make_unique<Services>(platform.prefs, platform.audio, platform.ads, platform.input, *s.templates));
    s.ui = &scene.addSystem(std::make_unique<UiSystem>(platform.input, &scene));
    s.physics = &scene.addSystem(std::make_unique<PhysicsWorld>());
    s.tweens = &scene.addSystem(std::make_unique<TweenSystem>());
    s.render = &scene.addSystem(std::make_unique<RenderSystem>(renderer));
    return s;
}

}  // namespace engine
