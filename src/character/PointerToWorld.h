#pragma once
// Where the primary pointer points in the world, through the scene's main
// (orthographic) camera. Input reports window points and the camera works
// in output pixels; on a high-DPI window the two differ.
#include <optional>

#include "platform/core/Math.h"

namespace engine {
class Scene;
}

namespace Vestro::Game::Main {

class PointerToWorld {
public:
    // The world point under `windowPoint`; nothing when the scene has no camera.
    static std::optional<engine::Vec2> of(const engine::Scene& scene, engine::Vec2 windowPoint);
};

}  // namespace Vestro::Game::Main
