/*
 * Checks how the listener list of UiEvent behaves when listeners change it, or destroy its owner,
 * from inside a running invoke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace engine::test {
namespace {

TEST(UiEventTest, ListenersRunInOrderAndRemovalsDuringAnInvokeHoldAtOnce) {
    UiEvent<int> e;
    std::vector<int> calls;
    // Declared before the listeners because the second one captures it by reference and reads the
    // id only when invoked, after the third add has assigned it. invoke(5) therefore records 5 and
    // 10, never 15.
    UiEvent<int>::ListenerId third = 0;
    e.add([&](int v) { calls.push_back(v * 1); });
    e.add([&](int v) {
        calls.push_back(v * 2);
        e.remove(third);
    });
    third = e.add([&](int v) { calls.push_back(v * 3); });
    e.invoke(5);
    EXPECT_EQ(calls, (std::vector<int>{5, 10}));
    EXPECT_EQ(e.size(), 2u);
    EXPECT_FALSE(e.remove(third)) << "already gone";
}

TEST(UiEventTest, EmptyListenerIsRefusedAndRemoveAllClears) {
    UiEvent<> e;
    // The id 0 marks a refused listener.
    EXPECT_EQ(e.add({}), 0u);
    EXPECT_TRUE(e.empty());
    int n = 0;
    e.add([&] { ++n; });
    e.add([&] { ++n; });
    e.clear();
    e.invoke();
    EXPECT_EQ(n, 0);
}

TEST(UiEventTest, OwnerDestroyedByAListenerStopsTheInvoke) {
    auto e = std::make_unique<UiEvent<>>();
    int after = 0;
    // Frees the event while its own invoke is still running, so the invoke must not touch the
    // event or its list afterwards.
    e->add([&] { e.reset(); });
    e->add([&] { ++after; });
    e->invoke();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(e, nullptr);
}

}  // namespace
}  // namespace engine::test
