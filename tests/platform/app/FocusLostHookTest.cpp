// The app tells the game when it loses the focus or goes to the background,
// and flushes the preference store after the game has had its say.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/app/Services.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One event to push and whether the focusLost hook should hear of it; the name also becomes the
// test's name.
struct SdlEventCase {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;  // for SDL_WINDOWEVENT
    bool tellsTheGame;
};
// GoogleTest finds this by argument lookup and prints the name in a failure, instead of the raw
// bytes of the struct.
void PrintTo(const SdlEventCase& c, std::ostream* os) { *os << c.name; }

// What the game saw, frame by frame.
struct Seen {
    int calls = 0;
    long long callFrame = -1;
    bool pendingWhenCalled = false;
    // Starts as true, so a run that never reaches the look at frame 8 fails the tests that expect
    // a flush.
    bool pendingAfter = true;
};

// Sets a preference and pushes the event at frame 5; looks at the store at frame 8.
struct EventPusher : Component {
    SdlEventCase event;
    Seen* seen;
    long long frame = 0;
    EventPusher(SdlEventCase e, Seen* s) : event(e), seen(s) {}
    void onFrame() override {
        ++frame;
        // The preference is set in the same frame as the event, so the store has something pending
        // when the event is handled. Without it hasPendingChanges() would say nothing about a
        // flush.
        if (frame == 5) {
            Services::of(scene()).prefs().setInt("focus.test", 7);
            SDL_Event e{};
            e.type = event.type;
            // SDL_Event is a union, so the window part may be filled in only for a window event;
            // for other types those bytes belong to another member.
            if (event.type == SDL_WINDOWEVENT) e.window.event = event.windowEvent;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        // Three frames after the push the event has been handled, and the run of 12 frames is
        // still going, so this sees the flush made for the event and not one made at the end of
        // the run.
        if (frame == 8) seen->pendingAfter = Services::of(scene()).prefs().hasPendingChanges();
    }
};

class AppFocusLost : public ::testing::TestWithParam<SdlEventCase> {
protected:
    testsupport::TestFolder folder;
    // Initialised from folder, so it must stay declared after it.
    fs::path dir = folder.path();

    // Returns the app's exit code, or -1 when the arguments do not parse, which the caller's check
    // for 0 turns into a failure.
    int runFrames(const GameHooks& hooks, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"vestro",    "--headless",        "--frames",
                                      "12",        "--data-dir",        (dir / "data").string(),
                                      "--content", VESTRO_BUILT_CONTENT};
        args.insert(args.end(), extra.begin(), extra.end());
        // The pointers refer to the strings in args, so they are gathered only after the last
        // insert; a later one could move the strings and leave them dangling.
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        std::string error;
        auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_TRUE(options) << error;
        if (!options) return -1;
        return App(*options).run(hooks);
    }
};

TEST_P(AppFocusLost, TheGameHearsOfItBeforeTheStoreIsFlushed) {
    const SdlEventCase c = GetParam();
    Seen seen;
    long long frames = 0;
    // Counts frames apart from the pusher, so the hook can tell in which frame it was called.
    struct FrameCounter : Component {
        long long* n;
        explicit FrameCounter(long long* c) : n(c) {}
        void onFrame() override { ++*n; }
    };
    GameHooks hooks;
    hooks.start = [&](Scene& s, const AppOptions&) {
        s.createObject("Pusher").addComponent<EventPusher>(c, &seen);
        s.createObject("Counter").addComponent<FrameCounter>(&frames);
        return true;
    };
    // Runs while the app is still in its loop, so it reads the live frame count and asks the store
    // itself whether the preference is still unsaved.
    hooks.focusLost = [&](Scene& s) {
        ++seen.calls;
        seen.callFrame = frames;
        seen.pendingWhenCalled = Services::of(s).prefs().hasPendingChanges();
    };
    ASSERT_EQ(runFrames(hooks), 0);

    if (c.tellsTheGame) {
        EXPECT_EQ(seen.calls, 1);
        EXPECT_EQ(seen.callFrame, 5) << "between frame 5, which pushed the event, and frame 6";
        EXPECT_TRUE(seen.pendingWhenCalled) << "the game runs before the flush";
        EXPECT_FALSE(seen.pendingAfter) << "the store was flushed";
    } else {
        EXPECT_EQ(seen.calls, 0);
        EXPECT_TRUE(seen.pendingAfter) << "no flush on an unrelated event";
    }
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Events, AppFocusLost,
    ::testing::Values(SdlEventCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
                      SdlEventCase{"Minimized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                      SdlEventCase{"WillEnterBackground", SDL_APP_WILLENTERBACKGROUND, 0, true},
                      SdlEventCase{"DidEnterBackground", SDL_APP_DIDENTERBACKGROUND, 0, true},
                      SdlEventCase{"FocusGained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
                      SdlEventCase{"WillEnterForeground", SDL_APP_WILLENTERFOREGROUND, 0, false}),
    [](const ::testing::TestParamInfo<SdlEventCase>& info) { return std::string(info.param.name); });

// With no focusLost set, the app must neither call an empty function nor skip the flush.
TEST(AppFocusLostHook, IsOptional) {
    testsupport::TestFolder dir;
    Seen seen;
    GameHooks hooks;  // no focusLost
    hooks.start = [&](Scene& s, const AppOptions&) {
        s.createObject("Pusher").addComponent<EventPusher>(
            SdlEventCase{"FocusLost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true}, &seen);
        return true;
    };
    // Held in a variable because argv keeps only a pointer to its characters until the options are
    // parsed.
    std::string data = (dir / "data").string();
    std::vector<const char*> argv{"vestro",     "--headless", "--frames",  "12",
                                  "--data-dir", data.c_str(), "--content", VESTRO_BUILT_CONTENT};
    std::string error;
    auto options = AppOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(App(*options).run(hooks), 0);
    EXPECT_FALSE(seen.pendingAfter) << "the store is flushed all the same";
}

}  // namespace
