/*
 * Scales a window point to the main camera's output pixels, then has the camera convert it to a
 * world point.
 */
#include "character/PointerToWorld.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace Vestro::Game::Main {

std::optional<engine::Vec2> PointerToWorld::of(const engine::Scene& scene, engine::Vec2 windowPoint) {
    engine::Camera* cam = engine::Camera::main(scene);
    if (!cam) return std::nullopt;
    engine::Vec2 p = windowPoint;
    if (auto* rs = scene.system<engine::RenderSystem>(); rs && rs->renderer()) {
        engine::Vec2 win = rs->renderer()->windowSize();
        engine::Vec2 out = cam->pixelSize();
        // In a window 800 wide with 1600 output pixels, x = 400 becomes 800. A zero-sized window
        // skips this, avoiding a division by zero.
        if (win.x > 0 && win.y > 0) p = {p.x * out.x / win.x, p.y * out.y / win.y};
    }
    return cam->screenToWorldPoint(p);
}

}  // namespace Vestro::Game::Main
