#pragma once
// A scrolling view: a `content` rectangle moved inside a `viewport` (the
// field, else this object's own rectangle), which clips it. Horizontal by
// default; vertical can be switched on too.
//
// The pointer drags the content (see UiSystem.h for when a press becomes a
// drag); on release it glides on with its velocity, slowing by
// decelerationRate (the fraction of speed kept after one second). Limits:
//   Clamped (default)  the content never leaves its limits: its edges stay
//                      at or beyond the viewport's, and content smaller
//                      than the viewport sits at the start (left, or top);
//                      hitting a limit stops the glide;
//   Elastic            the content may be pulled past a limit, with growing
//                      resistance, and springs back over `elasticity` seconds.
// Limits also hold against moves made from code (a Transform or
// anchoredPosition change): the layout applies them at every pass.
// Everything runs on unscaled time, so menus scroll while the game is paused.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <class T>
class ClassBuilder;
class RectTransform;

enum class ScrollMovement { Clamped, Elastic };

class ScrollView : public Component {
    ENGINE_COMPONENT(ScrollView)
public:
    static void describe(ClassBuilder<ScrollView>& c);

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    ScrollMovement movementType() const { return movement_; }
    void setMovementType(ScrollMovement m) { movement_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds > 0.0f ? seconds : 0.0f; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = clamp01(r); }

    // Viewport units (canvas units of the viewport) per second.
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 with the content's left (bottom) edge at the viewport's, 1 with its
    // right (top) edge at the viewport's; 0 when the content fits. Setting
    // takes values clamped to 0..1 and stops the glide on that axis.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float n);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float n);

    // The content anchoredPosition that brings `child` (a rectangle inside
    // the content) into view at the viewport's start (its left edge for a
    // horizontal view, its top edge for a vertical one), within the limits.
    // Lays out the canvas first. Moves nothing.
    Vec2 contentPositionToShow(const RectTransform& child) const;
    // Moves the content the least that shows all of `child` (a rectangle
    // inside the content) on the scrolling axes, within the limits, and stops
    // the glide on the axes it moved. One larger than the viewport is shown
    // from its start. Lays out the canvas first. Keyboard focus uses it.
    void scrollIntoView(const RectTransform& child);

    // The content's bounding box in the viewport's local space.
    UiRect contentBounds() const;

    // --- UiSystem use.
    void beginDrag(Vec2 window);
    void dragTo(Vec2 window);
    void endDrag();
    // Glide, spring back and track the drag velocity; `dt` unscaled seconds.
    void step(float dt);
    // Puts the content back within its limits now (Clamped only).
    void applyLimits();

    void onHidden() override;

private:
    // What moving the content by `shift` (viewport units) would leave beyond
    // the limits, as the move that would bring it back.
    Vec2 overflow(Vec2 shift = {}) const;
    void moveContent(Vec2 viewportDelta);
    Vec2 axes() const { return {horizontal_ ? 1.0f : 0.0f, vertical_ ? 1.0f : 0.0f}; }

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = false;
    ScrollMovement movement_ = ScrollMovement::Clamped;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vec2 velocity_{};
    bool dragging_ = false;
    Vec2 pointerStart_{};  // viewport local
    Vec2 contentStart_{};  // content bounds' min at the drag's start
    Vec2 previousMin_{};
    bool havePrevious_ = false;
};

}  // namespace engine
