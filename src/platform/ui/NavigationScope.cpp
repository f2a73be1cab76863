/*
 * Answers two questions for keyboard navigation: which scope governs an object, found by walking
 * up its parents, and whether that scope leaves a key to the game.
 */
#include "platform/ui/NavigationScope.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavigationScope, Component);

void NavigationScope::describe(ClassBuilder<NavigationScope>& c) {
    c.field("gameKeys", &NavigationScope::gameKeys)
        .field("autoFocus", &NavigationScope::autoFocus)
        .field("firstFocus", &NavigationScope::firstFocus);
}

bool NavigationScope::isGameKey(std::string_view key) const {
    auto same = [key](const std::string& k) {
        // Names of different length never match. The casts are needed because tolower is undefined
        // for negative char values.
        return std::equal(k.begin(), k.end(), key.begin(), key.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return std::any_of(gameKeys.begin(), gameKeys.end(), same);
}

NavigationScope* NavigationScope::of(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        // A disabled scope is passed over and the search goes on upwards. The canvas test comes
        // afterwards, so a scope on the canvas object counts.
        for (NavigationScope* s : t->gameObject().getComponents<NavigationScope>())
            if (s->enabled() && !s->markedForDestroy()) return s;
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace engine
