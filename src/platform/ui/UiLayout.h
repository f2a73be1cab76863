#pragma once
// The layout pass of one canvas, in three walks over its active elements:
//   1. children first: content size fitters resize their objects;
//   2. parents first: each RectTransform is brought in step with its
//      Transform and anchors, then a layout group places its children;
//   3. scroll views put their content back within limits, buttons put their
//      look on their target graphic.
// A canvas nested in another is laid out on its own (Canvas::forceUpdate
// does both).
namespace engine {

class Canvas;

class UiLayout {
public:
    static void layoutCanvas(Canvas& canvas);
};

}  // namespace engine
