#pragma once
// The root of a screen's UI tree. Its elements are laid out in canvas units:
// pixels of a reference screen (1280x720 by default), scaled to the window by
// one uniform factor so that nothing stretches.
//
// Scale factor:
//   Expand (default)    min(window w / ref w, window h / ref h): the canvas is
//                       at least the reference size on both axes, so UI laid
//                       out for 1280x720 is never cut. On wider screens
//                       (2400x1080 phones, 21:9 desktops) the canvas grows
//                       wider and anchors keep elements on the edges; on
//                       taller ones (4:3) it grows taller.
//   MatchWidthOrHeight  2^lerp(log2(w / ref w), log2(h / ref h), match):
//                       match 1 follows the height, 0 the width.
//
// Spaces (see also RectTransform.h):
//   canvas units   layout, y up; canvasSize() = window size / scaleFactor()
//   UI world       the Transforms of UI objects: window pixels, y up, origin
//                  at the window's bottom-left (the canvas object sits at the
//                  window centre, scaled by the factor)
//   window pixels  Input's space: origin top-left, y down
//   output pixels  the Renderer's space: window pixels x pixelsPerPoint
//
// Canvases draw by ascending sortOrder (equal orders in hierarchy order),
// each over the one before, and presses go to the top one first. The window
// size comes from the scene's UiSystem. The canvas object gets a
// RectTransform (added when created if it has none) that the canvas drives.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"

namespace engine {

template <class T>
class ClassBuilder;
class RectTransform;
class UiSystem;

enum class CanvasScaleMode { Expand, MatchWidthOrHeight };

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr Vec2 kDefaultReference{1280.0f, 720.0f};

    static void describe(ClassBuilder<Canvas>& c);

    Vec2 referenceResolution() const { return referenceResolution_; }
    // Non-positive sizes fall back to the default (and log an error).
    void setReferenceResolution(Vec2 size);
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(CanvasScaleMode mode);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }

    // Window size in window pixels (the UiSystem's; 1280x720 without one).
    Vec2 screenSize() const;
    // Output pixels per window pixel (1 unless the window is high-DPI).
    float pixelsPerPoint() const;
    float scaleFactor() const;  // window pixels per canvas unit
    Vec2 canvasSize() const;    // canvas units

    // Lays out this canvas now: anchors, layout groups, content size
    // fitters, scroll view limits and every element's Transform, so that
    // positions read right after building a list are final. The UiSystem
    // does this at the start of each frame and before drawing.
    void forceUpdate();

    // Places the canvas object's Transform at the window centre with the
    // scale factor. Called by the layout; cheap.
    void updateRoot();

    // --- Layout bookkeeping (see UiLayout.h). Each frame lays the canvas out
    // only when one of these says something changed.
    // Goes up whenever a size under this canvas may have changed: the
    // canvas's own (window size, settings) or an element's.
    std::uint64_t sizeGeneration() const;
    void sizesChanged();
    void markLayoutChanged() { layoutChanged_ = true; }

    void onCreated() override;
    void onShown() override { layoutChanged_ = true; }

private:
    friend class UiLayout;
    Vec2 validReference() const;
    float computeScaleFactor(Vec2 screen) const;
    // Takes the window size in; a new one changes every size.
    void syncScreen() const;
    UiSystem* ui() const;

    Vec2 referenceResolution_ = kDefaultReference;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::Expand;
    float match_ = 1.0f;
    int sortOrder_ = 0;

    mutable UiSystem* ui_ = nullptr;  // systems live as long as their scene
    mutable bool screenStale_ = true;
    mutable Vec2 screen_{};
    mutable float scale_ = 1.0f;
    mutable Vec2 size_{};
    mutable std::uint64_t sizeGeneration_ = 0;
    mutable bool layoutChanged_ = true;
    // What the last layout pass saw (UiLayout's).
    std::uint64_t laidOutRevision_ = ~std::uint64_t{0};
    std::uint64_t laidOutGeneration_ = ~std::uint64_t{0};
    // The elements a layout group placed in that pass: moving one by its
    // Transform calls for a pass that puts it back. Valid while the canvas
    // object's hierarchyRevision is laidOutRevision_.
    std::vector<RectTransform*> placedByGroups_;
};

}  // namespace engine
