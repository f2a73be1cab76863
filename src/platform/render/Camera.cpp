/*
 * Converts between world, viewport and screen coordinates and picks a scene's main camera. Every
 * conversion rests on two inputs read afresh on each call, the screen size from pixelSize() and
 * the object's world position, so results follow a resized window or a moved camera at once. World
 * and screen points convert by way of viewport space, while worldToScreen() folds the same mapping
 * into one transform.
 */
#include "platform/render/Camera.h"

#include "platform/assets/Fields.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera, Component);

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("orthographicSize", &Camera::orthographicSize_)
        .field("backgroundColor", &Camera::backgroundColor_)
        .field("main", &Camera::main_);
}

void Camera::setOrthographicSize(float halfHeight) {
    // Written so that NaN, which compares false, also becomes the minimum.
    orthographicSize_ = halfHeight > kMinOrthographicSize ? halfHeight : kMinOrthographicSize;
}

Vec2 Camera::pixelSize() const {
    // A fixed size wins over the renderer, but only when both sides are positive; {1920, 0} counts
    // as unset.
    if (pixelSizeOverride_.x > 0 && pixelSizeOverride_.y > 0) return pixelSizeOverride_;
    // While no system is found the pointer stays null, so the lookup is repeated on the next call.
    if (!renderSystem_) renderSystem_ = scene().system<RenderSystem>();
    // A renderer reporting a zero side is passed over, which keeps aspect() and the conversions
    // from dividing by zero.
    if (renderSystem_)
        if (Renderer* r = renderSystem_->renderer(); r && r->width() > 0 && r->height() > 0) return r->size();
    return kDefaultPixelSize;
}

float Camera::aspect() const {
    Vec2 p = pixelSize();
    return p.x / p.y;
}

float Camera::pixelsPerUnit() const {
    // A template may author a size of 0 or less; treat it like the setter does.
    float size = orthographicSize_ > kMinOrthographicSize ? orthographicSize_ : kMinOrthographicSize;
    // At 720 pixels high and size 5, the view is 10 units high, giving 72 pixels per unit.
    return pixelSize().y / (2.0f * size);
}

Vec2 Camera::viewSize() const {
    float size = orthographicSize_ > kMinOrthographicSize ? orthographicSize_ : kMinOrthographicSize;
    return {2.0f * size * aspect(), 2.0f * size};
}

Bounds Camera::viewBounds() const { return Bounds::fromCenterSize(transform().position(), viewSize()); }

Vec2 Camera::worldToViewportPoint(Vec2 world) const {
    Vec2 v = viewSize();
    Vec2 d = world - transform().position();
    return {0.5f + d.x / v.x, 0.5f + d.y / v.y};
}

Vec2 Camera::viewportToWorldPoint(Vec2 viewport) const {
    Vec2 v = viewSize();
    return transform().position() + Vec2{(viewport.x - 0.5f) * v.x, (viewport.y - 0.5f) * v.y};
}

Vec2 Camera::viewportToScreenPoint(Vec2 viewport) const {
    Vec2 p = pixelSize();
    return {viewport.x * p.x, (1.0f - viewport.y) * p.y};
}

Vec2 Camera::screenToViewportPoint(Vec2 screen) const {
    Vec2 p = pixelSize();
    return {screen.x / p.x, 1.0f - screen.y / p.y};
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec2 Camera::screenToWorldPoint(Vec2 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Affine2 Camera::worldToScreen() const {
    Vec2 p = pixelSize();
    float k = pixelsPerUnit();
    Vec2 c = transform().position();
    Affine2 m;
    m.a = k;
    m.d = -k;
    // The offsets put the camera's position at the screen's centre. With 1280x720, k = 72 and the
    // camera at (2, 1), tx = 640 - 144 = 496 and ty = 360 + 72 = 432, so (2, 1) maps to (640,
    // 360).
    m.tx = p.x * 0.5f - c.x * k;
    m.ty = p.y * 0.5f + c.y * k;
    return m;
}

std::vector<Camera*> Camera::all(const Scene& scene) {
    std::vector<Camera*> out;
    for (Camera* c : scene.findTracked<Camera>())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

Camera* Camera::main(const Scene& scene) {
    auto cams = all(scene);
    // The tag is tried on all cameras before the flag, so a tagged camera wins over a flagged one
    // earlier in the list.
    for (Camera* c : cams)
        if (c->gameObject().compareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (c->isMain()) return c;
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace engine
