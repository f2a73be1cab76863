/*
 * Checks an event that keeps a list of listeners and calls them in the order they were added.
 * Adding returns an id, which is what removal takes. The later cases change the list while a raise
 * is under way: a listener drops another, adds a new one, removes itself, or destroys the event
 * that is calling it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"

namespace engine {
namespace {

TEST(AdEvent, CallsEveryListenerOnceInOrderWithTheArguments) {
    AdEvent<int, const std::string&> event;
    std::vector<std::string> calls;
    event.add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.add([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });
    event.invoke(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
    EXPECT_EQ(event.size(), 3u);
}

TEST(AdEvent, EmptyFunctionIsNotAddedAndUnknownIdIsNotRemoved) {
    AdEvent<> event;
    // Id 0 stands for "nothing added", which is why a real listener must get a different one.
    EXPECT_EQ(event.add(nullptr), 0u);
    EXPECT_TRUE(event.empty());
    auto id = event.add([] {});
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(event.remove(id + 1));
    EXPECT_TRUE(event.remove(id));
    EXPECT_FALSE(event.remove(id));
    EXPECT_TRUE(event.empty());
}

TEST(AdEvent, ListenerRemovedDuringRaiseIsNotCalledAndOneAddedWaitsForTheNextRaise) {
    AdEvent<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in before the event is raised.
    AdEvent<>::ListenerId second = 0;
    event.add([&] {
        calls.push_back("first");
        event.remove(second);
        event.add([&] { calls.push_back("added"); });
    });
    second = event.add([&] { calls.push_back("second"); });
    event.add([&] { calls.push_back("third"); });

    event.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    event.invoke();
    // "first" adds yet another copy each time; only the ones from earlier raises run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST(AdEvent, ListenerMayRemoveItselfWhileRunning) {
    AdEvent<> event;
    int runs = 0;
    AdEvent<>::ListenerId self = 0;
    self = event.add([&] {
        event.remove(self);
        ++runs;  // its captures must still be alive here
    });
    event.invoke();
    event.invoke();
    EXPECT_EQ(runs, 1);
}

TEST(AdEvent, OwnerDestroyedDuringRaiseSkipsTheRemainingListeners) {
    struct Owner {
        AdEvent<> event;
    };
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> calls;
    owner->event.add([&] {
        calls.push_back("first");
        // This destroys the event while its invoke() is still running, so invoke() must not touch
        // the event's members once a listener returns without checking for that.
        owner.reset();
    });
    owner->event.add([&] { calls.push_back("second"); });
    owner->event.invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace engine
