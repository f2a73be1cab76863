#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("vestro-app-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the app with `args` (after the program name) and returns its JSON summary.
    nlohmann::json run(std::vector<std::string> args, const GameHooks& hooks = {}) {
        std::vector<const char*> argv{"vestro"};
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--content", VESTRO_BUILT_CONTENT});
        for (auto& a : args) argv.push_back(a.c_str());
        std::string error;
        auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_TRUE(options) << error;
        if (!options) return {};
        testing::internal::CaptureStdout();
        int code = App(*options).run(hooks);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        auto j = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
    }
};

}  // namespace

TEST_F(HeadlessRun, RunsTheGivenFramesAndPrintsTheSummary) {
    auto j = run({"--headless", "--frames", "120", "--json"});
    EXPECT_EQ(j["frames"], 120);
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-4);
    EXPECT_TRUE(j.contains("screen"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(HeadlessRun, FpsAndSecondsSetTheLength) {
    auto j = run({"--headless", "--seconds", "3", "--fps", "30", "--json"});
    EXPECT_EQ(j["frames"], 90);
}

TEST_F(HeadlessRun, TheGameAddsToTheSummaryAndCanEndTheRun) {
    GameHooks hooks;
    int frames = 0;
    struct Counter : Component {
        int* frames;
        explicit Counter(int* f) : frames(f) {}
        void onFrame() override {
            if (++*frames == 10) scene().changeScene();
        }
    };
    hooks.start = [&](Scene& s, const AppOptions&) {
        s.createObject("Game").addComponent<Counter>(&frames);
        return true;
    };
    hooks.summary = [&](Scene&, nlohmann::json& j) { j["run"] = {{"frames", frames}}; };
    auto j = run({"--headless", "--frames", "30", "--json"}, hooks);
    EXPECT_EQ(j["run"]["frames"], 10);  // the object went with the scene change
}

TEST_F(HeadlessRun, ScreenshotsAreWrittenAtTheAskedTimes) {
    fs::path shot = dir / "shot.png";
    run({"--headless", "--frames", "60", "--screenshot", shot.string(), "--screenshot-at", "0.5", "--json"});
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_TRUE(fs::exists(dir / "shot-0.5.png"));
}

TEST_F(HeadlessRun, ABadInputTrackStopsBeforeTheRunWithItsErrors) {
    std::ofstream(dir / "bad.track") << "fps 60\n10 jump\n";
    std::vector<const char*> argv{"vestro", "--headless", "--input", nullptr, "--content", VESTRO_BUILT_CONTENT};
    std::string track = (dir / "bad.track").string();
    argv[3] = track.c_str();
    std::string error;
    auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options);
    Log::clear();
    Log::setPrinting(false);
    EXPECT_NE(App(*options).run({}), 0);
    Log::setPrinting(true);
    EXPECT_TRUE(Log::contains("bad.track:2", LogLevel::Error));
}
