/*
 * Checks how a scene hands out its one content catalogue: Catalogue::install attaches it and
 * Catalogue::of returns that same shared instance to whoever asks. Refusals and a missing
 * catalogue are reported through the log and not by a return code or exception, so the tests read
 * the log as well as the pointer.
 */
#include <gtest/gtest.h>

#include "data/Catalogue.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using Vestro::Game::Data::Catalogue;
using Vestro::Game::Data::WorldInfo;

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setPrinting(false);
        // The log outlives a single test, so it is emptied first; a message left by an earlier
        // test would otherwise satisfy the contains() checks.
        engine::Log::clear();
        data->worldsInfo.emplace_back();
        data->worldsInfo[0].listStage.emplace_back();
    }
    void TearDown() override { engine::Log::setPrinting(true); }

    engine::Scene scene;
    std::shared_ptr<CreateWoldData> data = std::make_shared<CreateWoldData>();
};

TEST_F(CatalogueTest, EveryHolderGetsTheOneInstanceAndSeesTheOthersWrites) {
    Catalogue::install(scene, data);
    auto worldMap = Catalogue::of(scene);
    auto characterScreen = Catalogue::of(scene);
    ASSERT_EQ(worldMap, data);
    ASSERT_EQ(characterScreen, data);

    worldMap->worldsInfo[0].listStage[0].starFinish = 3;
    worldMap->worldsInfo[0].allStar = 3;
    EXPECT_EQ(characterScreen->worldsInfo[0].GetTotalStars(), 3);
    EXPECT_EQ(characterScreen->worldsInfo[0].allStar, 3);
}

TEST_F(CatalogueTest, ASceneWithoutACatalogueGivesNoneAndSaysSo) {
    EXPECT_EQ(Catalogue::of(scene), nullptr);
    EXPECT_TRUE(engine::Log::contains("no content catalogue", engine::LogLevel::Error));
}

TEST_F(CatalogueTest, ASecondCatalogueIsRefusedAndTheFirstStays) {
    Catalogue::install(scene, data);
    auto other = std::make_shared<CreateWoldData>();
    Catalogue::install(scene, other);
    EXPECT_EQ(Catalogue::of(scene), data);
    EXPECT_TRUE(engine::Log::contains("already installed", engine::LogLevel::Error));

    engine::Log::clear();
    // The log was cleared just above, so the count covers this call and not the refusal before it.
    Catalogue::install(scene, data);  // the same instance again is harmless
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(CatalogueTest, ANullInstallCanBeCompletedLater) {
    // Installing null leaves the scene without a catalogue, so the real one that follows is
    // accepted and not refused as a second.
    Catalogue::install(scene, nullptr);
    EXPECT_EQ(Catalogue::of(scene), nullptr);
    Catalogue::install(scene, data);
    EXPECT_EQ(Catalogue::of(scene), data);
}

}  // namespace
