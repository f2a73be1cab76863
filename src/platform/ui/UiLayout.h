#pragma once
// The layout pass of one canvas, in three walks over its active elements:
//   1. children first: content size fitters resize their objects;
//   2. parents first: each RectTransform is brought in step with its
//      Transform and anchors, then a layout group places its children;
//   3. scroll views put their content back within limits, buttons put their
//      look on their target graphic.
// A canvas nested in another is laid out on its own (Canvas::forceUpdate
// does both).
//
// The UiSystem asks for a pass every frame, but one runs only when something
// it depends on changed since the last: the canvas's tree (objects added,
// removed, moved, reordered, (de)activated, components added, enabled or
// destroyed: GameObject::hierarchyRevision), a size under the canvas or the
// window size (Canvas::sizeGeneration), a setting of an element or a layout
// component (Canvas::markLayoutChanged), or the Transform of an element a
// layout group places. Anything else an element does between passes (a
// tween moving its Transform) is taken in by its getters (RectTransform.h).
namespace engine {

class Canvas;

class UiLayout {
public:
    // Lays the canvas out if anything it depends on changed since the last pass.
    static void layoutCanvas(Canvas& canvas);
    // Lays it out now, changed or not.
    static void layoutCanvasNow(Canvas& canvas);
    static bool needsLayout(Canvas& canvas);
};

}  // namespace engine
