#pragma once
// The UI toolkit's engine system: lays out every canvas, routes the pointer
// to UI elements, and draws the canvases as a screen-space overlay.
//
// Each frame, in onFrameBegin (after the app has fed the frame's input; add
// this system before physics so a press it takes never reaches the runner):
//   1. lays out every canvas in which something changed (see UiLayout.h);
//   2. a press that the ads overlay has not taken goes to the top-most
//      raycast target under it: canvases by sort order, then hierarchy order
//      with later siblings on top; clipping (scroll views, RectMask) hides
//      what lies outside. Raycast targets are enabled Graphics with
//      raycastTarget (default on for Image, off for Text), whatever their
//      alpha, and Buttons. The press is marked on Input
//      (markPressTakenByUi) so the game does not take it for a tap on the
//      level: a full-screen invisible panel of a modal dialog blocks it.
//      The nearest Button at or above the target handles the press; a
//      non-interactable one still blocks it (as common toolkits do) but does
//      nothing;
//   3. a Button fires onClick when the press that went down on it is
//      released over it (a press and release within one frame clicks too,
//      and so does an input track's `press <name>`: down one frame, up the
//      next). Moving the pointer past dragThreshold() inside a ScrollView
//      turns the press into a drag of that view and cancels the click;
//   4. scroll views run their inertia on unscaled time (menus scroll while
//      the game is paused);
//   5. keyboard navigation (game controllers arrive as the keys they stand
//      for, see ControllerKeys.h), below.
// Drawing (attachTo): canvases by sort order, elements in hierarchy order,
// only active ones, each clipped by its scroll views and masks; then the
// focus ring (see FocusRing.h) over everything.
//
// Keyboard focus:
//   - Focusable: enabled, interactable Buttons that a tap could press now,
//     i.e. a press at the middle of what shows of the button lands on it or
//     inside it. So an open alert or window whose backdrop covers the screen
//     takes the focus from the screen behind it, and hidden, clipped-away
//     and covered buttons are skipped. A button scrolled out of a list
//     (ScrollView) that can itself be reached stays focusable, and focusing
//     it scrolls the list to show it.
//   - Nothing has the focus until a navigation key is pressed; that first
//     key only puts the focus on the first button (see NavigationScope's
//     firstFocus, else the first in reading order). A pointer press or a
//     touch clears the focus.
//   - Up/Down/Left/Right move to the nearest button that way (see
//     SpatialNavigation.h); nothing that way keeps the focus. Tab and
//     Shift+Tab go through the buttons in reading order, wrapping around.
//   - Return, Keypad Enter and Space press the focused button: its onClick,
//     as a click does (the game's click sound and effects come with it).
//   - Every key navigation uses is taken from the game for the frame
//     (Input::takeKeyPress), so a Space that presses a button never also
//     jumps. Keys a NavigationScope names as game keys are left alone.
//   - When the focused button stops being focusable (its screen hid, a
//     window opened over it) the focus goes back to the button it last
//     left that is focusable again (closing a window returns to where the
//     player was), else to the first button of what is now on top, unless
//     that scope has autoFocus off; with nothing focusable it clears.
//   - While navigation is blocked (a full-screen ad shows) keys do nothing.
//
// Not owned: the Input (and the RenderSystem after attachTo) must outlive
// the system. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Input;
class KeyboardNavigation;
class RenderSystem;
class Renderer;
class Scene;
class ScrollView;

class UiSystem : public SceneSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;  // window pixels

    // `scene` lets locate() work before the first frame; otherwise the
    // system learns its scene at the first frame.
    explicit UiSystem(Input& input, Scene* scene = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Input& input() const { return *input_; }

    // The window size in window pixels: the one set here, else the attached
    // renderer's, else 1280x720. {0, 0} goes back to following the renderer.
    void setScreenSize(Vec2 windowPixels) { screenSize_ = windowPixels; }
    Vec2 screenSize() const;
    float pixelsPerPoint() const;  // output pixels per window pixel

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float windowPixels) { dragThreshold_ = windowPixels > 0.0f ? windowPixels : 0.0f; }

    // Draws the canvases as the render system's overlay RenderSystem::kOverlayUi.
    void attachTo(RenderSystem& render);

    // Brings the layout of every active canvas up to date now (only those in
    // which something changed are laid out again).
    void layout(const Scene& scene);
    // The top-most raycast target under a window point (after a layout), or nullptr.
    GameObject* hitTest(const Scene& scene, Vec2 window) const;
    // Centre in window pixels of the active UI object named `nameOrPath` (a
    // name, or a path of names from a root), after a layout: for the input
    // track's `press <name>`. With several of one name, the top-most drawn
    // one (what a finger would see). nullopt for no such UI object.
    std::optional<Vec2> locate(const Scene& scene, std::string_view nameOrPath);
    std::optional<Vec2> locate(std::string_view nameOrPath);

    // Draws every canvas through `renderer` (the overlay calls it).
    void draw(const Scene& scene, Renderer& renderer);

    // The button the pointer is holding down (none when not pressed or dragging).
    Button* pressedButton() const { return pressed_.get(); }
    ScrollView* draggedScrollView() const { return dragging_ ? scroll_.get() : nullptr; }

    // --- Keyboard focus (see above).
    Button* focusedButton() const;
    // Focuses a button (nullptr clears), scrolling its list to show it. A
    // button that cannot take the focus loses it at the next frame.
    void setFocus(Button* button);
    // The buttons that can take the focus now, in draw order (after a layout).
    std::vector<Button*> focusableButtons(const Scene& scene) const;
    // The app blocks navigation while a full-screen ad covers the UI.
    void setNavigationBlocked(bool on) { navigationBlocked_ = on; }

    void onFrameBegin(Scene& scene) override;

private:
    void beginPress(Scene& scene, Vec2 window);
    void trackPointer(Scene& scene, Vec2 window);
    void endPress(Scene& scene, Vec2 window);
    // The top-most target under the point is the button or lies inside it.
    bool isOver(const Scene& scene, const Button& button, Vec2 window) const;
    void drawFocus(const Scene& scene, Renderer& renderer, float sx, float sy);
    // UiTree::canvases, found again only after the scene's hierarchy changed.
    const std::vector<Canvas*>& canvases(const Scene& scene);

    Input* input_;
    Scene* scene_;
    RenderSystem* render_ = nullptr;
    int overlayId_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    Vec2 screenSize_{};
    float dragThreshold_ = kDefaultDragThreshold;

    bool tracking_ = false;  // a press that went down on the UI is held
    bool dragging_ = false;
    Vec2 pressStart_{};
    Vec2 lastPointer_{};
    Handle<Button> pressed_;
    Handle<ScrollView> scroll_;

    const Scene* canvasesScene_ = nullptr;
    std::uint64_t canvasesRevision_ = 0;
    std::vector<Canvas*> found_;     // hierarchy order
    std::vector<Canvas*> canvases_;  // by sort order

    std::unique_ptr<KeyboardNavigation> navigation_;
    bool navigationBlocked_ = false;
};

}  // namespace engine
