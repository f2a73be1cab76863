// The daily spin window drawn headless at 16:9 and at a wide 19.5:9, with the
// game's own content: the shots go to the build's test-shots folder for a look.
#include <cstdlib>

#include "SpinFixture.h"
#include "game/ui/WidthShotFixture.h"

namespace spintest {
namespace {

using SpinScreenshotTest = uitest::WidthShotFixture<SpinFixture>;

TEST_P(SpinScreenshotTest, TheWindowBeforeDuringAndAfterASpin) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    open();
    seconds(0.5f);
    save("vestro-spin-preview");
    spin->Spin();
    seconds(1.2f);
    save("vestro-spin-flight");
    seconds(1.6f);
    save("vestro-spin-landed");
    const int mid = GetParam() / 2;
    ASSERT_FALSE(spin->isSpinning);
    // The popup's gold (#ffc83d) right of the Spin button, the button's own
    // gold below the count, and the prize card's cream face on the finish mark.
    EXPECT_GT(count(mid + 170, 500, mid + 380, 600, 255, 200, 61, 20), 5000) << "the gold popup";
    EXPECT_GT(count(mid - 120, 530, mid + 120, 560, 255, 200, 61, 20), 2000) << "the Spin button";
    EXPECT_GT(count(mid - 66, 225, mid + 66, 340, 255, 247, 232, 6), 3000) << "the prize card";
    // Every filler card is gone: the track is bare either side of it.
    EXPECT_EQ(count(mid - 370, 240, mid - 100, 330, 255, 247, 232, 6), 0);
    EXPECT_EQ(count(mid + 100, 240, mid + 370, 330, 255, 247, 232, 6), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, SpinScreenshotTest, ::testing::Values(1280, 1560),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

}  // namespace
}  // namespace spintest
