#pragma once
// The keyboard focus of the UI, which game controllers reach through the
// keys they stand for (see ControllerKeys.h). Owned by the UiSystem, which
// runs it each frame after routing the pointer; the rules are in UiSystem.h.
#include <cstddef>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/DrawTypes.h"
#include "platform/ui/UiTree.h"

namespace engine {

class Button;
class Input;
class NavigationScope;
class Scene;
class ScrollView;

class KeyboardNavigation {
public:
    // A button that can take the focus now.
    struct Item {
        Button* button = nullptr;
        ScreenRect rect;                    // window pixels, the whole button
        ScrollView* scrolledOut = nullptr;  // the list it is scrolled out of, or none
        NavigationScope* scope = nullptr;   // the scope that governs it, or none
    };
    // How many earlier focuses are kept to come back to when a window closes.
    static constexpr std::size_t kRemembered = 16;

    Button* focused() const { return focused_.get(); }
    // Focuses `button` (scrolling its list to show it), without checking that
    // it could take the focus; nullptr clears it.
    void focus(Button* button);
    // Clears the focus and forgets the earlier ones (a pointer press).
    void clear();

    // The buttons that can take the focus now, in draw order (top-most last).
    std::vector<Item> focusable(const Scene& scene) const;

    // The frame's keys (after the pointer routing of the frame).
    void update(Scene& scene, Input& input);

private:
    void refocus(const std::vector<Item>& items);
    void focusFirst(const std::vector<Item>& items, const NavigationScope* scope);
    // The first focusable button inside the scope's firstFocus, in reading order.
    static Button* firstInside(const std::vector<Item>& items, const NavigationScope* scope);
    void remember(Button* button);

    Handle<Button> focused_;
    // The focus is where focusFirst put it, not moved by the player since: it
    // follows the scope's firstFocus once that shows (a screen whose Play
    // button comes in after a short animation).
    bool placed_ = false;
    std::vector<Handle<Button>> remembered_;  // oldest first
};

}  // namespace engine
