/*
 * Computes an element's size and position from its parent's rectangle and keeps them in step with
 * its Transform. Sizes are worked out on demand up the parent chain and cached per canvas size
 * generation; refresh() reconciles anchoredPosition with the Transform, whichever of them changed.
 * Setters that affect the layout mark the canvas. Window positions go through the Transform and a
 * vertical flip.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform, Component);

void RectTransform::describe(ClassBuilder<RectTransform>& c) {
    c.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
}

// Runs at creation so that the Transform's position at that moment decides whether it or the
// authored anchoredPosition wins.
void RectTransform::onCreated() { refresh(); }

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    sizeChanged();
}
void RectTransform::setPivot(Vec2 p) {
    if (p == pivot_) return;
    pivot_ = p;
    // The size does not depend on the pivot, so cached sizes stay valid.
    markLayoutChanged();
}
void RectTransform::setSizeDelta(Vec2 d) {
    if (d == sizeDelta_) return;
    sizeDelta_ = d;
    sizeChanged();
}

void RectTransform::updateLinks() const {
    std::uint64_t now = scene().hierarchyRevision();
    if (now == linksRevision_) return;
    linksRevision_ = now;
    ownCanvas_ = gameObject().getComponent<Canvas>();
    Transform* p = transform().parent();
    // Only the direct parent counts; if it has no RectTransform, the element is laid out against a
    // zero rectangle.
    parentRect_ = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
    canvas_ = ownCanvas_ ? ownCanvas_ : gameObject().getComponentInParent<Canvas>();
}

void RectTransform::markLayoutChanged() {
    updateLinks();
    if (canvas_) canvas_->markLayoutChanged();
}

void RectTransform::sizeChanged() {
    updateLinks();
    if (canvas_) canvas_->sizesChanged();
}

// Compares with the last position this element wrote, not with lastLocal_, which refresh() also
// updates after outside moves.
bool RectTransform::movedSinceLayout() const { return transform().localPosition() != placedLocal_; }

Canvas* RectTransform::canvas() const {
    updateLinks();
    return canvas_;
}

RectTransform* RectTransform::parentRect() const {
    updateLinks();
    return parentRect_;
}

Vec2 RectTransform::size() const {
    updateLinks();
    // A canvas object takes its size from the canvas, whatever its anchors and sizeDelta say.
    if (ownCanvas_) return ownCanvas_->canvasSize();
    // Without a canvas there is no generation to tell of a parent's change, so the size is
    // computed on every call.
    if (canvas_ && sizeLinks_ == linksRevision_ && sizeGeneration_ == canvas_->sizeGeneration()) return size_;
    Vec2 ps = parentRect_ ? parentRect_->size() : Vec2{};
    // Anchors 0 to 1 in an 800 wide parent with sizeDelta -40 give 760; a negative result becomes
    // 0.
    Vec2 s = Vec2::scale(anchorMax_ - anchorMin_, ps) + sizeDelta_;
    size_ = {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
    sizeLinks_ = linksRevision_;
    if (canvas_) sizeGeneration_ = canvas_->sizeGeneration();
    return size_;
}

void RectTransform::setSize(Vec2 want) {
    RectTransform* p = parentRect();
    Vec2 ps = p ? p->size() : Vec2{};
    // The inverse of size(): for a width of 500 with anchors 0.25 to 0.75 in an 800 wide parent,
    // sizeDelta becomes 500 - 400 = 100.
    setSizeDelta(want - Vec2::scale(anchorMax_ - anchorMin_, ps));
}

void RectTransform::setWidth(float w) { setSize({w, size().y}); }
void RectTransform::setHeight(float h) { setSize({size().x, h}); }

UiRect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    // The result is relative to the parent's pivot, as is a child's local position. With a parent
    // rect from -400 to 400 and anchors 0.25 to 0.75, the anchors lie at -200 and 200; pivot 0
    // picks -200, pivot 1 picks 200.
    RectTransform* p = parentRect();
    UiRect pr = p ? p->rect() : UiRect{};
    Vec2 aMin = pr.min() + Vec2::scale(anchorMin_, pr.size());
    Vec2 aMax = pr.min() + Vec2::scale(anchorMax_, pr.size());
    return aMin + Vec2::scale(aMax - aMin, pivot_);
}

void RectTransform::refresh() const {
    updateLinks();
    if (ownCanvas_) return;  // the canvas places itself
    Transform& t = transform();
    // Kept only to compare identity and never dereferenced.
    const void* parent = t.parent();
    Vec2 ref = anchorReference();
    Vec2 local = t.localPosition();
    bool place = false;
    if (!synced_) {
        synced_ = true;
        // On the first run a Transform away from the origin wins; one at the origin is moved to
        // the authored anchoredPosition.
        if (local != Vec2{})
            anchoredPosition_ = local - ref;
        else
            place = true;
    } else if (parent != lastParent_) {
        // After a change of parent the pose stays and only the offset is recomputed.
        anchoredPosition_ = local - ref;
    } else if (local != lastLocal_) {
        // Measured from the old reference, so an outside move and an anchor change in the same
        // interval both count: if local goes from 10 to 25 while the reference goes from 0 to 100,
        // the offset is 25 and the element lands at 125.
        anchoredPosition_ = local - lastReference_;
        place = ref != lastReference_;
    } else {
        place = ref != lastReference_;
    }
    if (place) {
        local = ref + anchoredPosition_;
        t.setLocalPosition(local);
        placedLocal_ = local;
    }
    // Recorded on every path, so the next call detects only what changed since this one.
    lastLocal_ = local;
    lastReference_ = ref;
    lastParent_ = parent;
}

Vec2 RectTransform::anchoredPosition() const {
    refresh();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // Brings lastReference_ up to date before the new offset is added to it.
    refresh();
    anchoredPosition_ = p;
    if (ownCanvas_) return;
    // Recorded before the Transform is written, so that the next refresh() does not take this move
    // for an outside one.
    lastLocal_ = lastReference_ + p;
    placedLocal_ = lastLocal_;
    if (transform().localPosition() == lastLocal_) return;
    transform().setLocalPosition(lastLocal_);
    // Only a layout group cares where its children are: it puts them back.
    if (parentRect_ && LayoutGroup::placesChildrenOf(parentRect_->gameObject())) markLayoutChanged();
}

// --- window space -------------------------------------------------------------

Vec2 RectTransform::screenHeightFlip(Vec2 p) const {
    // The flip is its own inverse, h - (h - y) = y, so it serves both directions. Without a canvas
    // the height comes from the UiSystem, or from the default reference if there is none.
    Canvas* c = canvas();
    float h = c ? c->screenSize().y : Canvas::kDefaultReference.y;
    if (!c)
        if (auto* ui = scene().system<UiSystem>()) h = ui->screenSize().y;
    return {p.x, h - p.y};
}

Vec2 RectTransform::localToWindow(Vec2 local) const { return screenHeightFlip(transform().transformPoint(local)); }

Vec2 RectTransform::windowToLocal(Vec2 window) const {
    return transform().inverseTransformPoint(screenHeightFlip(window));
}

ScreenRect RectTransform::windowRect() const {
    UiRect r = rect();
    // All four corners are needed because a rotated element can have its extremes at any of them.
    Vec2 corners[4] = {localToWindow(r.min()), localToWindow({r.x + r.w, r.y}), localToWindow(r.max()),
                       localToWindow({r.x, r.y + r.h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::windowCenter() const { return localToWindow(rect().center()); }

// Tested in local space, so a rotated element is hit by its true shape and not by its bounding
// box.
bool RectTransform::containsWindowPoint(Vec2 window) const { return rect().contains(windowToLocal(window)); }

void RectTransform::placeAtWindowPoint(Vec2 window) {
    // The canvas root must be placed first, as the world position is converted through it. The
    // first refresh() settles pending changes; the second turns the new Transform position into
    // anchoredPosition.
    if (Canvas* c = canvas()) c->updateRoot();
    refresh();
    transform().setPosition(screenHeightFlip(window));
    refresh();
}

void RectTransform::placeAtScreenPoint(Vec2 outputPixels) {
    Canvas* c = canvas();
    float ppp = c ? c->pixelsPerPoint() : 1.0f;
    // At 2 pixels per point, output (800, 600) becomes window (400, 300). A scale of zero or less
    // leaves the point as it is and avoids the division.
    placeAtWindowPoint(ppp > 0.0f ? outputPixels / ppp : outputPixels);
}

void RectTransform::placeAtWorldPoint(Vec2 world, const std::function<Vec2(Vec2)>& worldToScreen) {
    // An empty function leaves the element where it is.
    if (worldToScreen) placeAtScreenPoint(worldToScreen(world));
}

}  // namespace engine
