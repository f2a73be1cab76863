/*
 * Scrolls content by working out, in the viewport's local space, how far its bounding box has to
 * move, then turning that move into a change of the content's anchoredPosition. Drag, glide,
 * spring-back and the position setters all end in moveContent, while overflow tells how far a
 * planned move would break the limits. A drag runs beginDrag, dragTo, endDrag. Between those calls
 * step has to run every frame: during the drag it measures the content's speed, and afterwards it
 * spends that speed as a glide or hands it to the spring.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<const char*, ScrollMovement> values[] = {
        {"Clamped", ScrollMovement::Clamped},
        {"Elastic", ScrollMovement::Elastic},
    };
};

ENGINE_REGISTER_COMPONENT(ScrollView, Component);

// Lists the settings only; velocity and drag state are runtime values and stay out.
void ScrollView::describe(ClassBuilder<ScrollView>& c) {
    c.field("content", &ScrollView::content_)
        .field("viewport", &ScrollView::viewport_)
        .field("horizontal", &ScrollView::horizontal_)
        .field("vertical", &ScrollView::vertical_)
        .field("movementType", &ScrollView::movement_)
        .field("elasticity", &ScrollView::elasticity_)
        .field("inertia", &ScrollView::inertia_)
        .field("decelerationRate", &ScrollView::decelerationRate_);
}

namespace {

// The move along one axis that brings [cMin, cMax] back within the limits of [vMin, vMax].
float axisOverflow(float cMin, float cMax, float vMin, float vMax, bool startAtMax) {
    // Content that fits has nothing to scroll, so it is pinned to its start edge: content 10..60
    // in a view 0..100 gives -10, or 40 when it starts at the maximum.
    if (cMax - cMin <= vMax - vMin) return startAtMax ? vMax - cMax : vMin - cMin;
    if (cMin > vMin) return vMin - cMin;
    if (cMax < vMax) return vMax - cMax;
    return 0.0f;
}

// Resistance past a limit: the further out, the less the content follows.
float rubber(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // Approaches viewSize without passing it: 100 units out in a view of 200 gives (1 - 1 / 1.275)
    // * 200, about 43.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards `target` (Game Programming Gems 4, 1.10).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Elasticity may be 0, and the floor keeps omega finite.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame. With smoothTime 0.1
    // and dt 0.01, x is 0.2 and e about 0.819; from rest, a target 10 away is approached by only
    // 0.17 in that first step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float& axis(Vec2& v, int i) { return i == 0 ? v.x : v.y; }
// The const overload is also the one that accepts a temporary, such as the result of axes().
float axis(const Vec2& v, int i) { return i == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollView::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().getComponent<RectTransform>();
}

UiRect ScrollView::contentBounds() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    UiRect r = c->rect();
    Affine2 toView = v->transform().localToWorld().inverse() * c->transform().localToWorld();
    // All four corners are needed, because under rotation any of them can be the outermost one.
    Vec2 pts[4] = {toView.apply(r.min()), toView.apply({r.x + r.w, r.y}), toView.apply(r.max()),
                   toView.apply({r.x, r.y + r.h})};
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollView::overflow(Vec2 shift) const {
    RectTransform* v = viewport();
    if (!content() || !v) return {};
    UiRect b = contentBounds();
    UiRect view = v->rect();
    Vec2 out;
    if (horizontal_) out.x = axisOverflow(b.x + shift.x, b.x + b.w + shift.x, view.x, view.x + view.w, false);
    // The vertical axis starts at its maximum, since y points up and a list begins at its top.
    if (vertical_) out.y = axisOverflow(b.y + shift.y, b.y + b.h + shift.y, view.y, view.y + view.h, true);
    return out;
}

void ScrollView::moveContent(Vec2 viewportDelta) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v || viewportDelta == Vec2{}) return;
    // The move is carried through world space into the units of the content's parent, so scaling
    // in between is respected: with an unscaled viewport and a parent scaled by 2, a move of 10
    // becomes 5.
    Vec2 world = v->transform().localToWorld().applyVector(viewportDelta);
    Transform* parent = c->transform().parent();
    Vec2 local = parent ? parent->localToWorld().inverse().applyVector(world) : world;
    c->setAnchoredPosition(c->anchoredPosition() + local);
}

void ScrollView::applyLimits() {
    if (movement_ != ScrollMovement::Clamped || !content()) return;
    Vec2 o = overflow();
    if (o == Vec2{}) return;
    moveContent(o);
    // Only the axis that hit a limit stops; a diagonal glide keeps its other half.
    if (o.x != 0.0f) velocity_.x = 0.0f;
    if (o.y != 0.0f) velocity_.y = 0.0f;
}

void ScrollView::beginDrag(Vec2 window) {
    RectTransform* v = viewport();
    if (!v || !content()) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = v->windowToLocal(window);
    // dragTo measures from these two start points rather than from the previous frame, so errors
    // do not add up and the content stays tied to the pointer.
    contentStart_ = contentBounds().min();
    previousMin_ = contentStart_;
    havePrevious_ = true;
}

void ScrollView::dragTo(Vec2 window) {
    RectTransform* v = viewport();
    if (!dragging_ || !v || !content()) return;
    Vec2 delta = Vec2::scale(v->windowToLocal(window) - pointerStart_, axes());
    // The move from where the content is now to where the pointer wants it, whatever has shifted
    // it since the last call.
    Vec2 shift = contentStart_ + delta - contentBounds().min();
    Vec2 o = overflow(shift);
    if (movement_ == ScrollMovement::Elastic) {
        UiRect view = v->rect();
        // o is the whole way back to the limit; adding it and taking off the rubber part leaves a
        // reduced overshoot. Pulled 100 past the limit in a view of 200, the content ends about 43
        // past it.
        shift.x += o.x - rubber(o.x, view.w);
        shift.y += o.y - rubber(o.y, view.h);
    } else {
        shift += o;
    }
    // Masked again, because contentStart_ minus the current position can be non-zero on an axis
    // that does not scroll.
    moveContent(Vec2::scale(shift, axes()));
}

void ScrollView::endDrag() { dragging_ = false; }

void ScrollView::onHidden() {
    dragging_ = false;
    velocity_ = {};
    // Stops a later step from measuring speed against a position from before the hiding.
    havePrevious_ = false;
}

void ScrollView::step(float dt) {
    if (!content() || !viewport() || dt <= 0.0f) return;
    if (!dragging_) {
        Vec2 o = overflow();
        Vec2 shift{};
        for (int i = 0; i < 2; ++i) {
            if (axis(axes(), i) == 0.0f) {
                axis(velocity_, i) = 0.0f;
                continue;
            }
            float& vel = axis(velocity_, i);
            float off = axis(o, i);
            // The spring comes before the inertia test, so content returns to its limits even with
            // inertia off. It starts from the glide's velocity, so a fast glide runs on past the
            // limit before it turns back.
            if (movement_ == ScrollMovement::Elastic && off != 0.0f) {
                float moved = smoothDamp(0.0f, off, vel, elasticity_, dt);
                // The spring only creeps up on its target, so the last half unit is closed in one
                // go once it is slow.
                if (std::abs(vel) < 1.0f && std::abs(off - moved) < 0.5f) {
                    moved = off;
                    vel = 0.0f;
                }
                axis(shift, i) = moved;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second keeps about 0.37 of the speed, in one step or in thirty.
                vel *= std::pow(decelerationRate_, dt);
                if (std::abs(vel) < 1.0f) vel = 0.0f;
                axis(shift, i) = vel * dt;
            } else {
                vel = 0.0f;
            }
        }
        moveContent(shift);
        // Clamped content that glided too far is put back in the same step, and its speed on that
        // axis cleared.
        applyLimits();
    } else if (havePrevious_ && inertia_) {
        // Smoothed over a few frames so one uneven frame does not fling the list.
        Vec2 now = contentBounds().min();
        Vec2 measured = (now - previousMin_) / dt;
        // At dt 0.016 each frame counts for 16 percent, and from 0.1 upwards the new measurement
        // replaces the old. Holding the pointer still measures 0, so the speed fades before a
        // release.
        velocity_ = Vec2::lerp(velocity_, measured, std::min(1.0f, dt * 10.0f));
    }
    previousMin_ = contentBounds().min();
    havePrevious_ = true;
}

float ScrollView::horizontalNormalizedPosition() const {
    RectTransform* v = viewport();
    if (!content() || !v) return 0.0f;
    UiRect b = contentBounds(), view = v->rect();
    float range = b.w - view.w;
    // Content 300 wide in a view of 100 has a range of 200; with its left edge 50 before the
    // view's, the result is 0.25. An elastic overshoot reads below 0 or above 1.
    return range > 0.0f ? (view.x - b.x) / range : 0.0f;
}

void ScrollView::setHorizontalNormalizedPosition(float n) {
    RectTransform* v = viewport();
    if (!content() || !v) return;
    UiRect b = contentBounds(), view = v->rect();
    float range = b.w - view.w;
    // Cleared ahead of the range test, so the glide stops even when the content fits and does not
    // move.
    velocity_.x = 0.0f;
    if (range <= 0.0f) return;
    // The wanted left edge minus the present one, as moveContent takes a relative move.
    moveContent({view.x - clamp01(n) * range - b.x, 0.0f});
}

float ScrollView::verticalNormalizedPosition() const {
    RectTransform* v = viewport();
    if (!content() || !v) return 0.0f;
    UiRect b = contentBounds(), view = v->rect();
    float range = b.h - view.h;
    // Counted from the bottom, so a list at its start reads 1.
    return range > 0.0f ? (view.y - b.y) / range : 0.0f;
}

void ScrollView::setVerticalNormalizedPosition(float n) {
    RectTransform* v = viewport();
    if (!content() || !v) return;
    UiRect b = contentBounds(), view = v->rect();
    float range = b.h - view.h;
    velocity_.y = 0.0f;
    if (range <= 0.0f) return;
    moveContent({0.0f, view.y - clamp01(n) * range - b.y});
}

Vec2 ScrollView::contentPositionToShow(const RectTransform& child) const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // Sizes and positions may be out of date until the canvas is laid out, so this comes before
    // any measuring.
    if (Canvas* canvas = c->canvas()) canvas->forceUpdate();
    UiRect r = child.rect();
    Affine2 toView = v->transform().localToWorld().inverse() * child.transform().localToWorld();
    Vec2 lo = toView.apply(r.min()), hi = toView.apply(r.max());
    UiRect view = v->rect();
    Vec2 shift{horizontal_ ? view.x - std::min(lo.x, hi.x) : 0.0f,
               vertical_ ? view.y + view.h - std::max(lo.y, hi.y) : 0.0f};
    // Takes back what goes too far: content 0..500 in a view 0..100 with a child at 450 wants
    // -450, which leaves its right edge at 50, so 50 is returned and -400 remains.
    shift += overflow(shift);
    // The same conversion as in moveContent, but the result is returned instead of applied.
    Vec2 world = v->transform().localToWorld().applyVector(shift);
    Transform* parent = c->transform().parent();
    Vec2 local = parent ? parent->localToWorld().inverse().applyVector(world) : world;
    return c->anchoredPosition() + local;
}

void ScrollView::scrollIntoView(const RectTransform& child) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return;
    if (Canvas* canvas = c->canvas()) canvas->forceUpdate();
    UiRect r = child.rect();
    Affine2 toView = v->transform().localToWorld().inverse() * child.transform().localToWorld();
    Vec2 a = toView.apply(r.min()), b = toView.apply(r.max());
    Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    UiRect view = v->rect();
    Vec2 shift{};
    // The start edge is tested first, so a child wider than the view lines up there. A child at
    // 80..130 in a view 0..100 moves by -30.
    if (horizontal_) {
        if (lo.x < view.x || hi.x - lo.x > view.w)
            shift.x = view.x - lo.x;
        else if (hi.x > view.x + view.w)
            shift.x = view.x + view.w - hi.x;
    }
    if (vertical_) {
        // A vertical list starts at its top.
        if (hi.y > view.y + view.h || hi.y - lo.y > view.h)
            shift.y = view.y + view.h - hi.y;
        else if (lo.y < view.y)
            shift.y = view.y - lo.y;
    }
    // A child already in full view leaves a running glide alone.
    if (shift == Vec2{}) return;
    shift += overflow(shift);
    moveContent(shift);
    if (shift.x != 0.0f) velocity_.x = 0.0f;
    if (shift.y != 0.0f) velocity_.y = 0.0f;
}

}  // namespace engine
