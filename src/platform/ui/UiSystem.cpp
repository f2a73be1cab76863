/*
 * Drives the UI of a scene: it lays out the canvases, routes the pointer to buttons and scroll
 * views, and draws the elements with the focus ring on top. Each frame onFrameBegin runs layout
 * first, then the pointer, then the scroll views' step, then keyboard navigation, so each stage
 * sees the results of the one before. A press lives in tracking_, pressed_ and scroll_ from
 * beginPress through trackPointer to endPress, and once it turns into a drag it can no longer
 * click. Drawing is reached through an overlay that attachTo registers with the render system.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

template <class T>
T* nearestAtOrAbove(GameObject& object) {
    // The canvas's own object is still searched before the walk stops, and disabled components are
    // passed over in favour of ones further up.
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (T* c : t->gameObject().getComponents<T>())
            if (c->enabled()) return c;
        if (t->gameObject().getComponent<Canvas>()) break;  // nothing above the canvas handles its presses
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(Input& input, Scene* scene)
    : input_(&input), scene_(scene), navigation_(std::make_unique<KeyboardNavigation>()) {}

UiSystem::~UiSystem() = default;

Vec2 UiSystem::screenSize() const {
    // An explicit size wins, then the renderer's window, then the default; a size with a zero side
    // is passed over, as draw divides by both.
    if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) return screenSize_;
    if (render_ && render_->renderer()) {
        Vec2 w = render_->renderer()->windowSize();
        if (w.x > 0.0f && w.y > 0.0f) return w;
    }
    return Canvas::kDefaultReference;
}

float UiSystem::pixelsPerPoint() const {
    if (render_ && render_->renderer()) return render_->renderer()->pixelsPerPoint();
    return 1.0f;
}

void UiSystem::attachTo(RenderSystem& render) {
    if (render_ == &render) return;
    // The old overlay goes first, otherwise two render systems would draw this UI.
    if (render_) render_->removeOverlay(overlayId_);
    render_ = &render;
    // The render system may outlive this system; the token tells the overlay.
    std::weak_ptr<char> alive = alive_;
    // The token is tested before scene_, because reading scene_ already goes through this object.
    overlayId_ = render.addOverlay(RenderSystem::kOverlayUi, [this, alive](Renderer& r) {
        if (alive.expired() || !scene_) return;
        draw(*scene_, r);
    });
}

const std::vector<Canvas*>& UiSystem::canvases(const Scene& scene) {
    if (&scene != canvasesScene_ || scene.hierarchyRevision() != canvasesRevision_) {
        canvasesScene_ = &scene;
        canvasesRevision_ = scene.hierarchyRevision();
        found_ = UiTree::canvasesInHierarchyOrder(scene);
    }
    // Sort orders may change without a change of the hierarchy.
    canvases_ = found_;
    // The sort works on a fresh copy, so found_ stays in hierarchy order for the next call. The
    // returned list is overwritten by that call.
    UiTree::sortByOrder(canvases_);
    return canvases_;
}

void UiSystem::layout(const Scene& scene) {
    for (Canvas* c : canvases(scene)) UiLayout::layoutCanvas(*c);
}

GameObject* UiSystem::hitTest(const Scene& scene, Vec2 window) const {
    // Runs no layout pass itself; onFrameBegin has done so before it routes the pointer.
    return UiTree::topTarget(UiTree::nodes(scene), window);
}

std::optional<Vec2> UiSystem::locate(const Scene& scene, std::string_view nameOrPath) {
    layout(scene);
    auto nodes = UiTree::nodes(scene);
    // A slash means a path, which names one object; if that object is not among the UI nodes the
    // answer is empty, with no search by bare name.
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* target = scene.find(nameOrPath);
        for (const UiNode& n : nodes)
            if (&n.rect->gameObject() == target) return n.rect->windowCenter();
        return std::nullopt;
    }
    // Searched backwards, so among elements of the same name the one drawn last, on top, is found.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        if (it->rect->gameObject().name() == nameOrPath) return it->rect->windowCenter();
    return std::nullopt;
}

std::optional<Vec2> UiSystem::locate(std::string_view nameOrPath) {
    if (!scene_) return std::nullopt;
    return locate(*scene_, nameOrPath);
}

void UiSystem::draw(const Scene& scene, Renderer& renderer) {
    layout(scene);
    Vec2 screen = screenSize();
    // Output pixels per window pixel. A window of 800 by 600 drawn at 1600 by 1200 gives 2 and 2,
    // and the UI point (100, 500) lands at (200, 1200 - 1000) = (200, 200).
    float sx = static_cast<float>(renderer.width()) / screen.x;
    float sy = static_cast<float>(renderer.height()) / screen.y;
    // UI world is window pixels with y up; the output is y down.
    Affine2 toOutput{sx, 0.0f, 0.0f, -sy, 0.0f, screen.y * sy};
    for (const UiNode& n : UiTree::nodes(scene)) {
        // Each node starts without a clip, so that of the previous node does not carry over.
        renderer.resetClip();
        if (n.clipped) {
            if (n.clip.empty()) continue;
            // Clip rectangles are already y down, so they are scaled but not flipped.
            renderer.pushClip({n.clip.x * sx, n.clip.y * sy, n.clip.w * sx, n.clip.h * sy});
        }
        bool haveQuad = false;
        UiQuad quad;
        for (const auto& c : n.rect->gameObject().components()) {
            auto* g = c->as<Graphic>();
            if (!g || g->markedForDestroy() || !g->isActiveAndEnabled()) continue;
            // Worked out at the first live graphic and shared by the rest, so elements that draw
            // nothing cost no quad.
            if (!haveQuad) {
                quad = Graphic::quadOf(*n.rect, toOutput);
                haveQuad = true;
            }
            g->draw(renderer, quad);
        }
    }
    renderer.resetClip();
    // Comes last and with the clip reset, so the ring lies over everything and is not cut off by a
    // scroll view.
    drawFocus(scene, renderer, sx, sy);
}

void UiSystem::drawFocus(const Scene& scene, Renderer& renderer, float sx, float sy) {
    Button* b = focusedButton();
    if (!b || !b->isActiveAndEnabled() || !b->interactable()) return;
    auto* rect = b->gameObject().getComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return;
    ScreenRect w = rect->windowRect();
    ScreenRect out{w.x * sx, w.y * sy, w.w * sx, w.h * sy};
    // Output pixels per canvas unit, which lets the ring scale with the canvas.
    float unit = canvas->scaleFactor() * sy;
    for (FocusRing* style : scene.findTracked<FocusRing>())
        if (style->isActiveAndEnabled()) {
            // The first active FocusRing in the scene sets the style; the plain ring is only the
            // fallback.
            style->draw(renderer, out, unit);
            return;
        }
    FocusRing::drawPlain(renderer, out, unit);
}

Button* UiSystem::focusedButton() const { return navigation_->focused(); }

void UiSystem::setFocus(Button* button) { navigation_->focus(button); }

std::vector<Button*> UiSystem::focusableButtons(const Scene& scene) const {
    std::vector<Button*> out;
    for (const auto& item : navigation_->focusable(scene)) out.push_back(item.button);
    return out;
}

// --- pointer routing -----------------------------------------------------------

void UiSystem::onFrameBegin(Scene& scene) {
    scene_ = &scene;
    layout(scene);
    Input& in = *input_;
    Vec2 pos = in.pointerPosition();
    // A release ends the press of an earlier frame, even when a new press
    // follows it in this frame; the pointer then already reads the new
    // press's place, so the old one ends where it was last seen.
    if (tracking_ && in.pointerReleased()) endPress(scene, in.pointerPressed() ? lastPointer_ : pos);
    // Follows the release check, so a press that has just ended is not tracked any further.
    if (tracking_ && in.pointerHeld()) trackPointer(scene, pos);
    if (in.pointerPressed() && !in.pressTakenByUi()) {
        // The press starts where the pointer went down, which may differ from where it is now;
        // tracking it on to pos at once can already turn it into a drag.
        beginPress(scene, in.pointerPressPosition());
        if (tracking_) {
            if (in.pointerHeld())
                trackPointer(scene, pos);
            else if (in.pointerReleased())
                endPress(scene, pos);  // down and up within this frame
        }
    }
    // Only the pointer's finger presses buttons; another finger landing on
    // the UI is still the UI's, not a tap on the level.
    for (const Touch& t : in.touches())
        if (t.began && !t.drivesPointer && !t.takenByUi && hitTest(scene, t.position)) in.markTouchTakenByUi(t.id);
    // Unscaled time keeps lists moving while the game is paused.
    float dt = scene.time().unscaledDeltaTime();
    // After the pointer, so the speed measured during a drag includes this frame's movement.
    for (ScrollView* s : scene.findTracked<ScrollView>())
        if (s->isActiveAndEnabled()) s->step(dt);
    if (!navigationBlocked_) navigation_->update(scene, in);
}

bool UiSystem::isOver(const Scene& scene, const Button& button, Vec2 window) const {
    GameObject* hit = hitTest(scene, window);
    // A hit on something inside the button counts, while an element from elsewhere lying over the
    // button blocks it.
    return hit && hit->transform().isChildOf(button.transform());
}

void UiSystem::beginPress(Scene& scene, Vec2 window) {
    tracking_ = dragging_ = false;
    pressed_.reset();
    scroll_.reset();
    GameObject* hit = hitTest(scene, window);
    // With nothing hit, the press is not marked as taken and tracking_ stays false, which leaves
    // it to the game.
    if (!hit) return;
    input_->markPressTakenByUi();
    tracking_ = true;
    pressStart_ = lastPointer_ = window;
    Button* b = nearestAtOrAbove<Button>(*hit);
    // A button that is not interactable gets no press, and none is looked for above it.
    if (b && b->interactable()) {
        pressed_ = b;
        b->setPressed(true);
    }
    // Looked up separately from the button, so a press on a button in a list can still become a
    // scroll.
    scroll_ = nearestAtOrAbove<ScrollView>(*hit);
}

void UiSystem::trackPointer(Scene& scene, Vec2 window) {
    lastPointer_ = window;
    ScrollView* s = scroll_.get();
    if (!dragging_ && s && Vec2::distance(window, pressStart_) > dragThreshold_) {
        // The drag takes the press over: the button it began on will not click.
        dragging_ = true;
        if (Button* b = pressed_.get()) b->setPressed(false);
        pressed_.reset();
        // Begins at the press point, not at the current one, so the distance used up by the
        // threshold is made good by the dragTo below.
        s->beginDrag(pressStart_);
    }
    if (dragging_) {
        if (s) s->dragTo(window);
        return;
    }
    // Sliding off the button releases its pressed look, and sliding back restores it.
    if (Button* b = pressed_.get()) b->setPressed(isOver(scene, *b, window));
}

void UiSystem::endPress(Scene& scene, Vec2 window) {
    // Copied because pressed_ is cleared below, ahead of the click. After a drag it is already
    // empty, so nothing clicks.
    Handle<Button> button = pressed_;
    if (dragging_)
        if (ScrollView* s = scroll_.get()) s->endDrag();
    tracking_ = dragging_ = false;
    pressed_.reset();
    scroll_.reset();
    Button* b = button.get();
    if (!b) return;
    // Tested at the place of release: letting go outside the button cancels the click.
    bool over = isOver(scene, *b, window);
    b->setPressed(false);
    if (over) b->click();  // last: the handler may change anything, this system included
}

}  // namespace engine
