#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace engine;
using enginetest::Journal;
using enginetest::record;
using enginetest::Recorder;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct QuietLog {
    QuietLog() {
        Log::clear();
        Log::setPrinting(false);
    }
    ~QuietLog() { Log::setPrinting(true); }
};
}  // namespace

TEST(Invoke, DelayedCallRunsOnceAfterItsDelay) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& r = record(scene.createObject("A"), j);
    r.invoke("Ping", 0.25f);
    EXPECT_TRUE(r.isInvoking("Ping"));
    for (int i = 0; i < 14; ++i) scene.step(kFrame);
    EXPECT_EQ(r.received, 0);
    scene.step(kFrame);
    EXPECT_EQ(r.received, 1);
    for (int i = 0; i < 60; ++i) scene.step(kFrame);
    EXPECT_EQ(r.received, 1);
    EXPECT_FALSE(r.isInvoking("Ping"));
}

TEST(Invoke, RepeatingCallKeepsItsIntervalAndHoldsAtTimeScaleZero) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& r = record(scene.createObject("A"), j);
    r.invokeRepeating("Ping", 0.0f, 0.1f);
    for (int i = 0; i < 60; ++i) scene.step(kFrame);  // one second
    // First call at the first frame (delay 0), then every 0.1 s: 10 or 11 by rounding, never drifting.
    EXPECT_GE(r.received, 10);
    EXPECT_LE(r.received, 11);
    int before = r.received;
    scene.time().setTimeScale(0.0f);
    for (int i = 0; i < 120; ++i) scene.step(kFrame);
    EXPECT_EQ(r.received, before);
    scene.time().setTimeScale(1.0f);
    for (int i = 0; i < 600; ++i) scene.step(kFrame);
    EXPECT_NEAR(r.received - before, 100, 1);
}

TEST(Invoke, CancelledWithTheirObjectAndByName) {
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& obj = scene.createObject("A");
    auto& r = record(obj, j);
    r.invokeRepeating("Ping", 0.1f, 0.1f);
    r.cancelInvoke("Ping");
    EXPECT_FALSE(r.isInvoking("Ping"));
    r.invokeRepeating("Ping", 0.1f, 0.1f);
    scene.destroy(obj);
    scene.step(kFrame);
    EXPECT_EQ(scene.invoker().count(), 0u);
}

TEST(Invoke, UnknownMethodIsALoggedError) {
    QuietLog quiet;
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& r = record(scene.createObject("A"), j);
    r.invoke("NoSuchMethod", 0.1f);
    EXPECT_TRUE(Log::contains("no method 'NoSuchMethod'", LogLevel::Error));
    EXPECT_EQ(scene.invoker().count(), 0u);
}

TEST(Messages, ReachEveryAnsweringComponentOfTheObjectOnly) {
    struct Deaf : Component {};
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& a = scene.createObject("A");
    auto& r1 = record(a, j, "one");
    auto& r2 = record(a, j, "two");
    a.addComponent<Deaf>();
    auto& other = record(scene.createObject("B"), j, "other");
    EXPECT_EQ(a.sendMessage("Ping"), 2);
    EXPECT_EQ(r1.received, 1);
    EXPECT_EQ(r2.received, 1);
    EXPECT_EQ(other.received, 0);
}

TEST(Messages, ArgumentsConvertOrAreRefusedWithALogLine) {
    QuietLog quiet;
    Journal j;  // outlives the scene, whose teardown still writes to it
    Scene scene;
    auto& a = scene.createObject("A");
    auto& r = record(a, j);
    EXPECT_EQ(a.sendMessage("TakeFloat", 3), 1);  // int widens to float
    EXPECT_FLOAT_EQ(r.lastFloat, 3.0f);
    EXPECT_EQ(a.sendMessage("TakeFloat", std::string("x")), 0);
    EXPECT_TRUE(Log::contains("does not fit", LogLevel::Error));
}

TEST(Messages, NoReceiverIsAnErrorInTheLog) {
    QuietLog quiet;
    Scene scene;
    auto& a = scene.createObject("Hero");
    EXPECT_EQ(a.sendMessage("FlyActive", 3), 0);
    EXPECT_TRUE(Log::contains("message 'FlyActive' has no receiver on 'Hero'", LogLevel::Error));
}
