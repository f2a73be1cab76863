#pragma once
// A slowing zone (tag "TrapSlow", a trigger collider on its object). The
// slowing is the runner's own reaction to the tag; this component only
// handles being shot: an object tagged "Bullet" entering the zone plays the
// trap-destroy sound and destroys the zone (end of frame), once. Every other
// contact is ignored here.
#include <string>
#include <vector>

#include "level/AuthoredCheck.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class TrapSlow : public engine::Component, public Vestro::Game::AuthoredCheck {
    ENGINE_COMPONENT(TrapSlow)
public:
    static void describe(engine::ClassBuilder<TrapSlow>& c);
    void checkAuthored(Problems& problems) const override;
    void onTriggerBegin(engine::Collider& coll) override;

private:
    bool shot_ = false;
};
