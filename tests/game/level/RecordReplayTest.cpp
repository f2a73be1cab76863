// A run recorded in a window, whose frames come at irregular real times and
// whose taps land between them, replays headless to the same run: the same
// coins, hearts, finish and scene, frame for frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/GameHooks.h"
#include "level/ScreenSlots.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/input/InputTrack.h"
#include "support/TestFolder.h"

namespace leveltest {
namespace {

namespace fs = std::filesystem;
using namespace Vestro::Game::ScreenSlots;

// Real frame times of a window that draws at about 45 fps, unevenly.
constexpr double kFrameMs[] = {17, 23, 9, 40};
constexpr double kTapHoldMs = 30;

struct RecordCase {
    const char* name;
    double tapOffsetMs;    // from the frames the traps stage's own track taps on
    double focusLostAtMs;  // the window loses the focus then; below 0: never
    long long frames;
    bool finished, died;
    int screen;  // the slot shown at the end
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordReplayTest : public ::testing::TestWithParam<RecordCase> {
protected:
    void SetUp() override {
        engine::Log::setPrinting(false);
        engine::Log::clear();
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override { engine::Log::setPrinting(true); }

    engine::AppOptions options(const std::string& data) const {
        engine::AppOptions o;
        o.contentDir = VESTRO_TEST_CONTENT;
        o.dataDir = (dir / data).string();
        return o;
    }

    // The real times (ms) the traps stage's own track taps at, moved off the grid.
    static std::vector<double> tapTimesMs(double offsetMs) {
        auto loaded = engine::InputTrack::load(fs::path(VESTRO_TEST_CONTENT) / "levels" / "w0s0.track");
        std::vector<double> times;
        if (!loaded.track) return times;
        for (const auto& e : loaded.track->events)
            if (e.command == engine::InputTrack::Command::Tap) times.push_back(e.frame * 1000.0 / 60.0 + offsetMs);
        return times;
    }

    static void pushMouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = 640;
        e.button.y = 360;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    static void pushFocusLost() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Runs the window's per-frame step on the fake frame clock, pressing and
    // releasing the mouse at `taps`, and returns its summary.
    nlohmann::json recordInAWindow(const std::vector<double>& taps, const RecordCase& c) {
        engine::AppOptions o = options("window");
        o.play = engine::PlayRequest{0, 0, 0};
        o.frames = c.frames;
        o.recordTrack = track.string();
        engine::App app(o);
        const engine::GameHooks hooks = Vestro::Game::gameHooks();
        EXPECT_TRUE(app.start(hooks));
        double now = 0;
        std::size_t down = 0, up = 0, frame = 0;
        while (!app.done()) {
            const double next = now + kFrameMs[frame++ % std::size(kFrameMs)];
            // What happened during this frame arrives at the next poll.
            for (; down < taps.size() && taps[down] < next; ++down) pushMouse(SDL_MOUSEBUTTONDOWN);
            for (; up < down && taps[up] + kTapHoldMs < next; ++up) pushMouse(SDL_MOUSEBUTTONUP);
            if (c.focusLostAtMs >= now && c.focusLostAtMs < next) pushFocusLost();
            app.tick((next - now) / 1000.0);
            now = next;
        }
        nlohmann::json summary = app.summary();
        EXPECT_EQ(app.finish(), 0);
        return summary;
    }

    nlohmann::json replayHeadless() {
        engine::AppOptions o = options("replay");
        o.headless = true;
        o.inputTrack = track.string();
        engine::App app(o);
        const engine::GameHooks hooks = Vestro::Game::gameHooks();
        EXPECT_TRUE(app.start(hooks));
        while (!app.done()) app.tick(0.0);
        nlohmann::json summary = app.summary();
        EXPECT_EQ(app.finish(), 0);
        return summary;
    }

    testsupport::TestFolder folder;
    fs::path dir = folder.path();
    fs::path track = dir / "window.track";
};

TEST_P(RecordReplayTest, AWindowRecordingOnIrregularFramesReplaysHeadlessToTheSameRun) {
    const RecordCase c = GetParam();
    const std::vector<double> taps = tapTimesMs(c.tapOffsetMs);
    ASSERT_GE(taps.size(), 5u) << "the traps stage's track has its taps";

    const nlohmann::json window = recordInAWindow(taps, c);
    auto recorded = engine::InputTrack::load(track);
    ASSERT_TRUE(recorded.track);
    std::size_t downs = 0, focusLosses = 0;
    for (const auto& e : recorded.track->events) {
        downs += e.command == engine::InputTrack::Command::Down;
        focusLosses += e.command == engine::InputTrack::Command::FocusLost;
    }
    EXPECT_EQ(downs, static_cast<std::size_t>(std::count_if(taps.begin(), taps.end(),
                                                            [&](double t) { return t < c.frames * 1000.0 / 60.0; })))
        << "every tap in the run is in the track";
    EXPECT_EQ(focusLosses, c.focusLostAtMs >= 0 ? 1u : 0u);
    EXPECT_EQ(recorded.track->frames, window["frames"]);

    const nlohmann::json replay = replayHeadless();
    ASSERT_TRUE(window.contains("run") && replay.contains("run"));
    EXPECT_GT(window["run"]["coins"].get<int>(), 0) << "the taps made a run worth comparing";
    EXPECT_EQ(window["run"]["finished"], c.finished);
    EXPECT_EQ(window["run"]["died"], c.died);
    EXPECT_EQ(window["screen"], c.screen);
    EXPECT_EQ(replay["screen"], window["screen"]);
    for (const char* field : {"coins", "health", "finished", "died", "playTime", "position"})
        EXPECT_EQ(replay["run"][field], window["run"][field]) << field;
    EXPECT_EQ(replay["frames"], window["frames"]);
    EXPECT_EQ(replay["sceneHash"], window["sceneHash"]);
    EXPECT_EQ(replay["runHash"], window["runHash"]);
    EXPECT_EQ(window["errors"], 0);
    EXPECT_EQ(replay["errors"], 0);
}

// Taps a little early land on about the track's own frames and finish the
// stage; late ones run the runner into the traps until its hearts are gone; a
// focus loss pauses the run (the replay must pause on the same step).
INSTANTIATE_TEST_SUITE_P(Taps, RecordReplayTest,
                         ::testing::Values(RecordCase{"early_taps_finish", -12, -1, 22 * 60, true, false, kFinish},
                                           RecordCase{"late_taps_die", 7, -1, 22 * 60, false, true, kLost},
                                           RecordCase{"focus_lost_pauses", -12, 4321, 8 * 60, false, false, kPause}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace leveltest
