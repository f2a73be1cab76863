#pragma once
// Flies the HUD's coin images to the coin counter.
//
// A scene service: the last ControllEffect created is `instance` (none once
// it is gone). `timeFlyCoint` (seconds of game time) is the flight time to
// the counter and the delay before the HUD refreshes its coin text.
//
// One flight, AddCoinEffect(image, counter, number): the image first
// scatters by a random offset (left 10..50, up or down up to 100 canvas
// units) over timeFlyCoint * 0.25 + number * 0.05 s, then flies to the
// counter's place over timeFlyCoint s and is destroyed there. Both legs tween
// the image's anchored position on game time, so they stop while the game is
// paused. The image must carry a RectTransform; it may be destroyed at any
// time (its flight just ends). Main thread only.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::Controller {

class ControllEffect : public engine::Component {
    ENGINE_COMPONENT(ControllEffect)
public:
    static void describe(engine::ClassBuilder<ControllEffect>& c);

    static engine::Handle<ControllEffect> instance;

    float timeFlyCoint = 0.6f;

    // Starts the flight of `cointObj` (a coin image) to `dirFly` (the
    // counter); `number` is the image's place among the images of one coin.
    void AddCoinEffect(engine::GameObject& cointObj, engine::GameObject& dirFly, int number);

    void onCreated() override;

    // Where `target` is, as an anchored position of `image` (the two may have
    // different parents).
    static engine::Vec2 anchoredPlaceOf(const engine::RectTransform& image, const engine::GameObject& target);
};

}  // namespace Vestro::Game::Controller
