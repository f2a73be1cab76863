// Which SDL events make the next frame draw even when nothing in it changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/App.h"

using namespace engine;

namespace {

// An event and whether it may cost the window its picture. windowEvent matters only for
// SDL_WINDOWEVENT and is 0 in the other cases.
struct EventCase {
    const char* name;
    Uint32 type;
    Uint8 windowEvent;
    bool losesPicture;
};
// Lets a failure show the case's name instead of its bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

// Needs no setup: the function under test is static and takes nothing but the event.
class PictureLoss : public ::testing::TestWithParam<EventCase> {};

}  // namespace

// Each event is built by hand and passed straight to the check, so no window, renderer or event
// queue is needed.
TEST_P(PictureLoss, IsToldFromOrdinaryEvents) {
    const EventCase& c = GetParam();
    SDL_Event e{};
    e.type = c.type;
    // Many window events share one type and differ only in this field, so it decides between, say,
    // Exposed and Moved.
    if (c.type == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
    EXPECT_EQ(App::eventMayLosePicture(e), c.losesPicture);
}

// The first eight cases call for a new draw; the last five are events that leave the picture as it
// is. A new case needs a name of its own, made of letters, digits or underscores, as it becomes
// the test's name.
INSTANTIATE_TEST_SUITE_P(
    Events, PictureLoss,
    ::testing::Values(EventCase{"Exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, true},
                      EventCase{"Resized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, true},
                      EventCase{"SizeChanged", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, true},
                      EventCase{"Restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
                      EventCase{"Maximized", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, true},
                      EventCase{"Shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, true},
                      EventCase{"TargetsReset", SDL_RENDER_TARGETS_RESET, 0, true},
                      EventCase{"DeviceReset", SDL_RENDER_DEVICE_RESET, 0, true},
                      EventCase{"Moved", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, false},
                      EventCase{"FocusGained", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
                      EventCase{"MouseEntered", SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER, false},
                      EventCase{"MouseMotion", SDL_MOUSEMOTION, 0, false}, EventCase{"KeyDown", SDL_KEYDOWN, 0, false}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });
