// The HUD and pause screen over a real run of the first shipped stage.
#include <vector>

#include "HudFixture.h"
#include "character/VestroFirst.h"
#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"

namespace hudtest {
namespace {

using engine::GameObject;
using Vestro::Game::Controller::GameController;

// Runs the HUD tests on the controller that scene/game.json brings along, so hearts, damage and
// replay go through a real stage.
class HudRunTest : public HudFixture {
protected:
    // The catalogue is installed before the game scene is instantiated, and the controller is then
    // taken from its static instance. A failed ASSERT leaves just this function; game stays null
    // and the check after makeGame() in the base SetUp stops the test.
    void makeGame() override {
        auto loaded = Vestro::Game::Data::CatalogueLoader(*templates).load();
        ASSERT_NE(loaded.catalogue, nullptr);
        Vestro::Game::Data::Catalogue::install(*scene, loaded.catalogue);
        ASSERT_NE(instantiate("scene/game.json"), nullptr) << problems();
        game = GameController::instance.get();
    }
    // Picks world 0, stage 0 and character 0 by index, and opens the HUD slot before the map is
    // made.
    void startRun() {
        game->currWorldIndex = 0;
        game->currMapIndex = 0;
        game->currPlayerIndex = 0;
        controller->ChoseUIActive(3);
        game->CreateNewMap();
        frames(3);
    }
    // Gives -1 when there is no player or it has no VestroFirst, so a run that did not start fails
    // the ASSERT_GT in the tests instead of dereferencing null.
    int health() const {
        GameObject* player = game->currPlayer.get();
        auto* runner = player ? player->getComponent<Vestro::Game::Main::VestroFirst>() : nullptr;
        return runner ? runner->info.Health : -1;
    }
};

TEST_F(HudRunTest, ARunShowsOneHeartPerPointOfHealth) {
    startRun();
    ASSERT_GT(health(), 0) << problems();
    EXPECT_EQ(hud->hearts().size(), static_cast<std::size_t>(health()));
    EXPECT_EQ(hud->fullHearts().size(), static_cast<std::size_t>(health()));
    game->GetDamage(1);
    // health() is read again after the hit, so this expects info.Health to keep the run's full
    // value: with 3, two full hearts must remain.
    EXPECT_EQ(hud->fullHearts().size(), static_cast<std::size_t>(health() - 1));
}

TEST_F(HudRunTest, ReplayFromThePauseScreenRebuildsTheHearts) {
    startRun();
    // At least two points are needed, so that the one lost below is not the last.
    ASSERT_GT(health(), 1) << problems();
    game->GetDamage(1);
    // A copy of the handles, because the HUD's own list is filled anew by the replay. A handle
    // tests false once its object is gone.
    std::vector<engine::Handle<GameObject>> old = hud->hearts();
    tap("BtnPause");
    // The pause must have frozen time first, or the check for 1.0 after the replay would prove
    // nothing.
    ASSERT_EQ(scene->time().timeScale(), 0.0f);
    tap("BtnReplay");
    frames(3);
    EXPECT_EQ(controller->currentSlot(), 3);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    for (const auto& h : old) EXPECT_FALSE(h) << "a heart of the previous run survived";
    EXPECT_EQ(hud->hearts().size(), static_cast<std::size_t>(health()));
    EXPECT_EQ(hud->fullHearts().size(), static_cast<std::size_t>(health()));
    EXPECT_NE(game->currentMap(), nullptr);
}

TEST_F(HudRunTest, MapFromThePauseScreenEndsTheRun) {
    startRun();
    ASSERT_NE(game->currentMap(), nullptr) << problems();
    tap("BtnPause");
    tap("BtnMap");
    // Slot 7 is the world map. Leaving for it must also restore the time scale that the pause set
    // to 0.
    EXPECT_EQ(controller->currentSlot(), 7);
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
    EXPECT_EQ(game->currentMap(), nullptr);
}

}  // namespace
}  // namespace hudtest
