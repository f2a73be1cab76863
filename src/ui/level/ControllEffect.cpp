/*
 * Flies a coin image to a counter in two tweened legs and destroys it on arrival. AddCoinEffect
 * first scatters the image by a random offset; when that leg completes, anchoredPlaceOf works out
 * where the counter is and the second leg heads there. The callbacks hold handles because the
 * image or the counter may disappear during the flight.
 */
#include "ui/level/ControllEffect.h"

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"

namespace Vestro::Game::Controller {

using engine::Log;
using engine::Vec2;

ENGINE_REGISTER_COMPONENT(ControllEffect, engine::Component);

engine::Handle<ControllEffect> ControllEffect::instance;

void ControllEffect::describe(engine::ClassBuilder<ControllEffect>& c) {
    c.field("timeFlyCoint", &ControllEffect::timeFlyCoint);
}

// Takes over unconditionally, so the component created last is the instance.
void ControllEffect::onCreated() { instance = this; }

Vec2 ControllEffect::anchoredPlaceOf(const engine::RectTransform& image, const engine::GameObject& target) {
    // The counter sits under the HUD and the image under the canvas, so their
    // anchored positions are in different spaces: go through the image's parent.
    const engine::Transform& self = image.transform();
    Vec2 targetWorld = target.transform().position();
    // Used as it stands only when the image has no parent. Otherwise both points are converted
    // into the parent's space, which removes its scale and rotation: under an unrotated parent of
    // scale 2, a world distance of 100 becomes 50.
    Vec2 delta = targetWorld - self.position();
    if (const engine::Transform* parent = self.parent())
        delta = parent->inverseTransformPoint(targetWorld) - parent->inverseTransformPoint(self.position());
    // Adding a difference to the current anchored position keeps the image's own anchor setup out
    // of the calculation.
    return image.anchoredPosition() + delta;
}

void ControllEffect::AddCoinEffect(engine::GameObject& cointObj, engine::GameObject& dirFly, int number) {
    auto* rect = cointObj.getComponent<engine::RectTransform>();
    auto* tweens = scene().system<engine::TweenSystem>();
    if (!rect || !tweens) {
        Log::error("ControllEffect: coin image '", cointObj.name(), "' ",
                   rect ? "has no tween system" : "has no RectTransform", "; it is removed unflown");
        scene().destroy(cointObj);
        return;
    }
    engine::Random& random = scene().random();
    // The upper bound is exclusive, giving -100..99. This draw comes before the horizontal one;
    // swapping them would change which random value goes to which axis.
    const float rdy = static_cast<float>(random.range(-100, 100));
    // Asked with the bounds in this order; the random source swaps them, so -50..-11.
    const float rdx = static_cast<float>(random.range(-10, -50));
    const Vec2 offset{rdx, rdy};

    engine::Handle<engine::RectTransform> image(rect);
    engine::Handle<engine::GameObject> target(&dirFly);
    engine::Handle<engine::GameObject> imageObj(&cointObj);
    auto get = [image] { return image ? image->anchoredPosition() : Vec2{}; };
    auto set = [image](Vec2 p) {
        if (image) image->setAnchoredPosition(p);
    };
    // With timeFlyCoint at 1, number 0 scatters for 0.25 s and number 4 for 0.45 s, so coins
    // started together leave for the counter 0.05 s apart.
    const float firstLeg = timeFlyCoint * 0.25f + static_cast<float>(number) * 0.05f;
    const float secondLeg = timeFlyCoint;
    tweens->value(cointObj, get, set, rect->anchoredPosition() + offset, firstLeg)
        .onComplete([image, target, imageObj, offset, secondLeg, set] {
            if (!image || !imageObj) return;
            engine::Scene& scene = imageObj->scene();
            auto* tweens = scene.system<engine::TweenSystem>();
            if (!target || !tweens) {
                // The counter went away (the HUD was rebuilt): nothing to fly to.
                scene.destroy(*imageObj);
                return;
            }
            // Looked up only now, so a counter that moved during the first leg is still met; the
            // goal then stays fixed for the second leg.
            Vec2 to = anchoredPlaceOf(*image, *target);
            // The second leg starts displaced by the scatter once more.
            auto displaced = [image, offset] { return image ? image->anchoredPosition() + offset : Vec2{}; };
            // For an image starting at (0, 0) with offset (-30, 40), the first leg ends at (-30,
            // 40) and this one begins at (-60, 80).
            tweens->value(*imageObj, displaced, set, to, secondLeg).onComplete([imageObj] {
                if (imageObj) imageObj->scene().destroy(*imageObj);
            });
        });
}

}  // namespace Vestro::Game::Controller
