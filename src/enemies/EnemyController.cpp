/*
 * Draws one entry of enemyPerfabs when the object is created and builds that template under it.
 */
#include "enemies/EnemyController.h"

#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Enemy {

ENGINE_REGISTER_COMPONENT(EnemyController, engine::Component);

void EnemyController::describe(engine::ClassBuilder<EnemyController>& c) {
    c.field("enemyPerfabs", &EnemyController::enemyPerfabs);
}

void EnemyController::checkAuthored(Problems& problems) const {
    if (enemyPerfabs.empty())
        problems.errors.push_back("EnemyController.enemyPerfabs: empty; the controller has no enemy to place");
    // Reports every empty entry, whereas a run warns only about the one it happens to draw.
    for (std::size_t i = 0; i < enemyPerfabs.size(); ++i)
        if (!enemyPerfabs[i])
            problems.errors.push_back("EnemyController.enemyPerfabs[" + std::to_string(i) +
                                      "]: no template; a draw of it would place nothing");
}

void EnemyController::onCreated() {
    if (enemyPerfabs.empty()) {
        engine::Log::warning("EnemyController on '", gameObject().name(), "': enemyPerfabs is empty; no enemy placed");
        return;
    }
    // The upper bound is exclusive: three entries give an index of 0, 1 or 2. An empty list has to
    // be turned away first, as it has no index to draw.
    const int index = scene().random().range(0, static_cast<int>(enemyPerfabs.size()));
    const engine::TemplateRef& pick = enemyPerfabs[static_cast<std::size_t>(index)];
    // An empty entry keeps its share of the draw, so one among four places nothing a quarter of
    // the time.
    if (!pick) {
        engine::Log::warning("EnemyController on '", gameObject().name(), "': enemyPerfabs[", index,
                             "] names no template; no enemy placed");
        return;
    }
    pick->instantiateLocal(scene(), transform());
}

}  // namespace Vestro::Game::Enemy
