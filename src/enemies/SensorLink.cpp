/*
 * Connects enemies to their catch sensors. listen subscribes a callback to the sensor's event,
 * setRadius and setBox resize the collider on the sensor's object, and problemWith makes the same
 * checks but returns text instead of logging. The functions keep no state; the subscription lives
 * in the sensor's event.
 */
#include "enemies/SensorLink.h"

#include "enemies/Enemy.h"
#include "enemies/WifiCatchPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"

namespace Vestro::Game::Enemy {

using engine::Log;

namespace {

// Tests the handle and logs the warning in one step, so listen can return early on false.
bool present(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field) {
    if (sensor) return true;
    Log::warning(enemy.className(), " on '", enemy.gameObject().name(), "': field '", field,
                 "' names no catch sensor; the enemy never notices the runner there");
    return false;
}

}  // namespace

void SensorLink::listen(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field,
                        std::function<void(Enemy&, bool)> onReport) {
    if (!present(enemy, sensor, field)) return;
    // The listener holds a handle instead of the reference, because the sensor's event may fire
    // after the enemy is gone. The handle is then empty and the report is dropped.
    engine::Handle<Enemy> self(&enemy);
    sensor->catchPlayer.add([self, onReport = std::move(onReport)](bool caught) {
        if (Enemy* e = self.get()) onReport(*e, caught);
    });
}

void SensorLink::setRadius(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field,
                           float radius) {
    // An empty field returns silently here and in setBox; the warning for it comes from listen.
    // What gets logged here is a sensor without the right collider.
    if (!sensor) return;
    if (auto* circle = sensor->gameObject().getComponent<engine::CircleCollider>())
        circle->setRadius(radius);
    else
        Log::warning(enemy.className(), " on '", enemy.gameObject().name(), "': the sensor of field '", field,
                     "' has no CircleCollider to size");
}

void SensorLink::setBox(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field, float w,
                        float h) {
    if (!sensor) return;
    if (auto* box = sensor->gameObject().getComponent<engine::BoxCollider>())
        box->setSize({w, h});
    else
        Log::warning(enemy.className(), " on '", enemy.gameObject().name(), "': the sensor of field '", field,
                     "' has no BoxCollider to size");
}

std::string SensorLink::problemWith(const engine::Handle<WifiCatchPlayer>& sensor, bool circle) {
    // The empty case must come first, since the next line dereferences the handle.
    if (!sensor) return "empty; the enemy would never notice the runner";
    engine::GameObject& obj = sensor->gameObject();
    if (circle ? !obj.getComponent<engine::CircleCollider>() : !obj.getComponent<engine::BoxCollider>())
        return std::string("the sensor '") + obj.name() + "' has no " + (circle ? "CircleCollider" : "BoxCollider") +
               " to size";
    return "";
}

}  // namespace Vestro::Game::Enemy
