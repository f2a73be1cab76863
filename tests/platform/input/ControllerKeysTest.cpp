/*
 * Feeds controller buttons and stick positions into ControllerKeys and checks the key events it
 * sends to a callback. Several sources can hold one key: the callback hears a down for the first
 * and an up when the last lets go. Sources are told apart by controller number, so removing one
 * controller releases only its own share. The left stick acts as a further source for the arrow
 * keys, with separate thresholds for pressing and letting go.
 */
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ControllerKeys.h"

namespace engine {
namespace {

// The callback captures this, so a Sink must stay where it was built: a copy's keys would still
// write to the original's events. The events vector is declared first so that it exists before the
// callback can run.
struct Sink {
    std::vector<std::string> events;  // "Space down", "Space up", ...
    ControllerKeys keys{
        [this](std::string_view k, bool down) { events.push_back(std::string(k) + (down ? " down" : " up")); }};
};

TEST(ControllerKeys, ButtonsStandForTheKeysTheGameReads) {
    // The button is a plain int so that values outside SDL's range, -1 and past the maximum, can
    // be passed in; like unused buttons, they must produce no event.
    struct Case {
        int button;
        const char* key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Space"},          {SDL_CONTROLLER_BUTTON_B, "Escape"},
        {SDL_CONTROLLER_BUTTON_START, "Escape"},     {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"}, {SDL_CONTROLLER_BUTTON_X, ""},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ""},    {-1, ""},
        {SDL_CONTROLLER_BUTTON_MAX + 5, ""},
    };
    for (const Case& c : cases) {
        Sink s;
        s.keys.button(0, c.button, true);
        s.keys.button(0, c.button, false);
        if (*c.key)
            EXPECT_EQ(s.events, (std::vector<std::string>{std::string(c.key) + " down", std::string(c.key) + " up"}))
                << c.button;
        else
            EXPECT_TRUE(s.events.empty()) << c.button;
    }
}

TEST(ControllerKeys, RepeatedDownsAndStrayUpsAreIgnored) {
    Sink s;
    // An up with no down before it must not send an event, nor upset the count for the press that
    // follows.
    s.keys.button(0, SDL_CONTROLLER_BUTTON_A, false);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_A, true);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_A, true);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_A, false);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Space down", "Space up"}));
}

TEST(ControllerKeys, AKeyHeldBySeveralSourcesGoesUpWithTheLast) {
    Sink s;
    // Left now gains three holders: the pad and stick of controller 0 and the pad of controller 1.
    // Only the first sends a down, and the up waits until controller 1 lets go.
    s.keys.button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    s.keys.axis(0, SDL_CONTROLLER_AXIS_LEFTX, -30000);        // the stick, same direction
    s.keys.button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);  // a second controller
    s.keys.button(0, SDL_CONTROLLER_BUTTON_B, true);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_START, true);  // B and Start are both Escape
    s.keys.button(0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    s.keys.axis(0, SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_TRUE(s.keys.holds("Left"));
    s.keys.button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    s.keys.button(0, SDL_CONTROLLER_BUTTON_B, false);
    // B is up but Start still holds Escape, so no up has been sent yet.
    EXPECT_TRUE(s.keys.holds("Escape"));
    s.keys.button(0, SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(s.events, (std::vector<std::string>{"Left down", "Escape down", "Left up", "Escape up"}));
}

TEST(ControllerKeys, TheStickPressesPastHalfWayAndLetsGoUnderAThird) {
    // Full deflection is about 32767, so a press needs more than roughly 16384 and a release less
    // than roughly 10922. The gap keeps a stick resting near one threshold from flickering: 14000
    // holds a pressed key but would not press it.
    struct Step {
        int axis;
        int value;
        const char* expect;  // the new event, or ""
    } steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTY, 12000, ""},           // not far enough
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, "Down down"},  // SDL's y points down
        {SDL_CONTROLLER_AXIS_LEFTY, 14000, ""},           // between the thresholds: still held
        {SDL_CONTROLLER_AXIS_LEFTX, -25000, ""},          // the other axis does not take over a held one
        {SDL_CONTROLLER_AXIS_LEFTY, 5000, "Down up"},     // and then x is the strong one
        {SDL_CONTROLLER_AXIS_LEFTX, 0, "Left up"},
        {SDL_CONTROLLER_AXIS_RIGHTX, 32767, ""},  // the right stick is not used
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, "Up down"},
    };
    Sink s;
    std::size_t seen = 0;
    for (const Step& st : steps) {
        // The last step passes -32768, which has no positive counterpart in 16 bits, so the full
        // upward deflection must still count as strong.
        s.keys.axis(0, st.axis, static_cast<std::int16_t>(st.value));
        // This step yields two events from one call: y drops to 5000 and releases Down, and x,
        // still at -25000 from the step before, then takes over as Left.
        if (std::string(st.expect) == "Down up") {
            ASSERT_GE(s.events.size(), seen + 2) << "letting go of Down then holds Left";
            EXPECT_EQ(s.events[seen], "Down up");
            EXPECT_EQ(s.events[seen + 1], "Left down");
            seen += 2;
        } else if (*st.expect) {
            // Stops the test on a wrong count, since the next line would otherwise index past the
            // end.
            ASSERT_EQ(s.events.size(), seen + 1) << st.expect;
            EXPECT_EQ(s.events[seen], st.expect);
            ++seen;
        } else {
            EXPECT_EQ(s.events.size(), seen) << "axis " << st.axis << " at " << st.value;
        }
    }
}

TEST(ControllerKeys, ARemovedControllerLetsGoOfEverythingItHeld) {
    Sink s;
    s.keys.button(2, SDL_CONTROLLER_BUTTON_A, true);
    s.keys.axis(2, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    s.keys.button(5, SDL_CONTROLLER_BUTTON_A, true);
    // Right was held by controller 2 alone and goes up; Space is also held by controller 5, so it
    // stays down without a new event.
    s.keys.release(2);
    EXPECT_FALSE(s.keys.holds("Right"));
    EXPECT_TRUE(s.keys.holds("Space")) << "the other controller still holds A";
    s.keys.release(2);                                 // twice: nothing more
    s.keys.button(2, SDL_CONTROLLER_BUTTON_A, false);  // its late up changes nothing
    EXPECT_EQ(s.events, (std::vector<std::string>{"Space down", "Right down", "Right up"}));
}

}  // namespace
}  // namespace engine
