#pragma once
// How an enemy hears its catch sensors: listens to a WifiCatchPlayer's event
// for as long as the enemy lives (a listener never calls into a destroyed
// enemy), and sizes the sensor's own collider. Each call warns, naming the
// enemy and the field, when the sensor or its collider is missing.
#include <functional>
#include <string>

#include "platform/core/Handle.h"

namespace Vestro::Game::Enemy {

class Enemy;
class WifiCatchPlayer;

class SensorLink {
public:
    static void listen(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field,
                       std::function<void(Enemy&, bool)> onReport);
    // The radius of the sensor's CircleCollider.
    static void setRadius(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field, float radius);
    // The size of the sensor's BoxCollider.
    static void setBox(Enemy& enemy, const engine::Handle<WifiCatchPlayer>& sensor, const char* field, float w,
                       float h);
    // The problem with a sensor field for vestro-check ("" when usable):
    // `circle` asks for a CircleCollider, otherwise a BoxCollider.
    static std::string problemWith(const engine::Handle<WifiCatchPlayer>& sensor, bool circle);
};

}  // namespace Vestro::Game::Enemy
