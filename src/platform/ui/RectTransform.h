#pragma once
// The rectangle of a UI element, laid out from its parent's rectangle the way
// common UI toolkits do it:
//   - anchorMin/anchorMax: fractions (0..1, y up) of the parent's rectangle;
//     equal anchors pin a point, different ones stretch with the parent;
//   - size = (anchorMax - anchorMin) * parent size + sizeDelta (never negative);
//   - pivot: fraction of the element's own rectangle it is placed and scaled by;
//   - anchoredPosition: the pivot's offset from the anchor reference point
//     (the point between the anchors at the pivot's fractions).
// All in canvas units, y up (see Canvas.h for the spaces).
//
// The object's Transform is kept in step: its local position is the pivot's
// place relative to the parent's pivot, so the Transform's world position is
// the pivot in UI world space (window pixels, y up) and Transform scale and
// rotation (tweens, punches) scale and turn the element and its children.
// Both ways work: moving the Transform (a tween, "add 2000 to local x")
// moves anchoredPosition by as much, and when the parent's size changes the
// element follows its anchors. At creation a Transform already placed away
// from (0, 0) (a template instantiated at a position, an authored "position")
// wins over the authored anchoredPosition; after a change of parent the
// Transform's pose is kept too.
//
// Getters bring the element up to date with its Transform first. Positions
// in window pixels need the canvas's Transform, which the layout places; use
// them after a layout (each frame, or Canvas::forceUpdate()).
//
// An object without a RectTransform inside a canvas is a point for its
// children: a zero rectangle at its Transform.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"
#include "platform/ui/UiRect.h"

namespace engine {

template <class T>
class ClassBuilder;
class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    static void describe(ClassBuilder<RectTransform>& c);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 a);
    void setAnchorMax(Vec2 a);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 d);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);

    Vec2 size() const;        // canvas units
    void setSize(Vec2 size);  // sets sizeDelta so that size() is `size` under the current anchors
    void setWidth(float w);
    void setHeight(float h);
    UiRect rect() const;  // local, from the pivot (see UiRect)

    Canvas* canvas() const;             // the nearest canvas at or above this object
    RectTransform* parentRect() const;  // the parent object's, or nullptr

    // --- Window pixels (origin top-left, y down).
    // The bounding box of the element's rectangle on screen.
    ScreenRect windowRect() const;
    Vec2 windowCenter() const;
    bool containsWindowPoint(Vec2 window) const;
    Vec2 windowToLocal(Vec2 window) const;  // into rect() space
    Vec2 localToWindow(Vec2 local) const;

    // Moves the element so that its pivot is at a point of the window.
    void placeAtWindowPoint(Vec2 window);
    // The same for output pixels (the camera's and renderer's screen space).
    void placeAtScreenPoint(Vec2 outputPixels);
    // Puts the element where a point of the level shows on screen, with a
    // world-to-screen map in output pixels (a camera's worldToScreenPoint).
    void placeAtWorldPoint(Vec2 world, const std::function<Vec2(Vec2)>& worldToScreen);

    // Brings anchoredPosition and the Transform in step now (the layout does
    // it for every element each pass).
    void refresh() const;

    // Asks for a layout pass of this element's canvas at the next frame: the
    // setters here call it, and so do the layout components on this object
    // when their settings change.
    void markLayoutChanged();
    // Something other than this element moved its Transform since the
    // element last placed it (a tween, code).
    bool movedSinceLayout() const;

    void onCreated() override;
    void onShown() override { markLayoutChanged(); }

private:
    Vec2 anchorReference() const;
    Vec2 screenHeightFlip(Vec2 p) const;
    // The parent's RectTransform and the canvases, looked up again only after
    // the scene's hierarchy changed.
    void updateLinks() const;
    // A size change moves every element below: their cached sizes go.
    void sizeChanged();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    mutable Vec2 anchoredPosition_{};
    // What the last refresh wrote, to tell edits of the Transform from moves of the anchors.
    mutable Vec2 lastLocal_{};
    mutable Vec2 lastReference_{};
    mutable const void* lastParent_ = nullptr;
    mutable bool synced_ = false;
    mutable Vec2 placedLocal_{};  // the local position this element last wrote

    mutable std::uint64_t linksRevision_ = ~std::uint64_t{0};
    mutable RectTransform* parentRect_ = nullptr;
    mutable Canvas* canvas_ = nullptr;     // nearest at or above
    mutable Canvas* ownCanvas_ = nullptr;  // on this object
    // size() as last computed, valid while the links and the canvas's size
    // generation are those it was computed under.
    mutable Vec2 size_{};
    mutable std::uint64_t sizeLinks_ = ~std::uint64_t{0};
    mutable std::uint64_t sizeGeneration_ = ~std::uint64_t{0};
};

}  // namespace engine
