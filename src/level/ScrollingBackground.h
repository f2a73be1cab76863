#pragma once
// One background layer: moves its object at a constant velocity on game time
// and, when looping, recycles its tiles into an endless strip. The tiles are
// the direct children with a renderer when the layer starts, laid edge to
// edge with their pivots at the same relative place; tiles added later are
// not recycled.
//
// Each frame, while scrolling: the layer moves by speed x direction x dt
// along its own axes (and the camera by as much when isLinkedToCamera); then
// the leftmost tile, once it is left of the camera's x, outside the camera's
// view (whether or not the camera is drawing) and seen by no other camera,
// moves one rightmost-tile width right of the rightmost tile. At most one
// tile a frame. Global namespace, as the game names it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

class ScrollingBackground : public engine::Component {
    ENGINE_COMPONENT(ScrollingBackground)
public:
    engine::Vec2 speed{10.0f, 10.0f};     // world units per second
    engine::Vec2 direction{-1.0f, 0.0f};  // factor per axis
    bool isLinkedToCamera = false;
    bool isLooping = false;

    // Whether the layer moves at all (authored as "isScrolling").
    bool Scroll() const { return isScrolling; }
    void Scroll(bool on) { isScrolling = on; }

    // The tiles in strip order, left to right (empty unless looping).
    std::vector<engine::GameObject*> tiles() const;

    static void describe(engine::ClassBuilder<ScrollingBackground>& c);

    void onStarted() override;
    void onFrame() override;

private:
    engine::Camera* viewCamera();
    void recycle(engine::Camera& cam);

    // Set in the scene; without one the scene's main camera is used.
    engine::Handle<engine::Camera> camera;
    std::vector<engine::Handle<engine::GameObject>> backgroundPart;
    bool isScrolling = false;
    bool warnedNoCamera_ = false;
};
