#pragma once
// Put on the root of a screen or window to tune keyboard navigation for the
// buttons inside it (see UiSystem.h for the focus rules). It governs the
// buttons below it up to their canvas; a nearer scope wins, and a nested
// canvas starts afresh, so a window with a canvas of its own does not
// inherit the scope of the screen that holds it.
//
//   gameKeys    keys the game itself reads while these buttons are on top
//               (a run's HUD: ["Space", "Up"], the jump keys): navigation
//               neither moves with them nor presses with them, nor takes
//               their presses from the game. Names as Input's, any case.
//   autoFocus   whether a keyboard focus carried over from another screen
//               lands here by itself (default true). Off for the HUD: a
//               player who started the run from the keyboard sees no focus
//               in it until they ask for one with an arrow key or Tab.
//   firstFocus  where the focus starts when it comes here: this button, or
//               the first focusable button inside this object in reading
//               order; null (default) for the first of the whole scope.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Handle.h"

namespace engine {

template <class T>
class ClassBuilder;

class NavigationScope : public Component {
    ENGINE_COMPONENT(NavigationScope)
public:
    static void describe(ClassBuilder<NavigationScope>& c);

    std::vector<std::string> gameKeys;
    bool autoFocus = true;
    Handle<GameObject> firstFocus;

    bool isGameKey(std::string_view key) const;

    // The scope that governs `object`: the nearest enabled one at or above
    // it, up to and including its canvas object; nullptr for none.
    static NavigationScope* of(GameObject& object);
};

}  // namespace engine
