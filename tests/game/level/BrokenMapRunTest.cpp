// A stage whose map or level template does not load, played through the
// whole game: the alert says why and the world map comes back, rather than a
// run in an empty level.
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

// What is broken in the first stage, and what the alert must name.
struct Breakage {
    const char* what;
    const char* file;
    void (*breakIt)(nlohmann::json&);
    const char* named;  // a word of the error that the alert shows
};

const Breakage kBreakages[] = {
    {"map of a kind the loader refuses", "levels/w0s0.json", [](nlohmann::json& j) { j["orientation"] = "isometric"; },
     "orientation"},
    // Stages load when first played, so this one is found only then.
    {"level template with an unknown field", "templates/level/stage_w0s0.json",
     [](nlohmann::json& j) { j["components"][0]["groundSpirte"] = "levels/art/ground.svg"; }, "groundSpirte"},
};

class BrokenMapRunTest : private CopiedContent,
                         public gametest::GameFixture,
                         public ::testing::WithParamInterface<Breakage> {
protected:
    BrokenMapRunTest() : GameFixture(folder.path().string()) {}

    void SetUp() override {
        const fs::path file = folder.path() / GetParam().file;
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        GetParam().breakIt(j);
        writeFile(file, j.dump());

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

TEST_P(BrokenMapRunTest, TheAlertShowsTheErrorAndTheWorldMapComesBack) {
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
    EXPECT_NE(alert->content().find(GetParam().file), std::string::npos) << alert->content();
    EXPECT_NE(alert->content().find(GetParam().named), std::string::npos) << alert->content();

    GameController* game = GameController::instance.get();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isPlaying);
    EXPECT_EQ(scene->findWithTag("Player"), nullptr) << "no runner in an empty level";
    EXPECT_EQ(scene->findWithTag("PointStart"), nullptr);

    press("BtnOnlyOK");
    EXPECT_FALSE(alert->isShowing());
    EXPECT_EQ(shownSlot(), ScreenSlots::kWorldMap);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenMapRunTest, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& info) {
                             return info.index == 0 ? std::string("Map") : std::string("LevelTemplate");
                         });

}  // namespace
}  // namespace leveltest
