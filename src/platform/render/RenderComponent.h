#pragma once
// Base of everything the world pass draws (sprites, particle systems): its
// sorting layer, order in layer and visible flag, its world bounds and the
// visibility test against a camera.
//
// Draw order (RenderSystem): sorting layer (SortingLayers, back to front),
// then orderInLayer ascending, then hierarchy order (depth first from the
// scene's roots, siblings in order; for one object, its components in the
// order they were added). Equal keys never swap between frames.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/SortingLayers.h"

namespace engine {

template <class T>
class ClassBuilder;
class Camera;
class Renderer;

class RenderComponent : public Component {
    ENGINE_COMPONENT(RenderComponent)
public:
    static void describe(ClassBuilder<RenderComponent>& c);

    SortingLayer sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(SortingLayer layer) { sortingLayer_ = layer; }
    void setSortingLayer(std::string_view name) { sortingLayer_ = SortingLayers::byName(name); }
    int orderInLayer() const { return orderInLayer_; }
    void setOrderInLayer(int order) { orderInLayer_ = order; }
    // The authored switch; drawing also needs the component active and enabled.
    bool visibleFlag() const { return visible_; }
    void setVisibleFlag(bool on) { visible_ = on; }

    // Whether the world pass draws it at all: active in the hierarchy,
    // enabled, the visible flag on, and something to draw.
    bool drawable() const;

    // The world-space axis-aligned box around what it draws (after the
    // object's rotation and scale).
    virtual Bounds bounds() const = 0;
    // Drawable and its bounds overlap the camera's view rectangle. Touching
    // counts: bounds whose edge lies exactly on the view's edge are visible.
    bool isVisibleTo(const Camera& camera) const;
    // Visible to at least one active, enabled camera of the scene.
    bool isVisible() const;

    // Draws through `renderer` with the world-to-screen map of a camera.
    // Called by the RenderSystem; the UI toolkit may call it with a map of its own.
    virtual void draw(Renderer& renderer, const Affine2& worldToScreen) = 0;

protected:
    // False while there is nothing to draw (no sprite, no live particle).
    virtual bool hasContent() const { return true; }

private:
    SortingLayer sortingLayer_{};
    int orderInLayer_ = 0;
    bool visible_ = true;
};

}  // namespace engine
