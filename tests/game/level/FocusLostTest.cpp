// Losing the window's focus (or going to the background) pauses a live run
// through the HUD's pause, and leaves every other screen alone.
#include <gtest/gtest.h>

#include <optional>

#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "level/GameController.h"
#include "level/LevelLinks.h"
#include "level/ScreenSlots.h"

namespace leveltest {
namespace {

using Vestro::Game::Controller::GameController;
using Vestro::Game::Controller::LevelLinks;

// Compared with LevelLinks::currentScreen(), so this and the next value must stay equal to the
// slot numbers that call reports for those screens.
constexpr int kScreenPause = 4;
constexpr int kScreenMainMenu = 8;

class LevelFocusLostTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        // The printing switch is static, not part of this object, so it outlives the test.
        // TearDown turns it back on for whatever runs next, and only after the base teardown.
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Log::setPrinting(true);
    }
    // A run of world 0, stage 0 as --play starts it, a moment in.
    void startRun() {
        // Returns void because gtest's fatal assertions compile only in void functions; a failed
        // one leaves this helper.
        engine::AppOptions o;
        o.headless = true;
        o.frames = 600;
        o.play = engine::PlayRequest{0, 0, 0};
        ASSERT_TRUE(Vestro::Game::startGame(*scene, o));
        // Half a second is far beyond the 0.01 s that CreateNewMap waits before it places the
        // runner, so currPlayer can be checked below.
        seconds(0.5f);
        ASSERT_NE(gc(), nullptr);
        ASSERT_TRUE(gc()->isPlaying);
        ASSERT_TRUE(gc()->currPlayer);
        ASSERT_EQ(LevelLinks::currentScreen(), std::optional<int>(Vestro::Game::ScreenSlots::kHud));
    }
    // Looked up afresh on each call and null when no controller exists; tests that dereference it
    // call startRun() first, which asserts it.
    static GameController* gc() { return GameController::instance.get(); }
    // Click sounds asked of the audio player so far.
    int clicksAsked() const {
        // Counts over the whole recorded history, so tests take a number before the action and
        // compare the difference.
        int n = 0;
        for (const auto& e : audio.events())
            if (e.action == engine::RecordingAudioPlayer::Action::PlayOnce && e.clip.find("click") != std::string::npos)
                ++n;
        return n;
    }
};

TEST_F(LevelFocusLostTest, DuringARunOpensThePauseScreenAndStopsTime) {
    startRun();
    int soundsBefore = clicksAsked();
    Vestro::Game::focusLost(*scene);
    // The click is recorded within the call itself, while the screen is checked only after a
    // frame.
    EXPECT_EQ(clicksAsked(), soundsBefore + 1) << "the pause button's click, as a tap on it gives";
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenPause));
    EXPECT_FLOAT_EQ(scene->time().timeScale(), 0.0f);

    // Time really stands still: the runner stays where it is.
    engine::Vec2 at = gc()->currPlayer->transform().position();
    // Compared exactly further down: at scale 0 the half second of frames adds nothing, so no
    // tolerance is needed.
    double gameTime = scene->time().time();
    seconds(0.5f);
    EXPECT_EQ(gc()->currPlayer->transform().position().x, at.x);
    EXPECT_EQ(scene->time().time(), gameTime);
    EXPECT_TRUE(gc()->isPlaying) << "paused, not ended";
}

TEST_F(LevelFocusLostTest, ASecondLossWhilePausedChangesNothing) {
    startRun();
    Vestro::Game::focusLost(*scene);
    frame();
    ASSERT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenPause));
    // Taken after the first loss, so that loss's own click is already in the baseline.
    int soundsBefore = clicksAsked();
    Vestro::Game::focusLost(*scene);
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenPause));
    EXPECT_EQ(clicksAsked(), soundsBefore) << "no second click, no reopened screen";
}

TEST_F(LevelFocusLostTest, OnTheMainMenuNothingHappens) {
    // No play request is set, so startGame ends up on the main menu instead of in a run.
    engine::AppOptions o;
    ASSERT_TRUE(Vestro::Game::startGame(*scene, o));
    frames(2);
    ASSERT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenMainMenu));
    float scale = scene->time().timeScale();
    int soundsBefore = clicksAsked();
    Vestro::Game::focusLost(*scene);
    frames(2);
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenMainMenu));
    EXPECT_FLOAT_EQ(scene->time().timeScale(), scale);
    EXPECT_EQ(clicksAsked(), soundsBefore);
}

TEST_F(LevelFocusLostTest, AfterTheRunIsLostNothingHappens) {
    startRun();
    // With 0.5 passed, the HUD is still current one frame later and the lost screen is up after a
    // further second, so focus is lost once on each side of the change.
    gc()->EndGame(0.5f);
    // The HUD is still up while the lost screen waits: the run is over all the same.
    Vestro::Game::focusLost(*scene);
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(Vestro::Game::ScreenSlots::kHud));
    EXPECT_NE(scene->time().timeScale(), 0.0f);

    seconds(1.0f);
    ASSERT_EQ(LevelLinks::currentScreen(), std::optional<int>(Vestro::Game::ScreenSlots::kLost));
    float scale = scene->time().timeScale();
    Vestro::Game::focusLost(*scene);
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(Vestro::Game::ScreenSlots::kLost));
    EXPECT_FLOAT_EQ(scene->time().timeScale(), scale);
}

TEST_F(LevelFocusLostTest, WithoutTheGameNothingBreaks) {
    // An empty scene: no run controller, no screens.
    Vestro::Game::focusLost(*scene);
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::nullopt);
    EXPECT_FLOAT_EQ(scene->time().timeScale(), 1.0f);
}

TEST_F(LevelFocusLostTest, TheAppHooksAreWiredToIt) {
    startRun();
    auto hooks = Vestro::Game::gameHooks();
    // Checked before the call, so an unset hook fails here instead of being invoked.
    ASSERT_TRUE(hooks.focusLost);
    hooks.focusLost(*scene);
    frame();
    EXPECT_EQ(LevelLinks::currentScreen(), std::optional<int>(kScreenPause));
}

}  // namespace
}  // namespace leveltest
