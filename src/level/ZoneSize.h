#pragma once
// Marks a template whose size comes from the rectangle that places it in a
// Tiled map (fall zones, goals, slowing zones): TiledLevel calls apply() with
// the rectangle's size in world units. Points and zero sizes leave the
// template's own size. On the placed template's root.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"

namespace Vestro::Game::Controller {

class ZoneSize : public engine::Component {
    ENGINE_COMPONENT(ZoneSize)
public:
    bool collider = true;  // resize the BoxCollider on this object
    bool sprite = false;   // resize the SpriteRenderer on this object

    void apply(engine::Vec2 size);

    static void describe(engine::ClassBuilder<ZoneSize>& c);
};

}  // namespace Vestro::Game::Controller
