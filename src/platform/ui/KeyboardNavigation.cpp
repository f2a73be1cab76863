/*
 * Turns each frame's key presses into focus moves and button clicks. update() reads the keys,
 * lists the buttons that can take the focus, repairs a focus that has dropped out of that list,
 * and then applies the keys in a fixed order. The list is rebuilt from the UI tree whenever it is
 * needed; between frames only handles to the current and earlier focuses and the placed_ flag are
 * kept. All focus changes to a button go through focus(), which also scrolls it into view.
 */
#include "platform/ui/KeyboardNavigation.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SpatialNavigation.h"

namespace engine {

namespace {

// The scroll view whose content holds `object`, the nearest one within its canvas.
ScrollView* listHolding(GameObject& object) {
    // The walk starts at the parent, so a scroll view on the object itself does not count. The
    // content check passes over views that merely sit above the object, such as for a button
    // beside the scrolled content.
    for (Transform* t = object.transform().parent(); t; t = t->parent()) {
        for (ScrollView* s : t->gameObject().getComponents<ScrollView>())
            if (s->isActiveAndEnabled() && s->content() && object.transform().isChildOf(s->content()->transform()))
                return s;
        // Tested after the scroll views, so one on the canvas object itself is still found.
        if (t->gameObject().getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Whether a press at the middle of what shows of the node would land on `owner` or inside it.
bool pressReaches(const std::vector<UiNode>& nodes, const UiNode& node, const Transform& owner) {
    // The probe is the middle of the visible part, not of the whole button: if only the left 30 of
    // 100 pixels show, it lies 15 pixels from the left edge.
    ScreenRect shown = node.rect->windowRect();
    if (node.clipped) shown = shown.intersect(node.clip);
    if (shown.empty()) return false;
    GameObject* hit = UiTree::topTarget(nodes, shown.center());
    return hit && hit->transform().isChildOf(owner);
}

const UiNode* nodeOf(const std::vector<UiNode>& nodes, const RectTransform* rect) {
    for (const UiNode& n : nodes)
        if (n.rect == rect) return &n;
    return nullptr;
}

std::vector<ScreenRect> rectsOf(const std::vector<KeyboardNavigation::Item>& items) {
    std::vector<ScreenRect> out;
    out.reserve(items.size());
    for (const auto& i : items) out.push_back(i.rect);
    return out;
}

std::optional<std::size_t> indexOf(const std::vector<KeyboardNavigation::Item>& items, const Button* b) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].button == b) return i;
    return std::nullopt;
}

// One key press of the frame and what it asks for. The direction is read for Move only; the key
// name is kept so that the press can be matched against game keys and taken from the input.
struct Intent {
    enum class Kind { Move, Next, Previous, Press };
    std::string_view key;
    Kind kind;
    NavDirection direction = NavDirection::Up;
};

// The order is arrows, Tab, then press keys, whatever order the player hit them in, so Right and
// Return in one frame move first and click the new button.
std::vector<Intent> intentsOf(const Input& in) {
    std::vector<Intent> out;
    using K = Intent::Kind;
    constexpr std::pair<std::string_view, NavDirection> arrows[] = {{"Up", NavDirection::Up},
                                                                    {"Down", NavDirection::Down},
                                                                    {"Left", NavDirection::Left},
                                                                    {"Right", NavDirection::Right}};
    for (auto [key, d] : arrows)
        if (in.keyPressed(key)) out.push_back({key, K::Move, d});
    if (in.keyPressed("Tab"))
        out.push_back({"Tab", in.keyHeld("Left Shift") || in.keyHeld("Right Shift") ? K::Previous : K::Next});
    for (std::string_view key : {"Return", "Keypad Enter", "Space"})
        if (in.keyPressed(key)) out.push_back({key, K::Press});
    return out;
}

}  // namespace

void KeyboardNavigation::focus(Button* button) {
    // The earlier focus is not remembered here; only refocus() adds to that list.
    focused_ = button;
    if (!button) return;
    if (ScrollView* list = listHolding(button->gameObject()))
        if (auto* rect = button->gameObject().getComponent<RectTransform>()) list->scrollIntoView(*rect);
}

void KeyboardNavigation::clear() {
    focused_.reset();
    remembered_.clear();
    placed_ = false;
}

void KeyboardNavigation::remember(Button* button) {
    // Expired handles go too, and a button already listed moves to the newest place instead of
    // appearing twice.
    std::erase_if(remembered_, [button](const Handle<Button>& h) { return !h || h.get() == button; });
    remembered_.emplace_back(button);
    // One entry is added per call, so dropping the oldest one keeps the limit: a 17th pushes out
    // the first.
    if (remembered_.size() > kRemembered) remembered_.erase(remembered_.begin());
}

std::vector<KeyboardNavigation::Item> KeyboardNavigation::focusable(const Scene& scene) const {
    const std::vector<UiNode> nodes = UiTree::nodes(scene);
    std::vector<Item> out;
    for (const UiNode& n : nodes) {
        GameObject& o = n.rect->gameObject();
        Button* b = o.getComponent<Button>();
        if (!b || !b->enabled() || !b->interactable() || b->markedForDestroy()) continue;
        Item item{b, n.rect->windowRect(), nullptr, NavigationScope::of(o)};
        if (item.rect.empty()) continue;
        // What a tap there could press: this keeps out buttons behind a
        // modal window's backdrop and those clipped away.
        if (pressReaches(nodes, n, o.transform())) {
            out.push_back(item);
            continue;
        }
        // Scrolled out of a list that itself can be reached: focusing it scrolls it in.
        if (!n.clipped) continue;
        // Such a button is offered only if the middle of the list's viewport can itself be
        // pressed, so a list covered by a modal window does not bring in its hidden rows.
        ScrollView* list = listHolding(o);
        const UiNode* view = list ? nodeOf(nodes, list->viewport()) : nullptr;
        if (view && pressReaches(nodes, *view, view->rect->transform())) {
            item.scrolledOut = list;
            out.push_back(item);
        }
    }
    return out;
}

Button* KeyboardNavigation::firstInside(const std::vector<Item>& items, const NavigationScope* scope) {
    // A null result, whether for no scope, no firstFocus or nothing focusable inside it, makes
    // focusFirst() fall back to the first button in reading order.
    GameObject* first = scope ? scope->firstFocus.get() : nullptr;
    if (!first) return nullptr;
    for (std::size_t i : SpatialNavigation::readingOrder(rectsOf(items)))
        if (items[i].button->transform().isChildOf(first->transform())) return items[i].button;
    return nullptr;
}

void KeyboardNavigation::focusFirst(const std::vector<Item>& items, const NavigationScope* scope) {
    std::vector<std::size_t> order = SpatialNavigation::readingOrder(rectsOf(items));
    if (order.empty()) return;
    Button* first = firstInside(items, scope);
    focus(first ? first : items[order.front()].button);
    // Lets update() move the focus on to firstFocus if that becomes focusable later, until a key
    // is handled.
    placed_ = true;
}

void KeyboardNavigation::refocus(const std::vector<Item>& items) {
    // Read before the reset, since the old button may still exist, merely covered by a new window,
    // and is then worth remembering.
    Button* old = focused_.get();
    focused_.reset();
    // Back to where the focus was before the window or screen now closed.
    std::erase_if(remembered_, [](const Handle<Button>& h) { return !h; });
    // Searches from the newest entry back. With A, B, C remembered and only A and B focusable, C
    // is skipped, B takes the focus and resize(1) leaves just A.
    for (std::size_t i = remembered_.size(); i-- > 0;) {
        Button* b = remembered_[i].get();
        if (!indexOf(items, b)) continue;
        remembered_.resize(i);
        focus(b);
        // A restored focus is the player's own choice, so it must not be pulled to firstFocus.
        placed_ = false;
        return;
    }
    if (old) remember(old);
    if (items.empty()) return;
    // Items are in draw order, so the last one belongs to whatever is on top. With autoFocus off,
    // the old button stays remembered but nothing is focused.
    const NavigationScope* scope = items.back().scope;
    if (scope && !scope->autoFocus) return;
    focusFirst(items, scope);
}

void KeyboardNavigation::update(Scene& scene, Input& in) {
    bool pointer = in.pointerPressed();
    for (const Touch& t : in.touches()) pointer = pointer || t.began;
    if (pointer) clear();  // a mouse or touch player never sees the focus

    std::vector<Intent> intents = intentsOf(in);
    // Without keys or a focus there is nothing to do, which saves building the button list.
    if (intents.empty() && !focused_) return;
    const std::vector<Item> items = focusable(scene);
    if (focused_ && !indexOf(items, focused_.get())) refocus(items);

    // Taken after refocus(), which may have moved the focus into another scope or left it empty.
    const NavigationScope* scope = focused_        ? NavigationScope::of(focused_->gameObject())
                                   : items.empty() ? nullptr
                                                   : items.back().scope;
    if (placed_ && focused_ && scope && scope->firstFocus &&
        !focused_->transform().isChildOf(scope->firstFocus->transform()))
        if (Button* first = firstInside(items, scope)) focus(first);
    // Game keys are dropped before any press is taken, so the game still receives them.
    std::erase_if(intents, [scope](const Intent& i) { return scope && scope->isGameKey(i.key); });
    if (intents.empty() || items.empty()) return;
    // Every remaining key is taken, even one that ends up moving nothing, such as an arrow with no
    // neighbour in its direction.
    for (const Intent& i : intents) in.takeKeyPress(i.key);

    // The first key only shows where the focus is.
    if (!focused_) {
        focusFirst(items, scope);
        return;
    }
    // From here on the focus counts as the player's, so a late firstFocus no longer attracts it.
    placed_ = false;
    // Measured once for the frame: scrolling caused by focus() in the loop does not change these
    // rectangles, and their indices match those of items.
    const std::vector<ScreenRect> rects = rectsOf(items);
    bool press = false;
    for (const Intent& i : intents) {
        // Looked up again for each key, because the one before may have moved the focus.
        std::optional<std::size_t> at = indexOf(items, focused_.get());
        if (!at) break;
        switch (i.kind) {
            case Intent::Kind::Move:
                if (auto next = SpatialNavigation::neighbour(rects, *at, i.direction)) focus(items[*next].button);
                break;
            case Intent::Kind::Next:
            case Intent::Kind::Previous: {
                std::vector<std::size_t> order = SpatialNavigation::readingOrder(rects);
                auto pos = static_cast<std::size_t>(std::find(order.begin(), order.end(), *at) - order.begin());
                // Wraps at both ends. With 5 buttons, Next from 4 gives 0 and Previous from 0
                // gives (0 + 5 - 1) % 5 = 4; adding the size first keeps the unsigned value from
                // going below zero.
                pos = i.kind == Intent::Kind::Next ? (pos + 1) % order.size() : (pos + order.size() - 1) % order.size();
                focus(items[order[pos]].button);
                break;
            }
            case Intent::Kind::Press:
                press = true;
                break;
        }
    }
    // Last, and once for Return and Space together: the click may change anything.
    if (press)
        if (Button* b = focused_.get()) b->click();
}

}  // namespace engine
