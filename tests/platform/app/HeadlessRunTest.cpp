/*
 * Runs whole App instances in headless mode and judges them by their exit code, the JSON summary
 * on standard output, the saved pictures and the log. A test passes command-line arguments and
 * often a set of hooks: start fills the scene before the first frame, components act frame by
 * frame, and summary adds values at the end. Runs that should succeed go through the fixture's
 * run(), which parses the printed summary; input tracks that should be refused go through
 * refusedAtStart(), which leaves the errors in the log. Files are written below the fixture's own
 * folder.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/app/App.h"
#include "platform/app/Services.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/TestFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class HeadlessRun : public ::testing::Test {
protected:
    testsupport::TestFolder folder;
    fs::path dir = folder.path();

    // Runs the app with `args` (after the program name) and returns its JSON summary.
    nlohmann::json run(std::vector<std::string> args, const GameHooks& hooks = {}) {
        std::vector<const char*> argv{"vestro"};
        // These go in before the loop below takes pointers to the strings, since growing the
        // vector could move them. The data folder lies inside the test's own folder, so the runs
        // of one test share it and other tests do not see it.
        args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--content", VESTRO_BUILT_CONTENT});
        for (auto& a : args) argv.push_back(a.c_str());
        std::string error;
        auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_TRUE(options) << error;
        // A null JSON value, so the caller's checks fail on it instead of running an app without
        // options.
        if (!options) return {};
        // The summary is printed to standard output, so that is caught for the length of the run.
        // The capture must be ended before another can start.
        testing::internal::CaptureStdout();
        int code = App(*options).run(hooks);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0);
        // With exceptions turned off, bad text gives a discarded value, which the next check
        // reports together with the output itself. Callers therefore need --json among their
        // arguments.
        auto j = nlohmann::json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << out;
        return j;
    }
};

}  // namespace

TEST_F(HeadlessRun, RunsTheGivenFramesAndPrintsTheSummary) {
    auto j = run({"--headless", "--frames", "120", "--json"});
    EXPECT_EQ(j["frames"], 120);
    // 120 frames at the default 60 a second are 2 seconds; the tolerance leaves room for rounding
    // while the steps are summed.
    EXPECT_NEAR(j["gameTime"].get<double>(), 2.0, 1e-4);
    EXPECT_TRUE(j.contains("screen"));
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
}

TEST_F(HeadlessRun, FpsAndSecondsSetTheLength) {
    auto j = run({"--headless", "--seconds", "3", "--fps", "30", "--json"});
    // 3 seconds at 30 frames a second.
    EXPECT_EQ(j["frames"], 90);
}

TEST_F(HeadlessRun, TheGameAddsToTheSummaryAndCanEndTheRun) {
    GameHooks hooks;
    int frames = 0;
    struct Counter : Component {
        int* frames;
        explicit Counter(int* f) : frames(f) {}
        void onFrame() override {
            // The counter lives on an object of the scene, so the change at frame 10 removes it
            // and the count stays at 10 while the run goes on towards 30.
            if (++*frames == 10) scene().changeScene();
        }
    };
    hooks.start = [&](Scene& s, const AppOptions&) {
        s.createObject("Game").addComponent<Counter>(&frames);
        return true;
    };
    // The count is captured by reference and read when the summary is made, after the frames have
    // run.
    hooks.summary = [&](Scene&, nlohmann::json& j) { j["run"] = {{"frames", frames}}; };
    auto j = run({"--headless", "--frames", "30", "--json"}, hooks);
    EXPECT_EQ(j["run"]["frames"], 10);  // the object went with the scene change
}

// An object that lives only in the middle of the run leaves the last frame
// as it was, so only the hash sampled through the run can see it.
TEST_F(HeadlessRun, TheRunHashSeesWhatTheLastFrameDoesNot) {
    // The component sits on the object in both runs and differs only in the flag, so the visiting
    // object is the one difference between them.
    struct Visitor : Component {
        bool comes;
        explicit Visitor(bool c) : comes(c) {}
        int frame = 0;
        void onFrame() override {
            ++frame;
            if (comes && frame == 100) scene().createObject("Visitor");
            // The component's own object is called Game, so the search finds only the object made
            // at frame 100. It goes at frame 200, well before the last of the 300 frames.
            if (GameObject* v = scene().find("Visitor"); v && frame == 200) scene().destroy(*v);
        }
    };
    auto withVisitor = [&](bool comes) {
        GameHooks hooks;
        // The flag is captured by value, as the hook is stored and called later by the app.
        hooks.start = [comes](Scene& s, const AppOptions&) {
            s.createObject("Game").addComponent<Visitor>(comes);
            return true;
        };
        return run({"--headless", "--frames", "300", "--json"}, hooks);
    };
    const auto quiet = withVisitor(false), visited = withVisitor(true);
    EXPECT_EQ(quiet["sceneHash"], visited["sceneHash"]) << "the last frames are alike";
    EXPECT_NE(quiet["runHash"], visited["runHash"]);
    EXPECT_EQ(withVisitor(true)["runHash"], visited["runHash"]) << "and the run hash is repeatable";
    // The key is there and holds null. These results are const, and operator[] on a const json
    // object must not be given a missing key.
    EXPECT_TRUE(quiet["trackRunHash"].is_null()) << "no track, nothing to compare with";
}

TEST_F(HeadlessRun, TheTrackRunHashIsTheOneTheTrackStores) {
    const fs::path track = dir / "hash.track";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the app reads it. The hash is the largest 64-bit value, 2^64 - 1, which a signed integer or
    // a double could not carry exactly.
    std::ofstream(track) << "fps 60\nseed 1\nrunHash 18446744073709551615\n10 tap\n";
    auto j = run({"--headless", "--frames", "20", "--json", "--input", track.string()});
    // The stored number comes back as text, unchanged. run() also expects exit code 0, though this
    // number was not taken from any run.
    EXPECT_EQ(j["trackRunHash"], "18446744073709551615");
    EXPECT_TRUE(j["runHash"].is_string());
}

// A screenshot run draws only the frames it saves, each as the run stood then.
TEST_F(HeadlessRun, ScreenshotsAreWrittenAtTheAskedTimes) {
    struct Fader : Component {
        int frame = 0;
        void onFrame() override {
            ++frame;
            auto* cam = gameObject().getComponent<Camera>();
            // Red up to frame 20, blue up to 40, then green, so a picture's colour tells which
            // part of the run it shows: 0.5 s at 60 frames a second lies near frame 30, and the
            // last frame is 60.
            cam->setBackgroundColor(frame <= 20   ? Color{1, 0, 0, 1}
                                    : frame <= 40 ? Color{0, 0, 1, 1}
                                                  : Color{0, 1, 0, 1});
        }
    };
    GameHooks hooks;
    hooks.start = [](Scene& s, const AppOptions&) {
        GameObject& o = s.createObject("Camera");
        // The camera must be on the same object as the fader, which looks it up there in each
        // frame and uses it without a check.
        o.addComponent<Camera>();
        o.addComponent<Fader>();
        return true;
    };
    fs::path shot = dir / "shot.png";
    auto j =
        run({"--headless", "--frames", "60", "--screenshot", shot.string(), "--screenshot-at", "0.5", "--json"}, hooks);
    EXPECT_EQ(j["framesDrawn"], 2) << "the frame at 0.5 s and the last one";
    auto centre = [](const fs::path& png) {
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        EXPECT_NE(raw, nullptr) << png;
        if (!raw) return SDL_Color{};
        // In RGBA32 the bytes lie in the order red, green, blue, alpha on every machine, whatever
        // format the PNG was loaded in.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        // Rows are pitch bytes apart, which may be more than the width times the 4 bytes of a
        // pixel.
        const auto* px = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
        SDL_Color c{px[0], px[1], px[2], px[3]};
        SDL_FreeSurface(s);
        return c;
    };
    // The timed picture takes the asked time into its name, before the extension; the last frame
    // goes to the path as given.
    const SDL_Color atHalf = centre(dir / "shot-0.5.png"), last = centre(shot);
    EXPECT_GT(atHalf.b, 200);
    EXPECT_LT(atHalf.r, 50);
    EXPECT_GT(last.g, 200);
    EXPECT_LT(last.b, 50);
}

TEST_F(HeadlessRun, FirstFrameTimeIsReportedOnlyWhenAFrameWasDrawn) {
    auto drawn = run({"--headless", "--frames", "3", "--screenshot", (dir / "f.png").string(), "--json"});
    ASSERT_TRUE(drawn["firstFrameMs"].is_number()) << drawn.dump();
    EXPECT_GT(drawn["firstFrameMs"].get<double>(), 0.0);
    auto undrawn = run({"--headless", "--frames", "3", "--json"});
    // Checked before the value is read: operator[] on a json that is not const adds a missing key
    // as null, so the null check alone would pass without the field.
    EXPECT_TRUE(undrawn.contains("firstFrameMs"));
    EXPECT_TRUE(undrawn["firstFrameMs"].is_null()) << "a headless run without pictures draws nothing";
    ASSERT_TRUE(undrawn["loopMs"].is_number()) << undrawn.dump();
    EXPECT_GT(undrawn["loopMs"].get<double>(), 0.0);
}

namespace {
// Whether a headless run of `track` stops before its first frame; its
// errors stay in the log for the caller to look at.
bool refusedAtStart(const fs::path& track) {
    // Keeps the characters alive that argv points to.
    const std::string file = track.string();
    std::vector<const char*> argv{"vestro", "--headless", "--input", file.c_str(), "--content", VESTRO_BUILT_CONTENT};
    std::string error;
    auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) {
        ADD_FAILURE() << error;
        // Options that do not parse are a fault of the test's setup and not a refusal of the
        // track, so they are reported here and count as not refused.
        return false;
    }
    // Emptied first, so an error found afterwards must come from this run. Printing is off only
    // while the expected errors are made.
    Log::clear();
    Log::setPrinting(false);
    const int rc = App(*options).run({});
    Log::setPrinting(true);
    return rc != 0;
}
}  // namespace

TEST_F(HeadlessRun, ABadInputTrackStopsBeforeTheRunWithItsErrors) {
    std::ofstream(dir / "bad.track") << "fps 60\n10 jump\n";
    EXPECT_TRUE(refusedAtStart(dir / "bad.track"));
    // The second line holds the unknown action, and the message must point to it.
    EXPECT_TRUE(Log::contains("bad.track:2", LogLevel::Error));
}

// A recorded track's header settles the replay: its length, date and ads'
// fill, each unless the command line says otherwise.
TEST_F(HeadlessRun, ATracksHeaderSetsLengthDateAndAdsFillUnlessTheCommandLineDoes) {
    const fs::path track = dir / "recorded.track";
    std::ofstream(track) << "fps 60\nseed 7\ndate 2031-07-09\nadsFill never\nframes 42\n3 tap\n";
    GameHooks hooks;
    hooks.summary = [](Scene& s, nlohmann::json& j) {
        const LocalDate today = s.time().today();
        j["today"] = {today.year, today.month, today.day};
        // The cast gives null for any other ads service; the field is then empty and the
        // comparison fails instead of the run crashing.
        auto* ads = dynamic_cast<SimulatedAds*>(&Services::of(s).ads());
        j["adsFill"] = ads ? ads->config().fill.toString() : "";
    };
    // No --frames here, so the 42 can only come from the track's header.
    auto fromTrack = run({"--headless", "--json", "--input", track.string()}, hooks);
    EXPECT_EQ(fromTrack["frames"], 42);
    EXPECT_EQ(fromTrack["today"], (std::vector<int>{2031, 7, 9}));
    EXPECT_EQ(fromTrack["adsFill"], "never");

    // The same track again, with each of the three settings given on the command line too; the
    // fill is now a number instead of a word.
    auto overridden = run({"--headless", "--json", "--input", track.string(), "--frames", "5", "--date", "2027-03-04",
                           "--ads-fill", "0.5"},
                          hooks);
    EXPECT_EQ(overridden["frames"], 5);
    EXPECT_EQ(overridden["today"], (std::vector<int>{2027, 3, 4}));
    EXPECT_EQ(overridden["adsFill"], "0.5");
}

TEST_F(HeadlessRun, ABadAdsFillInATrackStopsTheRunNamingTheFileAndField) {
    const fs::path track = dir / "fill.track";
    std::ofstream(track) << "adsFill sometimes\n";
    EXPECT_TRUE(refusedAtStart(track));
    EXPECT_TRUE(Log::contains(track.string() + ": adsFill: ", LogLevel::Error));
}

namespace {
// Mean colour of a rectangle of a PNG, 0..255 per channel.
std::array<double, 3> meanColour(const fs::path& png, int x0, int y0, int x1, int y1) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    EXPECT_TRUE(loaded) << png;
    // All zeros, after the failure is recorded.
    if (!loaded) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::array<double, 3> sum{};
    int n = 0;
    // The right and bottom edges are not included. The rectangle must lie inside the picture and
    // hold at least one pixel, since the sum is divided by the number of pixels read.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
        }
    SDL_FreeSurface(s);
    for (auto& v : sum) v /= n;
    return sum;
}
}  // namespace

TEST_F(HeadlessRun, TheSimulatedAdsAreDrawnOverTheGame) {
    // Both ads are owned outside the hook, as they would otherwise be destroyed when start
    // returns, before the first frame.
    std::unique_ptr<BannerView> banner;
    std::unique_ptr<InterstitialAd> card;
    GameHooks hooks;
    hooks.start = [&](Scene& s, const AppOptions&) {
        AdsSdk& ads = Services::of(s).ads();
        banner = ads.createBanner("test-banner", AdSize::smartBanner(), AdPosition::Bottom);
        banner->loadAd(AdRequest::Builder().build());
        banner->show();
        card = ads.createInterstitial("test-card");
        card->loadAd(AdRequest::Builder().build());
        return true;
    };
    fs::path shot = dir / "ads.png";
    // 0.9 s is about frame 54 of 60, some 24 frames after the ads have loaded.
    run({"--headless", "--frames", "60", "--screenshot", shot.string(), "--screenshot-at", "0.9", "--json"}, hooks);
    // After loading (0.5 s): the banner strip at the bottom differs from the empty scene above it.
    fs::path banner09 = dir / "ads-0.9.png";
    // The bottom 20 rows over the whole width, compared with 20 rows near the middle, where only
    // the empty scene shows.
    auto strip = meanColour(banner09, 0, 700, 1280, 720);
    auto above = meanColour(banner09, 0, 300, 1280, 320);
    // The differences of the three channels are added up, so a banner of any colour counts so long
    // as it stands out from the scene.
    EXPECT_GT(std::abs(strip[0] - above[0]) + std::abs(strip[1] - above[1]) + std::abs(strip[2] - above[2]), 60.0);

    // The interstitial covers the whole frame once it has loaded and is shown.
    struct Shower : Component {
        InterstitialAd* ad;
        explicit Shower(InterstitialAd* a) : ad(a) {}
        void onFrame() override {
            // The ad loads while the frames run, so it cannot be shown from start; this asks again
            // in each frame until it is ready.
            if (ad->isLoaded()) ad->show();
        }
    };
    hooks.start = [&](Scene& s, const AppOptions&) {
        card = Services::of(s).ads().createInterstitial("test-card");
        card->loadAd(AdRequest::Builder().build());
        s.createObject("Shower").addComponent<Shower>(card.get());
        return true;
    };
    fs::path full = dir / "card.png";
    // Without --screenshot-at only the last frame is saved, at the path given.
    run({"--headless", "--frames", "60", "--screenshot", full.string(), "--json"}, hooks);
    auto corner = meanColour(full, 10, 10, 60, 60);
    EXPECT_GT(corner[0] + corner[1] + corner[2], 30.0);  // covered, not the black empty scene
}
