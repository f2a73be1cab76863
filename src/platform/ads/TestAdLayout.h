#pragma once
// Where the simulated ads sit in a window and how they look: a yellow strip
// for a banner, a full-window card with a close button for full-screen ads.
// Everything is labelled as a test ad. Pure functions of the window size,
// in window pixels (origin top left, y down).
//
// A window size is valid when both sides are finite and above 0; for an
// invalid one the rectangles are empty and nothing is appended.
#include <vector>

#include "platform/ads/AdDrawItem.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Math.h"

namespace engine {

class TestAdLayout {
public:
    static bool validWindow(Vec2 windowSize);

    static AdRect bannerRect(AdSize size, AdPosition position, Vec2 windowSize);
    // The close button of a full-screen card, top right.
    static AdRect closeButtonRect(Vec2 windowSize);

    static void appendBanner(std::vector<AdDrawItem>& items, AdSize size, AdPosition position, Vec2 windowSize);
    static void appendInterstitialCard(std::vector<AdDrawItem>& items, Vec2 windowSize);
    // secondsLeft > 0 shows the countdown ("Reward in 3 s", whole seconds
    // rounded up); otherwise the end card ("Reward earned").
    static void appendRewardedCard(std::vector<AdDrawItem>& items, float secondsLeft, Vec2 windowSize);
};

}  // namespace engine
