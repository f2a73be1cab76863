#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponent.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
// This many new renderers at once is a stage or a screen being built, not a coin popping up.
constexpr std::size_t kRenderersForPrefetch = 16;
}  // namespace

int RenderSystem::addOverlay(int order, Overlay draw) {
    int id = nextOverlayId_++;
    // Insert after every entry of the same or lower order: equal orders keep the order they were added in.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, OverlayEntry{id, order, std::move(draw)});
    return id;
}

void RenderSystem::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

std::vector<RenderComponent*> RenderSystem::drawList(const Scene& scene, const Camera& camera) {
    Bounds view = camera.viewBounds();
    std::vector<RenderComponent*> list;
    // findComponents walks the hierarchy depth first, which is the last sort key.
    for (RenderComponent* r : scene.findComponents<RenderComponent>())
        if (r->drawable() && r->bounds().overlaps(view)) list.push_back(r);
    std::stable_sort(list.begin(), list.end(), [](const RenderComponent* a, const RenderComponent* b) {
        int la = SortingLayers::order(a->sortingLayer()), lb = SortingLayers::order(b->sortingLayer());
        if (la != lb) return la < lb;
        return a->orderInLayer() < b->orderInLayer();
    });
    return list;
}

void RenderSystem::drawWorld(Renderer& renderer, const Scene& scene, const Camera& camera) {
    Affine2 toScreen = camera.worldToScreen();
    for (RenderComponent* r : drawList(scene, camera)) r->draw(renderer, toScreen);
}

void RenderSystem::drawDebugShapes(Renderer& renderer, const Camera* camera) {
    if (!showDebugShapes_ || !debugShapes_ || !camera) return;
    Affine2 toScreen = camera->worldToScreen();
    std::vector<Vec2> screen;
    for (const DebugShape& s : debugShapes_()) {
        screen.clear();
        for (Vec2 p : s.points) screen.push_back(toScreen.apply(p));
        if (screen.size() == 1) {
            // A point: a small cross, so it can be seen at all.
            Vec2 p = screen[0];
            renderer.drawLine(p - Vec2{3, 0}, p + Vec2{3, 0}, s.color);
            renderer.drawLine(p - Vec2{0, 3}, p + Vec2{0, 3}, s.color);
            continue;
        }
        renderer.drawPolyline(screen, s.color, s.closed);
    }
}

void RenderSystem::prefetchScene(Renderer& renderer, const Scene& scene, const Affine2& toScreen) {
    renderer.beginPrefetch();
    for (RenderComponent* c : scene.findComponents<RenderComponent>())
        if (c->drawable()) c->draw(renderer, toScreen);
    // The frames an animator will show are drawn where its sprite is now.
    for (Animator* a : scene.findComponents<Animator>()) {
        auto* sprite = a->gameObject().getComponent<SpriteRenderer>();
        if (!a->controller() || !sprite || !sprite->drawable()) continue;
        const AssetPath shown = sprite->sprite();
        for (const auto& state : a->controller()->states())
            for (const std::string& frame : state.frames) {
                sprite->setSprite(AssetPath{frame});
                sprite->draw(renderer, toScreen);
            }
        sprite->setSprite(shown);
    }
    renderer.endPrefetch();
}

void RenderSystem::onRender(Scene& scene) {
    if (!renderer_ || !drawing_) return;
    Renderer& r = *renderer_;
    Camera* camera = Camera::main(scene);
    r.beginFrame(camera ? camera->backgroundColor() : Color::black());
    lastDrawCount_ = 0;
    if (camera) {
        Affine2 toScreen = camera->worldToScreen();
        auto list = drawList(scene, *camera);
        const std::size_t renderers = scene.findComponents<RenderComponent>().size();
        if (r.textures().background() && renderers >= lastRendererCount_ + kRenderersForPrefetch)
            prefetchScene(r, scene, toScreen);
        lastRendererCount_ = renderers;
        if (r.frameCount() == 0) {
            // Start-up waits on rasterising the first picture's large SVGs: make them side by side.
            r.beginPrefetch();
            for (RenderComponent* c : list) c->draw(r, toScreen);
            r.endPrefetch();
        }
        for (RenderComponent* c : list) c->draw(r, toScreen);
        lastDrawCount_ = list.size();
    }
    // A copy, so that an overlay may add or remove overlays while drawing.
    auto overlays = overlays_;
    bool shapesDrawn = false;
    for (const OverlayEntry& o : overlays) {
        if (!shapesDrawn && o.order > kOverlayColliders) {
            drawDebugShapes(r, camera);
            shapesDrawn = true;
        }
        r.resetClip();  // an overlay that forgot a popClip must not clip the next one
        o.draw(r);
    }
    if (!shapesDrawn) drawDebugShapes(r, camera);
    r.present();
}

}  // namespace engine
