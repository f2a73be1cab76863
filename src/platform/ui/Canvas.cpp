/*
 * Works out how many window pixels one canvas unit covers and keeps the canvas's transform matched
 * to the window. The setters only mark the cached scale and size stale; syncScreen() recomputes
 * them when a getter next asks, and raises the size generation so that a change can be noticed by
 * comparing numbers. updateRoot() then writes the scale and centre into the transform.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<const char*, CanvasScaleMode> values[] = {
        {"Expand", CanvasScaleMode::Expand},
        {"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight},
    };
};

ENGINE_REGISTER_COMPONENT(Canvas, Component);

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("referenceResolution", &Canvas::referenceResolution_)
        .field("scaleMode", &Canvas::scaleMode_)
        .field("matchWidthOrHeight", &Canvas::match_)
        .field("sortOrder", &Canvas::sortOrder_);
}

void Canvas::onCreated() {
    // The negated form also rejects NaN, which would fail a plain test for zero or less.
    if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f)) {
        Log::error("Canvas '", gameObject().name(), "': referenceResolution must be positive, got [",
                   referenceResolution_.x, ", ", referenceResolution_.y, "]; using 1280x720");
        referenceResolution_ = kDefaultReference;
    }
    match_ = clamp01(match_);
    screenStale_ = true;
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    updateRoot();
}

void Canvas::setReferenceResolution(Vec2 size) {
    screenStale_ = true;
    if (size.x > 0.0f && size.y > 0.0f) {
        referenceResolution_ = size;
        return;
    }
    Log::error("Canvas '", gameObject().name(), "': referenceResolution must be positive, got [", size.x, ", ", size.y,
               "]; using 1280x720");
    referenceResolution_ = kDefaultReference;
}

void Canvas::setScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    screenStale_ = true;
}

void Canvas::setMatchWidthOrHeight(float match) {
    match_ = clamp01(match);
    screenStale_ = true;
}

UiSystem* Canvas::ui() const {
    // A failed lookup is not remembered: while there is no UiSystem each call tries again, and the
    // callers use their default values.
    if (!ui_) ui_ = scene().system<UiSystem>();
    return ui_;
}

void Canvas::syncScreen() const {
    Vec2 screen = screenSize();
    // The flag is needed besides the size comparison, since a new reference, mode or match changes
    // the scale on an unchanged screen.
    if (!screenStale_ && screen == screen_) return;
    screenStale_ = false;
    screen_ = screen;
    scale_ = computeScaleFactor(screen);
    size_ = screen / scale_;
    ++sizeGeneration_;
    layoutChanged_ = true;
}

std::uint64_t Canvas::sizeGeneration() const {
    syncScreen();
    return sizeGeneration_;
}

void Canvas::sizesChanged() {
    ++sizeGeneration_;
    layoutChanged_ = true;
}

Vec2 Canvas::validReference() const {
    return referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f ? referenceResolution_ : kDefaultReference;
}

Vec2 Canvas::screenSize() const {
    if (auto* u = ui()) return u->screenSize();
    return kDefaultReference;
}

float Canvas::pixelsPerPoint() const {
    if (auto* u = ui()) return u->pixelsPerPoint();
    return 1.0f;
}

float Canvas::scaleFactor() const {
    syncScreen();
    return scale_;
}

float Canvas::computeScaleFactor(Vec2 screen) const {
    Vec2 ref = validReference();
    // Keeps a screen without area away from the logarithms below, and keeps syncScreen() from
    // dividing by a zero scale.
    if (!(screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
    float sx = screen.x / ref.x, sy = screen.y / ref.y;
    if (scaleMode_ == CanvasScaleMode::Expand) return std::min(sx, sy);
    // Blending logarithms treats doubling and halving evenly: ratios of 2 and 0.5 at match 0.5
    // give 1, where a plain average gives 1.25. Expand would take 0.5, the smaller, so the whole
    // reference area fits.
    return std::exp2(lerp(std::log2(sx), std::log2(sy), clamp01(match_)));
}

Vec2 Canvas::canvasSize() const {
    syncScreen();
    return size_;
}

void Canvas::updateRoot() {
    Vec2 screen = screenSize();
    float s = scaleFactor();
    Transform& t = transform();
    // Compensate for whatever holds the canvas (a scene template's root), so
    // that the canvas itself maps canvas units to window pixels.
    Vec2 parentScale = t.parent() ? t.parent()->lossyScale() : Vec2{1, 1};
    // Under a parent scaled by 2, a wanted scale of 3 needs a local 1.5. An axis the parent scales
    // to 0 cannot be compensated, so it takes the plain scale and avoids the division.
    Vec2 want{parentScale.x != 0 ? s / parentScale.x : s, parentScale.y != 0 ? s / parentScale.y : s};
    if (t.localScale() != want) t.setLocalScale(want);
    if (t.rotation() != 0.0f) t.setRotation(0.0f);
    Vec2 centre = screen * 0.5f;
    if (t.position() != centre) t.setPosition(centre);
    if (auto* rt = gameObject().getComponent<RectTransform>()) {
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    }
}

void Canvas::forceUpdate() {
    // This canvas goes first, then the other canvases found below it; the check in the loop keeps
    // it from being laid out twice.
    UiLayout::layoutCanvasNow(*this);
    for (Canvas* nested : gameObject().getComponentsInChildren<Canvas>())
        if (nested != this) UiLayout::layoutCanvasNow(*nested);
}

}  // namespace engine
