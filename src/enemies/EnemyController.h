#pragma once
// Places one enemy picked at random: when created, an index is drawn from the
// scene's seeded random source, uniformly over enemyPerfabs, and that
// template is built as a child of this object at its authored local
// placement. An empty list (or an empty entry) places nothing and warns.
#include <vector>

#include "level/AuthoredCheck.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace Vestro::Game::Enemy {

class EnemyController : public engine::Component, public AuthoredCheck {
    ENGINE_COMPONENT(EnemyController)
public:
    std::vector<engine::TemplateRef> enemyPerfabs;

    static void describe(engine::ClassBuilder<EnemyController>& c);
    void checkAuthored(Problems& problems) const override;
    void onCreated() override;
};

}  // namespace Vestro::Game::Enemy
