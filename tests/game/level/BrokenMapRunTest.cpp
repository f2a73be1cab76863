// A stage whose map does not load, played through the whole game: the alert
// says why and the world map comes back, rather than a run in an empty level.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelFixture.h"
#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/assets/Template.h"
#include "ui/level/AlertUIPanel.h"

namespace leveltest {
namespace {

namespace fs = std::filesystem;
using Vestro::Game::Controller::GameController;
namespace ScreenSlots = Vestro::Game::ScreenSlots;

// The built content without its clips (the recording audio player needs no files).
struct CopiedContent {
    CopiedContent() {
        for (const auto& e : fs::recursive_directory_iterator(VESTRO_BUILT_CONTENT)) {
            auto rel = fs::relative(e.path(), VESTRO_BUILT_CONTENT);
            if (e.is_directory())
                fs::create_directories(folder.path() / rel);
            else if (e.path().extension() != ".wav")
                fs::copy_file(e.path(), folder.path() / rel);
        }
    }
    testsupport::TestFolder folder{"content"};
};

class BrokenMapRunTest : private CopiedContent, public gametest::GameFixture {
protected:
    BrokenMapRunTest() : GameFixture(folder.path().string()) {}

    void SetUp() override {
        // The first stage's map is of a kind the loader refuses.
        const fs::path map = folder.path() / "levels/w0s0.json";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(map));
        j["orientation"] = "isometric";
        writeFile(map, j.dump());

        GameFixture::SetUp();
        engine::Log::setPrinting(false);
        auto loaded = Vestro::Game::Data::CatalogueLoader(*templates).load();
        ASSERT_TRUE(loaded.ok());
        Vestro::Game::Data::Catalogue::install(*scene, loaded.catalogue);
        auto tpl = templates->load("scene/scene.json");
        ASSERT_NE(tpl, nullptr);
        ASSERT_NE(tpl->instantiate(*scene, {}), nullptr);
    }
};

TEST_F(BrokenMapRunTest, TheAlertShowsTheErrorAndTheWorldMapComesBack) {
    seconds(0.5f);
    press("BtnPlay");
    seconds(0.5f);
    press("StageButton1");
    ASSERT_EQ(shownSlot(), ScreenSlots::kChoseCharacter);
    seconds(0.5f);
    press("BtnPlay");
    seconds(0.5f);

    EXPECT_EQ(shownSlot(), ScreenSlots::kWorldMap);
    auto* alert = AlertUIPanel::GetInstance();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isShowing());
    EXPECT_NE(alert->content().find("This stage could not be loaded."), std::string::npos) << alert->content();
    EXPECT_NE(alert->content().find("levels/w0s0.json"), std::string::npos) << alert->content();
    EXPECT_NE(alert->content().find("orientation"), std::string::npos) << alert->content();

    GameController* game = GameController::instance.get();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(scene->findWithTag("Player"), nullptr) << "no runner in an empty level";
    EXPECT_EQ(scene->findWithTag("PointStart"), nullptr);

    press("BtnOnlyOK");
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(shownSlot(), ScreenSlots::kWorldMap);
}

}  // namespace
}  // namespace leveltest
