/*
 * Checks which UI element takes a pointer press, when that press becomes a click, and what is left
 * for the game. Tests feed pointer events to the shared input inside a frame callback, so the UI
 * handles them as that frame runs, then read click counters, tints and pressTakenByUi. Drawing
 * order, raycast targets and active state decide who gets the press; where it started and where it
 * is released decide the click. Window coordinates start at the top left of a 1280x720 screen, so
 * at({0, 0}, size) is centred on (640, 360). The closing tests find buttons by name, as input
 * tracks do.
 */
#include "UiFixture.h"
#include "platform/input/InputTrack.h"
#include "platform/input/InputTrackPlayer.h"

namespace engine::test {
namespace {

// Stands in for the runner: counts the taps the game gets, in a physics step as the runner would.
class TapCounter : public Component {
public:
    explicit TapCounter(Input& in) : input(&in) {}
    // Taps are counted separately here and in onFrame because a press taken by the UI must be
    // hidden from both. If the UI handled the press after the physics step, taps would reach 1
    // while framesTapped stayed 0.
    void onPhysicsStep() override { taps += input->tapForGame() ? 1 : 0; }
    void onFrame() override { framesTapped += input->tapForGame() ? 1 : 0; }
    Input* input;
    int taps = 0;
    int framesTapped = 0;
};

class PointerRoutingTest : public UiFixture {
protected:
    // The UiFixture base is fully constructed before this initialiser runs, so makeCanvas can
    // already use its scene.
    PointerRoutingTest() : canvas(makeCanvas()) {}
    Canvas& canvas;
};

TEST_F(PointerRoutingTest, LaterSiblingOnTopTakesThePress) {
    int under = 0, over = 0;
    // Under spans x 540 to 740 and Over, shifted 50 to the right, 590 to 790. So x 700 lies in
    // both and 560 in Under alone.
    button("Under", canvas, at({0, 0}, {200, 100}), &under);
    button("Over", canvas, at({50, 0}, {200, 100}), &over);
    tap({700, 360});  // inside both
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap({560, 360});  // only inside Under
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(PointerRoutingTest, CanvasSortOrderComesBeforeHierarchyOrder) {
    int front = 0, back = 0, sameOrderLater = 0;
    Canvas& popup = canvas;
    popup.setSortOrder(5);
    button("Front", popup, at({0, 0}, {200, 100}), &front);
    // This canvas comes later in the hierarchy but has order 0 against 5, so hierarchy order alone
    // would give the tap to Back.
    Canvas& later = makeCanvas("LaterCanvas", 0);
    button("Back", later, at({0, 0}, {200, 100}), &back);
    tap({640, 360});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
    // With equal orders the later canvas in the hierarchy is on top.
    Canvas& third = makeCanvas("ThirdCanvas", 5);
    button("Top", third, at({0, 0}, {200, 100}), &sameOrderLater);
    tap({640, 360});
    EXPECT_EQ(sameOrderLater, 1);
    EXPECT_EQ(front, 1);
}

TEST_F(PointerRoutingTest, LabelLetsThePressThroughToItsButton) {
    int clicks = 0;
    Button& b = button("Play", canvas, at({0, 0}, {200, 80}), &clicks);
    // The label stretches over the whole button, so the tap is certain to land on it. If Text took
    // presses, the button would get none.
    RectTransform& label = element("Label", b, stretch());
    label.gameObject().addComponent<Text>().setText("PLAY");
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, IconInsideAButtonClicksTheButton) {
    int clicks = 0;
    Button& b = button("Shop", canvas, at({0, 0}, {200, 80}), &clicks);
    // Unlike Text, an Image is a raycast target, so the icon itself is hit at (640, 360) and the
    // click has to pass up to the parent button.
    element("Icon", b, at({0, 0}, {40, 40})).gameObject().addComponent<Image>();
    tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, NonInteractableButtonBlocksThePressAndDoesNothing) {
    int below = 0, self = 0;
    button("Below", canvas, at({0, 0}, {300, 300}), &below);
    Button& video = button("Video", canvas, at({0, 0}, {200, 100}), &self);
    video.setInteractable(false);
    // The press and the release go in separate frames so that the state in between can be checked:
    // the press is taken, yet no button counts as pressed.
    frame([&] { input.pointerDown({640, 360}); });
    EXPECT_TRUE(input.pressTakenByUi()) << "it still blocks, as a raycast target";
    EXPECT_EQ(ui->pressedButton(), nullptr);
    frame([&] { input.pointerUp({640, 360}); });
    EXPECT_EQ(self, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(video.targetGraphic()->stateTint(), video.disabledColor()) << "the disabled look";
    EXPECT_FALSE(video.click());
    video.setInteractable(true);
    EXPECT_EQ(video.targetGraphic()->stateTint(), video.normalColor());
    tap({640, 360});
    EXPECT_EQ(self, 1);
}

// One press position and whether the UI should take it; the label also names the test.
struct TakenCase {
    const char* label;
    Vec2 press;
    bool taken;
};
// GoogleTest finds this overload by argument type and prints the label in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.label; }

class PressTakenTest : public PointerRoutingTest, public ::testing::WithParamInterface<TakenCase> {};

// Layout: a button at the centre, a text label at the left, an invisible panel at the right.
TEST_P(PressTakenTest, OnlyRaycastTargetsTakeThePress) {
    // In window x the button covers 590 to 690, the text 140 to 340 and the clear panel 940 to
    // 1140, all with y 310 to 410. The emptyScreen press at y 100 is above all three.
    button("Pause", canvas, at({0, 0}, {100, 100}));
    element("Score", canvas, at({-400, 0}, {200, 100})).gameObject().addComponent<Text>().setText("123");
    element("Blocker", canvas, at({400, 0}, {200, 100})).gameObject().addComponent<Image>().setColor(Color::clear());
    auto& runner = scene.createObject("Runner").addComponent<TapCounter>(input);
    // Without this frame the press could arrive before the counter has started, and a count of 0
    // would then prove nothing.
    frame();  // the counter starts
    frame([&] { input.pointerDown(GetParam().press); });
    EXPECT_EQ(input.pressTakenByUi(), GetParam().taken);
    EXPECT_EQ(runner.framesTapped, GetParam().taken ? 0 : 1);
    EXPECT_EQ(runner.taps, GetParam().taken ? 0 : 1) << "what the runner sees in its physics step";
}

// The generator turns labels into test name suffixes, so they must be unique and use characters
// GoogleTest accepts in names, which is why they have no spaces.
INSTANTIATE_TEST_SUITE_P(Targets, PressTakenTest,
                         ::testing::Values(TakenCase{"button", {640, 360}, true},
                                           TakenCase{"emptyScreen", {640, 100}, false},
                                           TakenCase{"textIsNoTarget", {240, 360}, false},
                                           TakenCase{"invisiblePanelBlocks", {1040, 360}, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverTheButton) {
    int clicks = 0;
    Button& b = button("Ok", canvas, at({0, 0}, {200, 100}), &clicks);
    frame([&] { input.pointerDown({640, 360}); });
    EXPECT_TRUE(b.pressed());
    EXPECT_EQ(b.targetGraphic()->stateTint(), b.pressedColor()) << "pressed feedback";
    // The button ends at y 410, so y 600 is well below it. The press stays down; only the pointer
    // has left.
    frame([&] { input.pointerMove({640, 600}); });
    EXPECT_FALSE(b.pressed()) << "off the button it lets go of the look";
    EXPECT_EQ(b.targetGraphic()->stateTint(), b.normalColor());
    frame([&] { input.pointerUp({640, 600}); });
    EXPECT_EQ(clicks, 0);

    frame([&] { input.pointerDown({640, 360}); });
    frame([&] { input.pointerMove({640, 600}); });
    frame([&] { input.pointerMove({650, 370}); });
    EXPECT_TRUE(b.pressed());
    frame([&] { input.pointerUp({650, 370}); });
    EXPECT_EQ(clicks, 1) << "back over it before the release";
    EXPECT_FALSE(b.pressed());
}

TEST_F(PointerRoutingTest, PressStartedElsewhereDoesNotClickOnRelease) {
    int clicks = 0;
    button("Ok", canvas, at({0, 0}, {200, 100}), &clicks);
    // The press starts on empty screen and the pointer then slides over the button, so the release
    // position alone would wrongly count as a click.
    frame([&] { input.pointerDown({100, 100}); });
    frame([&] { input.pointerMove({640, 360}); });
    frame([&] { input.pointerUp({640, 360}); });
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRoutingTest, DownAndUpWithinOneFrameClicks) {
    int clicks = 0;
    button("Ok", canvas, at({0, 0}, {200, 100}), &clicks);
    // Both events arrive before the UI looks at either. Reading just the final up state would lose
    // the tap.
    frame([&] {
        input.pointerDown({640, 360});
        input.pointerUp({640, 360});
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.pressTakenByUi());
}

TEST_F(PointerRoutingTest, ReleaseAndNewPressInOneFrameEndsTheOldPressFirst) {
    int a = 0, b = 0;
    button("A", canvas, at({-200, 0}, {100, 100}), &a);
    button("B", canvas, at({200, 0}, {100, 100}), &b);
    frame([&] { input.pointerDown({440, 360}); });
    // A spans x 390 to 490 and B 790 to 890. The old press must be finished at its own release
    // point before the new one starts, otherwise A would lose its click or the release would be
    // judged over B.
    frame([&] {
        input.pointerUp({440, 360});
        input.pointerDown({840, 360});
    });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    frame([&] { input.pointerUp({840, 360}); });
    EXPECT_EQ(b, 1);
}

TEST_F(PointerRoutingTest, HiddenButtonTakesNoPressAndTheOneBelowDoes) {
    int below = 0, hidden = 0;
    button("Below", canvas, at({0, 0}, {200, 100}), &below);
    Button& top = button("Top", canvas, at({0, 0}, {200, 100}), &hidden);
    top.gameObject().setActive(false);
    tap({640, 360});
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(below, 1);
}

TEST_F(PointerRoutingTest, ButtonHiddenWhileHeldDoesNotClick) {
    int clicks = 0;
    Button& b = button("Ok", canvas, at({0, 0}, {200, 100}), &clicks);
    frame([&] { input.pointerDown({640, 360}); });
    // Hiding happens between frames while the press is held. The button is shown again before the
    // checks, so pressed() must really have been cleared, not just be masked by the inactive
    // state.
    b.gameObject().setActive(false);
    frame([&] { input.pointerUp({640, 360}); });
    b.gameObject().setActive(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.pressed());
}

TEST_F(PointerRoutingTest, PressAlreadyTakenByTheAdsOverlayIsLeftAlone) {
    int clicks = 0;
    button("Ok", canvas, at({0, 0}, {200, 100}), &clicks);
    // The mark is set in the same callback as the press, before the UI handles the frame, so the
    // UI finds the press already taken and must not start a click.
    frame([&] {
        input.pointerDown({640, 360});
        input.markPressTakenByUi();  // what the app does for a press on the banner
    });
    frame([&] { input.pointerUp({640, 360}); });
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRoutingTest, HandlerMayDestroyItsButtonAtOnce) {
    int later = 0;
    Button& b = button("Close", canvas, at({0, 0}, {200, 100}));
    GameObject& window = b.gameObject();
    // This removes the button, and the onClick list being run, from inside its own listener. From
    // here on b and window dangle, so the test looks the object up by name instead.
    b.onClick.add([&] { scene.destroyImmediate(window); });
    b.onClick.add([&] { ++later; });
    tap({640, 360});
    EXPECT_EQ(scene.find("Close"), nullptr);
    EXPECT_EQ(later, 0) << "listeners after the owner is gone are skipped";
    tap({640, 360});  // nothing left to press, nothing breaks
}

TEST_F(PointerRoutingTest, ListenerAddedDuringAClickRunsFromTheNextClick) {
    int first = 0, added = 0;
    Button& b = button("Ok", canvas, at({0, 0}, {200, 100}));
    b.onClick.add([&] {
        ++first;
        // The list grows while it is being run. The guard adds one listener in total, so after two
        // taps first is 2 and added is 1.
        if (first == 1) b.onClick.add([&] { ++added; });
    });
    tap({640, 360});
    EXPECT_EQ(added, 0);
    tap({640, 360});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 1);
}

TEST_F(PointerRoutingTest, LocateFindsTheCentreOfTheTopMostObjectOfThatName) {
    RectTransform& panel = element("Hud", canvas, stretch());
    // The top right corner sits 20 px in from the screen's, giving x 1180 to 1260 and y 20 to 100,
    // with the centre at (1220, 60).
    button("BtnPause", panel, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80}});
    Canvas& alert = makeCanvas("Alert", 10);
    RectTransform& box = element("Box", alert, at({0, 0}, {400, 200}));
    // Two buttons share this name. This one is 50 below the centre, at (640, 410); the one on the
    // Hud is 300 to the left, at x 340. A path picks the Hud one although the alert is on top.
    button("BtnOK", box, at({0, -50}, {120, 60}));
    button("BtnOK", panel, at({-300, 0}, {120, 60}));

    auto pause = ui->locate("BtnPause");
    ASSERT_TRUE(pause.has_value());
    EXPECT_NEAR(pause->x, 1220, 1e-3f);
    EXPECT_NEAR(pause->y, 60, 1e-3f);
    auto ok = ui->locate("BtnOK");
    ASSERT_TRUE(ok.has_value());
    EXPECT_NEAR(ok->x, 640, 1e-3f) << "the one on the alert, drawn on top";
    EXPECT_NEAR(ok->y, 410, 1e-3f);
    auto byPath = ui->locate("Canvas/Hud/BtnOK");
    ASSERT_TRUE(byPath.has_value());
    EXPECT_NEAR(byPath->x, 340, 1e-3f);
    EXPECT_FALSE(ui->locate("NoSuchButton").has_value());
    alert.gameObject().setActive(false);
    ok = ui->locate("BtnOK");
    ASSERT_TRUE(ok.has_value());
    EXPECT_NEAR(ok->x, 340, 1e-3f) << "hidden objects are not found";
}

TEST_F(PointerRoutingTest, InputTrackPressClicksTheNamedButton) {
    int clicks = 0;
    button("BtnPlay", canvas, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 80}}, &clicks);
    auto loaded = InputTrack::parse("fps 60\n3 press BtnPlay\n", "<test>");
    ASSERT_TRUE(loaded.track.has_value());
    // The player gets a locator rather than a position, so the name is resolved against the live
    // layout. Here the button's centre is (640, 640): its bottom edge is 40 above the screen's and
    // it is 80 high.
    InputTrackPlayer player(*loaded.track, {1280, 720}, [this](std::string_view n) { return ui->locate(n); });
    for (int f = 0; f < 8; ++f) {
        // The order matters: beginFrame opens the input frame, feed adds the track's events, and
        // step lets the UI handle them. That is why the press on frame 3 is already taken in the
        // same pass.
        input.beginFrame();
        player.feed(f, input);
        scene.step(1.0f / 60.0f);
        if (f == 3) {
            EXPECT_TRUE(input.pressTakenByUi());
        }
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, PressOnAnInputTrackBeforeTheFirstFrameFindsItsScene) {
    button("BtnPlay", canvas, at({0, 0}, {200, 80}));
    // The scene was given at construction, so the locator works before any frame has run.
    EXPECT_TRUE(ui->locate("BtnPlay").has_value());
    // This system is given input but no scene, so it has nothing to search and reports no result.
    UiSystem lateComer(input);
    EXPECT_FALSE(lateComer.locate("BtnPlay").has_value());
}

}  // namespace
}  // namespace engine::test
