// The character screen drawn headless at 16:9 and at a wide 19.5:9, with the
// game's own content: the shots go to the build's test-shots folder for a look.
#include <cstdlib>

#include "ChoseCharacterFixture.h"
#include "game/ui/WidthShotFixture.h"

namespace chosetest {
namespace {

using ChoseCharacterScreenshotTest = uitest::WidthShotFixture<ChoseCharacterFixture>;

TEST_P(ChoseCharacterScreenshotTest, TheScreenWithTheFoxOnShow) {
    ASSERT_NE(renderer, nullptr) << "no headless renderer";
    prefs.setInt(PrefsKey::Player_Coin, 120);
    showScreen();
    save("vestro-chosecharacter");
    const int w = GetParam();
    const int mid = w / 2;
    // The fox (#ff8a3d) stands on the left, where the slide-in left it.
    EXPECT_GT(count(mid - 600, 220, mid - 280, 520, 255, 138, 61, 30), 4000) << "the large picture";
    EXPECT_LT(count(mid - 280, 220, mid + 40, 520, 255, 138, 61, 30), 100) << "the picture overshot";
    // Play (#58d46a face) hugs the right edge at the bottom.
    EXPECT_GT(count(w - 370, 585, w - 80, 690, 88, 212, 106, 30), 6000) << "the Play button";
    // The list: Pip's card shows the pale panel through its portrait, Nova's
    // is dimmed by its lock.
    // Six cards, three to a row: Pip's is the first, Nova's the second.
    const int paleInPip = count(w - 385, 175, w - 295, 315, 232, 243, 255, 10);
    const int paleInNova = count(w - 270, 175, w - 180, 315, 232, 243, 255, 10);
    EXPECT_GT(paleInPip, 4000) << "Pip's card";
    EXPECT_LT(paleInNova, 500) << "Nova's lock";
    // Nothing of the list runs off the screen on the right.
    EXPECT_EQ(count(w - 12, 120, w, 560, 232, 243, 255, 10), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, ChoseCharacterScreenshotTest, ::testing::Values(1280, 1560),
                         [](const auto& info) { return "Width" + std::to_string(info.param); });

}  // namespace
}  // namespace chosetest
