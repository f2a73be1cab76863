// The whole game played without a pointer: from the main menu to a run with
// the keyboard, and with a game controller's buttons fed as SDL events, as a
// window gets them.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/VestroFirst.h"
#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Button.h"
#include "ui/level/AlertUIPanel.h"

namespace menustest {
namespace {

namespace ScreenSlots = Vestro::Game::ScreenSlots;
using Vestro::Game::Main::VestroFirst;

// Starts the real game and walks its screens with simulated keys, checking which button has the
// focus, which screen slot shows and how high the runner rises. A press takes one frame down and
// one frame up, then lets a chosen time pass for the screen change. The first key on the main menu
// only shows the focus and the next one acts on it, so most paths begin with an extra press. The
// controller fixture reuses all this but sends SDL events through an SdlInputSource that writes to
// the same input object.
class KeyboardNavigationTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // started game.
        ASSERT_TRUE(Vestro::Game::startGame(*scene, {}));
        seconds(1.0f);
    }
    // A key pressed and let go over two frames, then the screen's transition.
    void key(const std::string& name, float settle = 0.0f) {
        input.keyDown(name);
        frame();
        input.keyUp(name);
        frame();
        seconds(settle);
    }
    // An empty name stands for no focus, which the tests compare against directly.
    std::string focusName() const {
        engine::Button* b = ui->focusedButton();
        return b ? b->gameObject().name() : "";
    }
    // Null until a runner exists in the scene, so a test should assert that the run has begun
    // before it uses the result.
    VestroFirst* runner() const {
        auto all = scene->findComponents<VestroFirst>();
        return all.empty() ? nullptr : all.front();
    }
    // The runner's height after the given seconds, measured from now.
    float riseAfter(float s) {
        VestroFirst* r = runner();
        // The start height is read after key() or button() has already run its two frames, so
        // whatever the runner gained in those is not part of the result.
        const float y0 = r->transform().position().y;
        seconds(s);
        return r->transform().position().y - y0;
    }
};

TEST_F(KeyboardNavigationTest, TheArrowsAndReturnTakeThePlayerFromTheMainMenuToARunWhereSpaceJumps) {
    ASSERT_EQ(shownSlot(), ScreenSlots::kMainMenu);
    EXPECT_EQ(focusName(), "") << "no focus shows until a key asks for it";

    key("Down");
    EXPECT_EQ(focusName(), "BtnPlay") << "the first key only shows the focus";
    EXPECT_EQ(shownSlot(), ScreenSlots::kMainMenu);

    key("Return", 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    EXPECT_EQ(focusName(), "StageButton1") << "the map starts on its first stage";

    key("Return", 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kChoseCharacter);
    EXPECT_EQ(focusName(), "BtnPlay") << "the character screen starts on Play once it has come in";

    key("Return", 1.0f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kHud) << "the run did not start";
    EXPECT_EQ(focusName(), "") << "a run shows no focus by itself";
    ASSERT_NE(runner(), nullptr);
    ASSERT_TRUE(runner()->grounded());

    key("Space");
    EXPECT_GT(riseAfter(0.2f), 0.5f) << "Space in a run jumps";
}

TEST_F(KeyboardNavigationTest, TabAndShiftTabWalkTheButtonsInReadingOrderAndWrap) {
    // The list gives the length of one round. With three buttons the first Tab records one name,
    // the loop records two more, and the Tab after it must land on the first again.
    const std::vector<engine::Button*> buttons = ui->focusableButtons(*scene);
    ASSERT_GE(buttons.size(), 3u);
    key("Tab");
    const std::string first = focusName();
    ASSERT_FALSE(first.empty());
    std::vector<std::string> seen{first};
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        key("Tab");
        seen.push_back(focusName());
    }
    key("Tab");
    EXPECT_EQ(focusName(), first) << "Tab wraps round to the first button";
    // Shift stays down through both frames of the Tab press. The focus stands on the first button
    // at this point, so one step back has to wrap to the last one recorded.
    input.keyDown("Left Shift");
    key("Tab");
    input.keyUp("Left Shift");
    frame();
    EXPECT_EQ(focusName(), seen.back()) << "Shift+Tab goes back";
    // Sorting brings equal names together, which is what adjacent_find looks for; the check
    // therefore also needs the buttons to have different names.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "each button once per round";
}

