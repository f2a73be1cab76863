#include "platform/ads/TestAdLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
// Loud, flat colours: nobody should mistake these for the game's art.
constexpr Color kBannerFill{0.961f, 0.800f, 0.259f, 1.0f};    // #F5CC42
constexpr Color kBannerEdge{0.545f, 0.420f, 0.051f, 1.0f};    // #8B6B0D
constexpr Color kBannerText{0.118f, 0.118f, 0.118f, 1.0f};    // #1E1E1E
constexpr Color kCardBackdrop{0.086f, 0.110f, 0.149f, 1.0f};  // #161C26
constexpr Color kCardPanel{0.157f, 0.200f, 0.267f, 1.0f};     // #283344
constexpr Color kCardText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCardSubText{0.706f, 0.757f, 0.831f, 1.0f};  // #B4C1D4
constexpr Color kCloseFill{0.863f, 0.278f, 0.278f, 1.0f};    // #DC4747

AdDrawItem rect(AdRect r, Color c) { return {AdDrawItem::Kind::Rect, r, c, {}, 0.0f}; }
AdDrawItem text(AdRect r, Color c, std::string s, float size) {
    return {AdDrawItem::Kind::Text, r, c, std::move(s), size};
}

// The card's content: backdrop, panel, title, format line, close button.
void appendCard(std::vector<AdDrawItem>& items, const char* format, Vec2 w) {
    float h = w.y;
    AdRect panel{{w.x * 0.1f, h * 0.2f}, {w.x * 0.8f, h * 0.6f}};
    items.push_back(rect({{0, 0}, w}, kCardBackdrop));
    items.push_back(rect(panel, kCardPanel));
    items.push_back(text({panel.pos, {panel.size.x, panel.size.y * 0.4f}}, kCardText, "Test ad", h * 0.10f));
    items.push_back(text({{panel.pos.x, panel.pos.y + panel.size.y * 0.4f}, {panel.size.x, panel.size.y * 0.2f}},
                         kCardSubText, format, h * 0.05f));
    AdRect close = TestAdLayout::closeButtonRect(w);
    items.push_back(rect(close, kCloseFill));
    items.push_back(text(close, kCardText, "Close", close.size.y * 0.5f));
}
}  // namespace

bool TestAdLayout::validWindow(Vec2 s) { return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0 && s.y > 0; }

AdRect TestAdLayout::bannerRect(AdSize size, AdPosition position, Vec2 w) {
    if (!validWindow(w)) return {};
    Vec2 extent;
    if (size.smart) {
        extent = {w.x, w.y <= 400.0f ? 32.0f : (w.y <= 720.0f ? 50.0f : 90.0f)};
    } else {
        float width = std::isfinite(size.width) ? size.width : 0.0f;
        float height = std::isfinite(size.height) ? size.height : 0.0f;
        extent = {clamp(width, 0.0f, w.x), clamp(height, 0.0f, w.y)};
    }
    extent.y = std::min(extent.y, w.y);
    float x = (w.x - extent.x) * 0.5f;
    float y = position == AdPosition::Top ? 0.0f : w.y - extent.y;
    return {{x, y}, extent};
}

AdRect TestAdLayout::closeButtonRect(Vec2 w) {
    if (!validWindow(w)) return {};
    // Big enough for a fingertip on a small window, in proportion on a big one.
    float h = std::max(36.0f, 0.08f * std::min(w.x, w.y));
    h = std::min({h, w.x / 3.0f, w.y / 1.5f});  // but never off a tiny window: 3h wide, 1.5h high with margins
    float width = 2.5f * h;
    float margin = 0.5f * h;
    return {{w.x - margin - width, margin}, {width, h}};
}

void TestAdLayout::appendBanner(std::vector<AdDrawItem>& items, AdSize size, AdPosition position, Vec2 w) {
    AdRect r = bannerRect(size, position, w);
    if (r.size.x <= 0 || r.size.y <= 0) return;
    items.push_back(rect(r, kBannerFill));
    // A 2 px edge on the side that faces the game, so the strip reads as an overlay.
    float edge = std::min(2.0f, r.size.y);
    float edgeY = position == AdPosition::Top ? r.pos.y + r.size.y - edge : r.pos.y;
    items.push_back(rect({{r.pos.x, edgeY}, {r.size.x, edge}}, kBannerEdge));
    items.push_back(text(r, kBannerText, "Test ad · banner", std::round(r.size.y * 0.45f)));
}

void TestAdLayout::appendInterstitialCard(std::vector<AdDrawItem>& items, Vec2 w) {
    if (!validWindow(w)) return;
    appendCard(items, "Interstitial", w);
}

void TestAdLayout::appendRewardedCard(std::vector<AdDrawItem>& items, float secondsLeft, Vec2 w) {
    if (!validWindow(w)) return;
    appendCard(items, "Rewarded video", w);
    AdRect line{{w.x * 0.1f, w.y * 0.2f + w.y * 0.6f * 0.65f}, {w.x * 0.8f, w.y * 0.6f * 0.25f}};
    // Capped so that no duration, however long, overflows the whole-second count.
    std::string s =
        secondsLeft > 0.0f
            ? "Reward in " + std::to_string(static_cast<long>(std::ceil(std::min(secondsLeft, 1e6f)))) + " s"
            : std::string("Reward earned");
    items.push_back(text(line, kCardText, std::move(s), w.y * 0.06f));
}

}  // namespace engine
