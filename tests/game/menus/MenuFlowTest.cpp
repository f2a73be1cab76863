// The whole game scene from a fresh store: the main menu comes up, Play
// opens the world map (which sets up the saved progress), and the first
// stage leads to the character screen with the stage chosen.
#include <string>

#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"
#include "game/GameFixture.h"
#include "level/GameController.h"
#include "platform/assets/Template.h"
#include "ui/level/AlertUIPanel.h"

namespace menustest {
namespace {

using Vestro::Game::Controller::GameController;

// Builds the whole scene from its template over an empty store and follows a new player from the
// main menu (slot 8) through the world map (slot 7) to the character screen (slot 2). The tests
// press buttons by name, let time pass for the screen change, then compare the shown slot, the
// saved keys and the indices held by GameController.
class MenuFlowTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        auto loaded = Vestro::Game::Data::CatalogueLoader(*templates).load();
        ASSERT_TRUE(loaded.ok());
        catalogue = loaded.catalogue;
        // Installed before the scene is instantiated, so the catalogue is already in place when
        // the scene's components come up.
        Vestro::Game::Data::Catalogue::install(*scene, catalogue);
        auto tpl = templates->load("scene/scene.json");
        ASSERT_NE(tpl, nullptr);
        ASSERT_NE(tpl->instantiate(*scene, {}), nullptr);
    }

    // Kept so the tests can walk the same worlds and stages that the scene was given.
    std::shared_ptr<CreateWoldData> catalogue;
};

TEST_F(MenuFlowTest, FromAFreshStoreThroughTheMenusToTheCharacterScreen) {
    seconds(0.5f);
    ASSERT_EQ(shownSlot(), 8) << "the game opens on the main menu";
    EXPECT_FALSE(prefs.hasKey("FirstPlayMap"));

    press("BtnPlay");
    seconds(0.5f);
    ASSERT_EQ(shownSlot(), 7);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(prefs.getInt("FirstPlayMap", -1), 0);
    ASSERT_FALSE(catalogue->worldsInfo.empty());
    for (std::size_t w = 0; w < catalogue->worldsInfo.size(); ++w)
        for (std::size_t s = 0; s < catalogue->worldsInfo[w].listStage.size(); ++s) {
            // The key ends in the world index and then the stage index, both from 0: world 1,
            // stage 0 is StageUnlock10. Only stage 0 of each world starts unlocked, with the value
            // 1.
            std::string ws = std::to_string(w) + std::to_string(s);
            EXPECT_EQ(prefs.getInt("StageUnlock" + ws, -1), s == 0 ? 1 : 0) << ws;
            EXPECT_EQ(prefs.getInt("StageStar" + ws, -1), 0) << ws;
        }
    EXPECT_FALSE(prefs.hasPendingChanges()) << "the first-visit keys must reach the device";

    press("StageButton1");
    EXPECT_EQ(shownSlot(), 2);
    ASSERT_NE(GameController::instance.get(), nullptr);
    // Button names count from 1 but the indices from 0, so StageButton1 gives map index 0.
    EXPECT_EQ(GameController::instance->currWorldIndex, 0);
    EXPECT_EQ(GameController::instance->currMapIndex, 0);
}

TEST_F(MenuFlowTest, ALockedStageAsksBeforeAnything) {
    seconds(0.5f);
    press("BtnPlay");
    seconds(0.5f);
    ASSERT_EQ(shownSlot(), 7);
    ASSERT_GE(catalogue->worldsInfo[0].listStage.size(), 2u);
    press("StageButton2");
    EXPECT_EQ(shownSlot(), 7);
    auto* alert = AlertUIPanel::GetInstance();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShowing());
    press("BtnCancel");
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(shownSlot(), 7);
}

}  // namespace
}  // namespace menustest