TEST_F(KeyboardNavigationTest, ATapHidesTheFocusAndClosingAnAlertBringsItBack) {
    key("Return", 0.5f);  // the focus shows on Play...
    key("Return", 0.5f);  // ...which opens the map
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    ASSERT_EQ(focusName(), "StageButton1");
    key("Right");
    ASSERT_EQ(focusName(), "StageButton2");

    key("Return", 0.3f);  // a locked stage asks first
    ASSERT_NE(AlertUIPanel::GetInstance(), nullptr);
    ASSERT_TRUE(AlertUIPanel::GetInstance()->gameObject().activeInHierarchy());
    const std::string onAlert = focusName();
    EXPECT_TRUE(onAlert == "BtnOnlyOK" || onAlert == "BtnOK" || onAlert == "BtnCancel")
        << "the alert takes the focus from the map behind it, got '" << onAlert << "'";
    // rfind from position 0 can match only at the start of the name, so a result of 0 means a
    // stage button is still focusable; any other name gives npos.
    for (engine::Button* b : ui->focusableButtons(*scene))
        EXPECT_NE(b->gameObject().name().rfind("StageButton", 0), 0u) << "the map is behind the alert's backdrop";

    key("Escape", 0.3f);
    EXPECT_FALSE(AlertUIPanel::GetInstance()->gameObject().activeInHierarchy());
    EXPECT_EQ(focusName(), "StageButton2") << "the focus goes back where the player was";

    // The focus is showing on StageButton2 here, so an empty name afterwards can only come from
    // the pointer press.
    input.pointerDown({1.0f, 1.0f});
    frame();
    input.pointerUp({1.0f, 1.0f});
    frame();
    EXPECT_EQ(focusName(), "") << "a pointer press clears the focus";
}

// Counts the frames in which game code would see a Space press; it reads in
// its frame hook, after the UI has had the frame's keys.
class MenusTestSpaceProbe : public engine::Component {
    ENGINE_COMPONENT(MenusTestSpaceProbe)
public:
    int spaces = 0;
    void onFrame() override {
        if (engine::Services::of(scene()).input().keyPressed("Space")) ++spaces;
    }
};
ENGINE_REGISTER_COMPONENT(MenusTestSpaceProbe, engine::Component);

TEST_F(KeyboardNavigationTest, ASpaceTheMenusUseIsNotAlsoTheGames) {
    // The probe joins the scene before the first key, so its count covers each Space press of the
    // test.
    auto& probe = scene->createObject("Probe").addComponent<MenusTestSpaceProbe>();
    key("Space", 0.5f);  // shows the focus on Play
    key("Space", 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap) << "Space presses the focused button";
    key("Space", 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kChoseCharacter);
    key("Space", 1.0f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kHud);
    EXPECT_EQ(probe.spaces, 0) << "every Space so far went to a button";

    // The run shows no focused button to take the key, so this press reaches the probe and raises
    // its count from 0 to 1.
    key("Space");
    EXPECT_EQ(probe.spaces, 1) << "in a run Space is the game's";
}

// Zero-initialised, so the fields not set here have a defined value. The instance id 3 is the same
// as in stick(), which makes both kinds of event come from one controller.
SDL_Event controllerButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}

// SDL axis values run from -32768 to 32767, with down positive on a Y axis: 30000 is a stick
// pushed almost fully down and 0 is a stick let go.
SDL_Event stick(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = 3;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

class ControllerNavigationTest : public KeyboardNavigationTest {
protected:
    // The counterpart of key(): same two frames and settle time, but the press goes through the
    // SDL translation before it reaches the input.
    void button(Uint8 b, float settle = 0.0f) {
        source.handle(controllerButton(b, true));
        frame();
        source.handle(controllerButton(b, false));
        frame();
        seconds(settle);
    }
    // Built on the fixture's own input, which belongs to a base class and so exists before this
    // member does.
    engine::SdlInputSource source{input, {1280.0f, 720.0f}};
};

TEST_F(ControllerNavigationTest, TheStickAndAStartARunThereAJumpsStartPausesAndBResumes) {
    source.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 30000));
    frame();
    // Back to the centre, so the push counts as one move and is not still held when the buttons
    // are tried.
    source.handle(stick(SDL_CONTROLLER_AXIS_LEFTY, 0));
    frame();
    EXPECT_EQ(focusName(), "BtnPlay") << "the stick shows the focus";

    button(SDL_CONTROLLER_BUTTON_A, 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focusName(), "StageButton2");
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focusName(), "StageButton1");
    button(SDL_CONTROLLER_BUTTON_A, 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kChoseCharacter);
    button(SDL_CONTROLLER_BUTTON_A, 1.0f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kHud);
    seconds(0.5f);
    ASSERT_TRUE(runner()->grounded());

    button(SDL_CONTROLLER_BUTTON_A);
    EXPECT_GT(riseAfter(0.2f), 0.5f) << "A jumps";
    seconds(1.5f);

    button(SDL_CONTROLLER_BUTTON_START, 0.3f);
    EXPECT_EQ(shownSlot(), ScreenSlots::kPause) << "Start pauses";
    button(SDL_CONTROLLER_BUTTON_B, 0.3f);
    EXPECT_EQ(shownSlot(), ScreenSlots::kHud) << "B goes back to the run";
}

TEST_F(ControllerNavigationTest, BIsBackOnTheMenus) {
    // No settle time is needed here, since this press only brings up the focus; the second one
    // presses Play.
    button(SDL_CONTROLLER_BUTTON_A, 0.0f);
    button(SDL_CONTROLLER_BUTTON_A, 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    button(SDL_CONTROLLER_BUTTON_A, 0.5f);
    ASSERT_EQ(shownSlot(), ScreenSlots::kChoseCharacter);
    button(SDL_CONTROLLER_BUTTON_B, 0.5f);
    EXPECT_EQ(shownSlot(), ScreenSlots::kWorldMap);
}

}  // namespace
}  // namespace menustest
