/*
 * Scrolls a layer and keeps its looping tiles in a list ordered left to right. The start collects
 * and sorts the tiles; each frame then moves the layer first and tests the front tile against the
 * camera afterwards. Recycling relies on that order, since it looks only at the two ends of the
 * list.
 */
#include "level/ScrollingBackground.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponent.h"

void ScrollingBackground::describe(engine::ClassBuilder<ScrollingBackground>& c) {
    c.field("camera", &ScrollingBackground::camera)
        .field("speed", &ScrollingBackground::speed)
        .field("direction", &ScrollingBackground::direction)
        .field("isLinkedToCamera", &ScrollingBackground::isLinkedToCamera)
        .field("isLooping", &ScrollingBackground::isLooping)
        .field("isScrolling", &ScrollingBackground::isScrolling);
}

std::vector<engine::GameObject*> ScrollingBackground::tiles() const {
    std::vector<engine::GameObject*> out;
    for (const auto& t : backgroundPart)
        if (engine::GameObject* g = t.get()) out.push_back(g);
    return out;
}

// Without looping at the start no tiles are collected, so switching isLooping on later leaves
// recycle with an empty strip.
void ScrollingBackground::onStarted() {
    if (!isLooping) return;
    std::vector<engine::GameObject*> found;
    engine::Transform& layer = transform();
    for (std::size_t i = 0; i < layer.childCount(); ++i) {
        engine::GameObject& child = layer.child(i).gameObject();
        if (child.getComponent<engine::RenderComponent>()) found.push_back(&child);
    }
    std::stable_sort(found.begin(), found.end(), [](engine::GameObject* a, engine::GameObject* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    backgroundPart.assign(found.begin(), found.end());
}

// The camera set in the scene wins over the main one. The error is logged once per layer, not on
// every frame without a camera.
engine::Camera* ScrollingBackground::viewCamera() {
    if (engine::Camera* c = camera.get()) return c;
    if (engine::Camera* c = engine::Camera::main(scene())) return c;
    if (!warnedNoCamera_)
        engine::Log::error("ScrollingBackground on '", gameObject().name(), "': no camera; its tiles are not recycled");
    warnedNoCamera_ = true;
    return nullptr;
}

void ScrollingBackground::onFrame() {
    if (!isScrolling) return;
    const float dt = scene().time().deltaTime();
    // With speed 10, direction -1 and a dt of 0.02, the step is -0.2 units along x.
    const engine::Vec2 step{speed.x * direction.x * dt, speed.y * direction.y * dt};
    engine::Transform& layer = transform();
    layer.translate(layer.transformDirection(step));

    // Looked up only when needed, so a layer that merely scrolls never logs a missing camera.
    engine::Camera* cam = isLinkedToCamera || isLooping ? viewCamera() : nullptr;
    if (isLinkedToCamera && cam) {
        engine::Transform& ct = cam->transform();
        ct.translate(ct.transformDirection(step));
    }
    if (!isLooping || !cam) return;
    recycle(*cam);
}

void ScrollingBackground::recycle(engine::Camera& cam) {
    // A tile destroyed since the start simply leaves the strip.
    std::erase_if(backgroundPart, [](const engine::Handle<engine::GameObject>& t) { return !t; });
    // Destroyed tiles are gone by now, so front and back exist and their handles can be
    // dereferenced below.
    if (backgroundPart.empty()) return;

    engine::GameObject* first = backgroundPart.front().get();
    engine::GameObject* last = backgroundPart.back().get();
    auto* firstRenderer = first->getComponent<engine::RenderComponent>();
    auto* lastRenderer = last->getComponent<engine::RenderComponent>();
    if (!firstRenderer || !lastRenderer) return;

    const engine::Vec2 at = first->transform().position();
    // Out of this layer's camera's view by geometry, not only "seen by no
    // camera": while a menu covers the world the camera draws nothing, and
    // every tile would count as unseen and be sent off right of the view.
    if (at.x >= cam.transform().position().x || firstRenderer->bounds().overlaps(cam.viewBounds()) ||
        firstRenderer->isVisible())
        return;

    // The width comes from the last tile because the moved one must start where that one ends:
    // with tiles at 0, 20 and 40, each 20 wide, the first goes to 60.
    const engine::Bounds lastBounds = lastRenderer->bounds();
    const float width = lastBounds.max.x - lastBounds.min.x;
    first->transform().setPosition({last->transform().position().x + width, at.y});
    // Puts the moved tile at the back, keeping the list in left-to-right order for the next frame.
    std::rotate(backgroundPart.begin(), backgroundPart.begin() + 1, backgroundPart.end());
}

ENGINE_REGISTER_COMPONENT(ScrollingBackground, engine::Component);
