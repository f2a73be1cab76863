/*
 * Copies a given size onto the box collider and sprite of its own object, each behind its own flag
 * and skipped when absent.
 */
#include "level/ZoneSize.h"

#include "platform/assets/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"

namespace Vestro::Game::Controller {

void ZoneSize::describe(engine::ClassBuilder<ZoneSize>& c) {
    c.field("collider", &ZoneSize::collider).field("sprite", &ZoneSize::sprite);
}

void ZoneSize::apply(engine::Vec2 size) {
    // The negated test also refuses NaN; one bad side, as in 3 by 0, leaves both parts unchanged.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) return;
    if (collider)
        if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setSize(size);
    if (sprite)
        if (auto* s = gameObject().getComponent<engine::SpriteRenderer>()) s->setSize(size);
}

ENGINE_REGISTER_COMPONENT(ZoneSize, engine::Component);

}  // namespace Vestro::Game::Controller
