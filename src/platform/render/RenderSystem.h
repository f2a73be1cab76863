#pragma once
// Draws the scene in SceneSystem::onRender: clears to the main camera's
// background colour (black without a camera), draws every drawable sprite
// and particle system that the main camera sees, in draw order (see
// RenderComponent.h), then the screen-space overlays by ascending order
// (equal orders in the order added), then presents.
//
// Overlays draw in output pixels through the Renderer's screen-space API.
// Orders in use: the UI toolkit kOverlayUi, the collider debug view
// kOverlayColliders, the debug overlay kOverlayDebug, the ads overlay kOverlayAds.
//
// The renderer is not owned and must outlive the system; with none, onRender
// does nothing (simulation-only runs).
//
// Sprites are made before they are first seen: on the first frame, what it
// shows; in a window, whenever many renderers have appeared since the last
// look (a stage was built), every drawable one in the scene, off screen too,
// with every frame of its animator, made on worker threads in the background.
#include <functional>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/core/Transform.h"
#include "platform/render/DebugShape.h"

namespace engine {

class Camera;
class RenderComponent;
class Renderer;
class Scene;

class RenderSystem : public SceneSystem {
public:
    static constexpr int kOverlayUi = 100;
    static constexpr int kOverlayColliders = 150;
    static constexpr int kOverlayDebug = 200;
    static constexpr int kOverlayAds = 300;

    using Overlay = std::function<void(Renderer&)>;
    using DebugShapeProvider = std::function<std::vector<DebugShape>()>;

    explicit RenderSystem(Renderer* renderer) : renderer_(renderer) {}

    Renderer* renderer() const { return renderer_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    // Off: frames are simulated but not drawn, while cameras and UI still
    // measure with the renderer's size (headless runs that take no screenshot).
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Adds a drawer called each frame after the world. Returns an id for removeOverlay.
    int addOverlay(int order, Overlay draw);
    void removeOverlay(int id);

    // The collider debug view: polylines in world units from `provider`,
    // drawn with the main camera at kOverlayColliders while shown.
    void setDebugShapeProvider(DebugShapeProvider provider) { debugShapes_ = std::move(provider); }
    void setDebugShapesShown(bool on) { showDebugShapes_ = on; }
    bool debugShapesShown() const { return showDebugShapes_; }
    void toggleDebugShapes() { showDebugShapes_ = !showDebugShapes_; }

    // The renderers the camera sees, in draw order (what onRender draws).
    static std::vector<RenderComponent*> drawList(const Scene& scene, const Camera& camera);
    // Draws the scene's world part with `camera` (no clear, no overlays, no present).
    static void drawWorld(Renderer& renderer, const Scene& scene, const Camera& camera);

    void onRender(Scene& scene) override;

    // Renderers drawn in the last frame (diagnostics, tests).
    std::size_t lastDrawCount() const { return lastDrawCount_; }

private:
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };
    void drawDebugShapes(Renderer& renderer, const Camera* camera);
    void prefetchScene(Renderer& renderer, const Scene& scene, const Affine2& toScreen);

    Renderer* renderer_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    DebugShapeProvider debugShapes_;
    bool showDebugShapes_ = false;
    bool drawing_ = true;
    std::size_t lastDrawCount_ = 0;
    std::size_t lastRendererCount_ = 0;  // in the scene at the last frame
};

}  // namespace engine
