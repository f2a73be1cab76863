#pragma once
// An orthographic camera. It looks at the world from its object's world
// position (its rotation and scale are ignored). The view is
// 2 * orthographicSize world units high; its width follows the screen's
// aspect ratio, so nothing stretches on a wide or tall screen.
//
// Three spaces:
//   world     units, y up
//   viewport  0..1 over the view, (0,0) bottom left, (1,1) top right (y up)
//   screen    output pixels, (0,0) top left, y down (the drawing API's space)
// The screen size is the scene's Renderer output when a RenderSystem with a
// renderer is present, else the size set by setPixelSize, else 1280x720.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"

namespace engine {

template <class T>
class ClassBuilder;
class RenderSystem;

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    static constexpr Vec2 kDefaultPixelSize{1280.0f, 720.0f};
    static constexpr float kMinOrthographicSize = 1e-3f;

    static void describe(ClassBuilder<Camera>& c);

    // Half the view height in world units; values below kMinOrthographicSize are raised to it.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color c) { backgroundColor_ = c; }
    // Marks this camera as the main one (besides the tag "MainCamera").
    bool isMain() const { return main_; }
    void setMain(bool on) { main_ = on; }

    // Screen size in pixels used for the conversions (see above).
    Vec2 pixelSize() const;
    // Fixes the screen size (tests, offscreen use); {0, 0} goes back to following the renderer.
    void setPixelSize(Vec2 pixels) { pixelSizeOverride_ = pixels; }
    float aspect() const;         // width / height of the screen
    float pixelsPerUnit() const;  // screen pixels per world unit
    Vec2 viewSize() const;        // world units: (2 * size * aspect, 2 * size)
    Bounds viewBounds() const;    // the world rectangle the camera sees

    Vec2 worldToViewportPoint(Vec2 world) const;
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 viewportToScreenPoint(Vec2 viewport) const;
    Vec2 screenToViewportPoint(Vec2 screen) const;
    // The world-to-screen map as an affine transform (a uniform scale, y flipped).
    Affine2 worldToScreen() const;

    // The main camera of the scene: the first active, enabled camera (in
    // hierarchy order) on an object tagged "MainCamera"; else the first one
    // flagged main; else the first active, enabled camera; else nullptr.
    static Camera* main(const Scene& scene);
    // Every active, enabled camera, in hierarchy order.
    static std::vector<Camera*> all(const Scene& scene);

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    bool main_ = false;
    Vec2 pixelSizeOverride_{};
    // Found once: a scene's systems stay until the scene goes, and sizes are
    // asked many times a frame (every visibility question).
    mutable RenderSystem* renderSystem_ = nullptr;
};

}  // namespace engine
