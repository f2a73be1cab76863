/*
 * Checks how the controller switches between the nine screens of the UI scene, and how it passes
 * run events on to the in-level HUD. Probes on the slots write each shown or hidden hook into one
 * global log, so a test can read the order of a switch as well as its result. The first frame
 * performs the start, which brings up the main menu unless a screen was chosen before it; tests
 * that need a running menu therefore call frame() first. Errors and warnings in the engine log
 * stand as the result where a call is meant to change nothing.
 */
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "character/VestroFirst.h"
#include "level/ScreenSlots.h"
#include "platform/assets/Fields.h"
#include "platform/render/Camera.h"
#include "ui/level/UICore.h"

namespace uitest {
namespace {

using Vestro::Game::UI::UIController;
using Vestro::Game::UI::UICore;

// What the screens' hooks did, in order: "shown:Name" / "hidden:Name".
std::vector<std::string> hookLog;

// Sits beside a slot's own screen component and notes when that object's hooks are called, without
// changing what the screen does.
class UiTestHookProbe : public engine::Component {
    ENGINE_COMPONENT(UiTestHookProbe)
public:
    void onShown() override { hookLog.push_back("shown:" + gameObject().name()); }
    void onHidden() override { hookLog.push_back("hidden:" + gameObject().name()); }
};
ENGINE_REGISTER_COMPONENT(UiTestHookProbe, engine::Component);

// Stands in for the HUD: records the relayed calls by the names it registers.
class UiTestHud : public UICore {
    ENGINE_COMPONENT(UiTestHud)
public:
    std::vector<std::string> calls;
    void CreateNewMap(int n) { calls.push_back("CreateNewMap " + std::to_string(n)); }
    void LostHeathUI(int n) { calls.push_back("LostHeathUI " + std::to_string(n)); }
    void RestoreHp(int n) { calls.push_back("RestoreHp " + std::to_string(n)); }
    void AddMoreHp(int n) { calls.push_back("AddMoreHp " + std::to_string(n)); }
    // The relays look methods up by string, so these names must match what the controller sends,
    // odd spelling included.
    static void describe(engine::ClassBuilder<UiTestHud>& c) {
        c.method("CreateNewMap", &UiTestHud::CreateNewMap)
            .method("LostHeathUI", &UiTestHud::LostHeathUI)
            .method("RestoreHp", &UiTestHud::RestoreHp)
            .method("AddMoreHp", &UiTestHud::AddMoreHp);
    }
};
// Registered with UICore as its base, the type that the controller's inGameUI refers to.
ENGINE_REGISTER_COMPONENT(UiTestHud, Vestro::Game::UI::UICore);

class UIControllerTest : public ScreensFixture {
protected:
    // The log is global and would carry entries over from an earlier test, so it is emptied first.
    // The probes go on before any frame runs, so the hook of the starting screen is recorded too.
    void SetUp() override {
        hookLog.clear();
        ScreensFixture::SetUp();
        for (int i = 0; i < 9; ++i) slot(i).addComponent<UiTestHookProbe>();
    }
};

TEST_F(UIControllerTest, SceneHasNineNamedSlotsAllHiddenUntilTheStart) {
    // Stops the test on a wrong count, since slot() throws for an index past the end.
    ASSERT_EQ(controller->uiCores.size(), kSlotNames.size());
    for (std::size_t i = 0; i < kSlotNames.size(); ++i) EXPECT_EQ(slot(static_cast<int>(i)).name(), kSlotNames[i]);
    EXPECT_EQ(controller->startUI.get(), controller->uiCores[8].get());
    EXPECT_EQ(controller->inGameUI.get(), controller->uiCores[3].get());
    EXPECT_TRUE(activeScreens().empty());
    EXPECT_EQ(controller->currentUI(), nullptr);
    // -1 means that no screen has been chosen yet.
    EXPECT_EQ(controller->currentSlot(), -1);
}

TEST_F(UIControllerTest, TheContentsSlotsHoldTheScreensTheCodeNamesThem) {
    std::vector<const engine::GameObject*> screens;
    // An empty slot is passed on as null, so the positions still match the slot numbers.
    for (const auto& h : controller->uiCores) screens.push_back(h ? &h->gameObject() : nullptr);
    EXPECT_TRUE(Vestro::Game::ScreenSlots::problems(screens).empty()) << "scene/ui.json as shipped";

    std::swap(screens[4], screens[5]);  // pause and lost the wrong way round
    screens.pop_back();                 // and no main menu
    const auto found = Vestro::Game::ScreenSlots::problems(screens);
    // Swapping gives two problems and the missing last entry a third; the check also guards the
    // indexing below.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "uiCores[4]: 'EndGameUI' has no PauseUIPanel; the slot is the pause screen");
    EXPECT_EQ(found[1], "uiCores[5]: 'PauseUI' has no EndGameUIPanel; the slot is the run-lost screen");
    EXPECT_EQ(found[2], "uiCores[8]: no screen; the slot is the main menu (MainUIPanel)");
}

TEST_F(UIControllerTest, StartShowsTheMainMenuOnly) {
    frame();
    EXPECT_EQ(activeScreens(), std::vector<std::string>{"MainMenuUI"});
    EXPECT_EQ(controller->currentSlot(), 8);
    EXPECT_EQ(hookLog, std::vector<std::string>{"shown:MainMenuUI"});
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(UIControllerTest, EverySlotLeavesExactlyThatScreenUp) {
    frame();
    // Every slot of the table, then back and forth.
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 3, 5, 7, 2, 3, 6, 7, 8}) {
        hookLog.clear();
        // Read before the switch, because afterwards the current screen is already the new one.
        std::string before = controller->currentUI()->gameObject().name();
        controller->ChoseUIActive(index);
        std::string now = kSlotNames[static_cast<std::size_t>(index)];
        // Checked with no frame in between: the switch has to be complete when the call returns.
        EXPECT_EQ(activeScreens(), std::vector<std::string>{now}) << "slot " << index;
        EXPECT_EQ(controller->currentSlot(), index);
        // The old screen's hidden hook runs before the new one's shown hook.
        EXPECT_EQ(hookLog, (std::vector<std::string>{"hidden:" + before, "shown:" + now})) << "slot " << index;
    }
}

TEST_F(UIControllerTest, SelectingTheCurrentSlotRerunsBothHooksOnce) {
    frame();
    controller->ChoseUIActive(3);
    // Drops the entries of the first switch to slot 3, leaving only those of the repeated choice.
    hookLog.clear();
    controller->ChoseUIActive(3);
    EXPECT_EQ(hookLog, (std::vector<std::string>{"hidden:InGameUI", "shown:InGameUI"}));
    EXPECT_EQ(activeScreens(), std::vector<std::string>{"InGameUI"});
}

TEST_F(UIControllerTest, ASlotOutsideTheListChangesNothing) {
    frame();
    // Moves off the starting screen, so a fallback to the main menu would be noticed.
    controller->ChoseUIActive(4);
    // One below the range, the first index past the nine slots, and one far outside.
    for (int index : {-1, 9, 1000}) {
        engine::Log::clear();
        hookLog.clear();
        controller->ChoseUIActive(index);
        EXPECT_TRUE(engine::Log::contains("no screen slot " + std::to_string(index), engine::LogLevel::Error));
        EXPECT_TRUE(hookLog.empty());
        EXPECT_EQ(activeScreens(), std::vector<std::string>{"PauseUI"});
        EXPECT_EQ(controller->currentSlot(), 4);
    }
}

TEST_F(UIControllerTest, AnEmptySlotChangesNothing) {
    frame();
    // Empties only the list entry; the index stays in range, so this takes a different path from a
    // slot number outside the list.
    controller->uiCores[6] = nullptr;
    controller->ChoseUIActive(6);
    EXPECT_TRUE(engine::Log::contains("screen slot 6 is empty", engine::LogLevel::Error));
    EXPECT_EQ(activeScreens(), std::vector<std::string>{"MainMenuUI"});
}

// A menu whose art fills the window hides the world: the main camera stops
// drawing under it and draws again under the HUD and the result screens.
TEST_F(UIControllerTest, TheWorldIsDrawnOnlyUnderScreensThatLetItShow) {
    auto& camObj = scene->createObject("Main Camera");
    camObj.setTag("MainCamera");
    auto& camera = camObj.addComponent<engine::Camera>();
    // Set by hand before the first frame, so the start already has to respect it.
    slot(8).getComponent<UICore>()->coversWorld = true;
    slot(7).getComponent<UICore>()->coversWorld = true;
    frame();  // the start: the main menu
    EXPECT_FALSE(camera.enabled());
    controller->ChoseUIActive(3);
    EXPECT_TRUE(camera.enabled());
    controller->ChoseUIActive(7);
    EXPECT_FALSE(camera.enabled());
    // Goes from a covering screen straight to one that lets the world show, so the camera must be
    // switched back on and not merely left alone.
    controller->ChoseUIActive(6);
    EXPECT_TRUE(camera.enabled());
}

TEST_F(UIControllerTest, AScreenChosenBeforeTheStartIsKept) {
    // A run started from the command line shows the HUD before the first frame.
    controller->ChoseUIActive(3);
    frame();
    // The start would otherwise bring up slot 8, so it must leave an existing choice in place.
    EXPECT_EQ(activeScreens(), std::vector<std::string>{"InGameUI"});
    EXPECT_EQ(controller->currentSlot(), 3);
}

TEST_F(UIControllerTest, EndGameWithNoDelayShowsTheLostScreenOnlyAfterTheWait) {
    frame();
    controller->ChoseUIActive(3);
    // Even a zero delay is not carried out inside the call; the next frame makes the switch.
    controller->EndGame(0.0f);
    EXPECT_EQ(controller->currentSlot(), 3) << "not inside the call";
    frame();
    EXPECT_EQ(controller->currentSlot(), 5);
    EXPECT_EQ(activeScreens(), std::vector<std::string>{"EndGameUI"});
}

TEST_F(UIControllerTest, EndGameWaitsItsDelayOfGameTime) {
    frame();
    controller->ChoseUIActive(3);
    controller->EndGame(1.0f);
    // 0.9 of the 1.0 seconds have passed. The 2 seconds at scale 0 add nothing, and the last 0.2
    // bring the total to 1.1, past the delay.
    seconds(0.9f);
    EXPECT_EQ(controller->currentSlot(), 3);
    scene->time().setTimeScale(0.0f);
    seconds(2.0f);
    EXPECT_EQ(controller->currentSlot(), 3) << "game time stands still at scale 0";
    scene->time().setTimeScale(1.0f);
    seconds(0.2f);
    EXPECT_EQ(controller->currentSlot(), 5);
}

TEST_F(UIControllerTest, EndGameIsCallableByName) {
    frame();
    controller->ChoseUIActive(3);
    // Reaches the method through its name and a float argument, and keeps the same timing as a
    // direct call with no delay.
    EXPECT_EQ(controller->gameObject().sendMessage("EndGame", 0.0f), 1);
    EXPECT_EQ(controller->currentSlot(), 3);
    frame();
    EXPECT_EQ(controller->currentSlot(), 5);
}

TEST_F(UIControllerTest, HealthRelaysReachTheHudWithTheSameValue) {
    frame();
    auto& hud = slot(3).addComponent<UiTestHud>();
    // Points the relays at the recording HUD, since the scene has already set inGameUI to slot 3's
    // own screen.
    controller->inGameUI = &hud;
    auto& runner = scene->createObject("Runner", nullptr, false).addComponent<Vestro::Game::Main::VestroFirst>();
    // MakeNewMap takes a runner instead of a number; the 4 must arrive as the argument of
    // CreateNewMap.
    runner.info.Health = 4;
    controller->MakeNewMap(runner);
    controller->LostHeath(2);
    controller->RestoreHp(7);
    controller->AddMoreHp(1);
    EXPECT_EQ(hud.calls, (std::vector<std::string>{"CreateNewMap 4", "LostHeathUI 2", "RestoreHp 7", "AddMoreHp 1"}));
}

TEST_F(UIControllerTest, HealthRelaysWithoutAHudOnlyWarn) {
    frame();
    // A HUD slot holding a bare screen answers none of the relays.
    engine::GameObject& bare = scene->createObject("BareHud");
    // The HUD exists here but lacks the method, which must give a different warning from having no
    // HUD.
    controller->inGameUI = &bare.addComponent<UICore>();
    controller->LostHeath(1);
    EXPECT_TRUE(engine::Log::contains("has no method LostHeathUI", engine::LogLevel::Warning));
    // From here the relays have no target, and the calls must return with a warning instead of
    // using the null handle.
    controller->inGameUI = nullptr;
    controller->RestoreHp(1);
    controller->AddMoreHp(1);
    EXPECT_TRUE(engine::Log::contains("no in-level HUD (inGameUI) for AddMoreHp", engine::LogLevel::Warning));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(UIControllerTest, TheLastControllerCreatedIsTheInstance) {
    frame();
    engine::GameObject* second = instantiate("scene/ui.json");
    ASSERT_NE(second, nullptr);
    // A later controller takes over the instance, the opposite of the alert dialog, where the
    // first one stays.
    EXPECT_NE(UIController::instance.get(), controller);
    EXPECT_EQ(&UIController::instance->transform().root().gameObject(), second);
    scene->destroy(*second);
    frame();
    // The first controller is still in the scene, but the instance does not fall back to it.
    EXPECT_FALSE(UIController::instance) << "reads none once it is gone";
}

TEST_F(UIControllerTest, PlaySoundClickPlaysTheButtonSound) {
    frame();
    controller->uiCores[8]->PlaySoundClick();
    // Counts plays of "click" through the recording audio player, so exactly one press sound is
    // expected.
    EXPECT_EQ(clicks(), 1u);
}

}  // namespace
}  // namespace uitest
