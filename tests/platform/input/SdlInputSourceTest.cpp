/*
 * Feeds hand-built SDL events to an SdlInputSource and reads the outcome from the Input it writes
 * to. The source turns fingers, the left mouse button and keys into touches, pointer and key
 * state, and handle() returns whether it used the event. in.beginFrame() opens a frame before
 * events go in, because pressed and released flags belong to one frame while held keys carry over.
 * Window size matters throughout, since finger positions arrive as fractions and leave as pixels.
 * An attached recorder receives the accepted events as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/input/SdlInputSource.h"

namespace engine {
namespace {

// The event is zero-filled first, so fields a test doesn't name have a known value. The which
// field tells a real mouse, 0 in these tests, from SDL_TOUCH_MOUSEID, the id SDL gives to mouse
// events it makes from touches.
SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL reports finger positions as fractions of the window from 0 to 1, so x and y are not pixels
// here, unlike in the mouse builders.
SDL_Event finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event resized(int w, int h) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

TEST(SdlInputSource, SetsTheHintsThatStopSyntheticEvents) {
    // Both hints start at "1", so the "0" read back below can only come from constructing the
    // source.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    Input in;
    SdlInputSource source(in, {1280, 720});
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST(SdlInputSource, MouseEventsSynthesisedFromTouchAreIgnored) {
    const SDL_Event events[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 10, 10),
        mouseMotion(SDL_TOUCH_MOUSEID, 20, 20),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 20, 20),
    };
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    // A full click with a move in between. If one of the three got through, it would show as a
    // press, a release or a pointer position away from the origin.
    for (const SDL_Event& e : events) EXPECT_FALSE(source.handle(e));
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_FALSE(in.pointerReleased());
    EXPECT_EQ(in.pointerPosition(), Vec2());
}

TEST(SdlInputSource, FingerPlusItsSyntheticMouseIsOneTap) {
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    // Half of 1280 by 720 is (640, 360), the same spot as the mouse events that follow, as SDL
    // would report one tap twice.
    EXPECT_TRUE(source.handle(finger(SDL_FINGERDOWN, 1, 11, 0.5f, 0.5f)));
    EXPECT_FALSE(source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360)));
    EXPECT_TRUE(source.handle(finger(SDL_FINGERUP, 1, 11, 0.5f, 0.5f)));
    EXPECT_FALSE(source.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 640, 360)));
    // Frame two: a real press must be new, not "already held" by a ghost mouse.
    in.beginFrame();
    EXPECT_TRUE(source.handle(finger(SDL_FINGERDOWN, 1, 12, 0.5f, 0.5f)));
    EXPECT_TRUE(in.pointerPressed());
}

TEST(SdlInputSource, TouchSynthesisedFromMouseIsIgnored) {
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    // The device id decides here: SDL_MOUSE_TOUCHID marks a touch SDL made from the mouse.
    // Accepting it would count one click as both a mouse press and a touch.
    EXPECT_FALSE(source.handle(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)));
    EXPECT_EQ(in.touchCount(), 0u);
}

TEST(SdlInputSource, FingersBecomeTouchesInWindowPixels) {
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    EXPECT_TRUE(source.handle(finger(SDL_FINGERDOWN, 3, 77, 0.25f, 0.5f)));
    ASSERT_EQ(in.touchCount(), 1u);
    EXPECT_EQ(in.touch(0).id, 77);
    // Fractions times window size: 0.25 * 1280 = 320 and 0.5 * 720 = 360.
    EXPECT_EQ(in.touch(0).position, Vec2(320, 360));
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_EQ(in.pointerPosition(), Vec2(320, 360));

    // From here the same finger is scaled by the new size, so (1.0, 0.0) becomes (800, 0). The
    // earlier position is not rescaled, which makes the delta 800 - 320 = 480 and 0 - 360 = -360.
    source.handle(resized(800, 400));
    in.beginFrame();
    EXPECT_TRUE(source.handle(finger(SDL_FINGERMOTION, 3, 77, 1.0f, 0.0f)));
    EXPECT_EQ(in.touch(0).position, Vec2(800, 0));
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(480, -360));
    EXPECT_TRUE(source.handle(finger(SDL_FINGERUP, 3, 77, 1.0f, 0.0f)));
    // The lifted finger stays readable as touch 0 for the rest of this frame, so game code can
    // still see the Ended phase.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in.pointerReleased());
}

TEST(SdlInputSource, LeftMouseButtonIsThePointer) {
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    EXPECT_FALSE(source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 5, 5)));
    EXPECT_FALSE(in.pointerPressed());
    EXPECT_TRUE(source.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 40, 30)));
    EXPECT_TRUE(source.handle(mouseMotion(0, 45, 32)));
    EXPECT_TRUE(source.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 46, 33)));
    // Press and release fell in one frame and both must be reported. The press position stays
    // where the button went down, while the pointer position follows on to the release.
    EXPECT_TRUE(in.pointerPressed());
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_EQ(in.pointerPressPosition(), Vec2(40, 30));
    EXPECT_EQ(in.pointerPosition(), Vec2(46, 33));
}

TEST(SdlInputSource, KeysByNameAndRepeatsIgnored) {
    Input in;
    SdlInputSource source(in, {1280, 720});
    in.beginFrame();
    EXPECT_TRUE(source.handle(key(SDL_KEYDOWN, SDLK_SPACE)));
    EXPECT_TRUE(source.handle(key(SDL_KEYDOWN, SDLK_a)));
    EXPECT_TRUE(in.keyPressed("Space"));
    EXPECT_TRUE(in.keyPressed("A"));
    in.beginFrame();
    // The repeat flag rules out a key-up as well as a key-down. Were this event taken, Space would
    // no longer be held two lines further on.
    EXPECT_FALSE(source.handle(key(SDL_KEYUP, SDLK_SPACE, 1)));
    EXPECT_FALSE(source.handle(key(SDL_KEYDOWN, SDLK_SPACE, 1)));
    EXPECT_TRUE(in.keyHeld("Space"));
    EXPECT_FALSE(in.keyPressed("Space"));
    EXPECT_TRUE(source.handle(key(SDL_KEYDOWN, SDLK_F11)));
    EXPECT_TRUE(source.handle(key(SDL_KEYUP, SDLK_UP)));  // up of a key never seen down: harmless
    EXPECT_TRUE(in.keyPressed("F11"));
    EXPECT_FALSE(in.keyReleased("Up"));
}

TEST(SdlInputSource, ForwardsToTheRecorderInItsWindowSize) {
    Input in;
    SdlInputSource source(in, {2560, 1440});
    // The recorder keeps positions in its own 1280x720 space. The finger lands at (1280, 360) in
    // the 2560x1440 window and is stored at half of that, (640, 180).
    InputRecorder rec(60, 1, std::nullopt, {1280, 720});
    source.setRecorder(&rec);  // takes the source's window size
    // Events recorded after this call carry frame number 4, as the expected list shows.
    rec.beginFrame(4);
    in.beginFrame();
    source.handle(finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.25f));
    source.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1));
    source.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    source.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    // After detaching, the key-up still reaches the Input but leaves no entry in the track. The
    // synthetic mouse-up and the repeated Escape leave none either, because the source ignores
    // them.
    source.setRecorder(nullptr);
    source.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    const std::vector<InputTrack::Event> expected = {
        {4, InputTrack::Command::Down, {640, 180}, "", true},
        {4, InputTrack::Command::Key, {}, "Escape", true},
    };
    EXPECT_EQ(rec.track().events, expected);
    EXPECT_TRUE(in.keyReleased("Escape"));
}

}  // namespace
}  // namespace engine
