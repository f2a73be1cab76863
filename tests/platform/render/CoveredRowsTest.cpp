// Copies hidden behind later opaque rows are cut to what still shows, and the
// picture stays exactly what drawing everything gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/CoveredRows.h"
#include "platform/render/RenderTestUtil.h"

using namespace engine;
using namespace rendertest;

TEST(CoveredRowsTest, RowsAreCutFromTheTopAndBottomOnlyWhereCoveredAcrossTheWholeWidth) {
    struct Case {
        const char* what;
        std::vector<PixelRect> opaque;
        PixelRect asked;
        int first, last;
    };
    const PixelRect r{10, 0, 50, 100};
    const std::vector<Case> cases = {
        {"nothing in front", {}, r, 0, 100},
        {"the bottom covered", {{0, 60, 80, 120}}, r, 0, 60},
        {"the top covered", {{0, -5, 80, 30}}, r, 30, 100},
        {"two halves side by side cover the bottom", {{0, 70, 30, 100}, {30, 70, 60, 100}}, r, 0, 70},
        {"a one-column gap leaves it", {{0, 70, 29, 100}, {30, 70, 60, 100}}, r, 0, 100},
        {"covered in the middle only", {{0, 40, 80, 60}}, r, 0, 100},
        {"covered in steps", {{0, 80, 80, 100}, {0, 50, 80, 80}}, r, 0, 50},
        {"covered whole", {{0, 0, 80, 100}}, r, 0, 0},
        {"narrower than the copy", {{20, 50, 40, 100}}, r, 0, 100},
        {"off to the side", {{60, 0, 90, 100}}, r, 0, 100},
    };
    for (const Case& c : cases) {
        CoveredRows covered;
        for (const PixelRect& o : c.opaque) covered.add(o);
        const CoveredRows::Rows rows = covered.visible(c.asked);
        if (c.first == c.last) {
            EXPECT_EQ(rows.first, rows.last) << c.what;
        } else {
            EXPECT_EQ(rows.first, c.first) << c.what;
            EXPECT_EQ(rows.last, c.last) << c.what;
        }
    }
}

namespace {
// A landscape of layers as a run draws them: sky, hills whose ground hides
// the layer behind, a faded hill and a turned one (never cut), a sprite on top.
FrameImage drawLandscape(bool skipCovered, std::uint64_t* skipped = nullptr) {
    auto r = headless(200, 120);
    EXPECT_TRUE(r);
    if (!r) return {};
    r->setSkipUnchangedFrames(true);
    r->setSkipCoveredRows(skipCovered);
    r->setKeepFrames(true);
    r->beginFrame(Color{0.1f, 0.1f, 0.1f, 1});
    r->drawSprite("sprites/blue.svg", {0, 0, 200, 120});
    r->drawSprite("sprites/low_hill.svg", {-20, 20, 120, 100});
    r->drawSprite("sprites/low_hill.svg", {100, 20, 120, 100});
    r->pushClip({0, 0, 150, 120});
    r->drawSprite("sprites/low_hill.svg", {-10, 50, 220, 80});
    r->popClip();
    SpriteStyle faded;
    faded.tint = Color{1, 1, 1, 0.5f};
    r->drawSprite("sprites/low_hill.svg", {30, 70, 60, 60}, faded);
    r->drawSprite("sprites/red.svg", {80, 90, 20, 20});
    SpriteStyle turned;
    turned.rotation = 30;
    r->drawSprite("sprites/low_hill.svg", {140, 80, 40, 40}, turned);
    r->present();
    if (skipped) *skipped = r->coveredRowsSkipped();
    return r->lastFrame();
}
}  // namespace

TEST(CoveredRowsTest, CuttingHiddenRowsLeavesThePictureAsItWas) {
    std::uint64_t skipped = 0;
    const FrameImage all = drawLandscape(false);
    const FrameImage cut = drawLandscape(true, &skipped);
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(cut.width, all.width);
    ASSERT_EQ(cut.height, all.height);
    int differ = 0;
    for (std::size_t i = 0; i < all.rgba.size(); ++i) differ += cut.rgba[i] != all.rgba[i];
    EXPECT_EQ(differ, 0) << "bytes of the frame differ";
    // The sky under the hills' ground, and the first hills under the wide one's.
    EXPECT_GT(skipped, 50u);
}
