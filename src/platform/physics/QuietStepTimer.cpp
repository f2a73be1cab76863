// Box2D reads the clock several times a step, per island and per time-of-impact
// pass, only to fill b2World::GetProfile, which nothing here reads. Where the
// clock is slow to read (a virtual machine's, on the machines replays and tests
// run on) that was about 7 % of a headless replay. These definitions take the
// place of the library's own: Box2D calls its timer through the dynamic linker,
// which binds to the program's definition first. The profile then reads zeros.
// Elsewhere (the browser build) Box2D's own timer reads no clock already.
#include <box2d/b2_timer.h>

#if defined(__linux__) || defined(__APPLE__)

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }

#endif
