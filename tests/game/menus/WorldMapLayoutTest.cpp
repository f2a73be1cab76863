// Where the world map puts things on screen, at the reference size and on a
// wide phone.
#include "MenusFixture.h"
#include "platform/ui/RectTransform.h"

namespace menustest {
namespace {

struct ScreenSize {
    const char* name;
    engine::Vec2 size;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScreenSize. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

class WorldMapLayoutTest : public MenusFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // One world with six stages, twice the row of the default catalogue's first world.
    std::vector<int> worlds() const override { return {6}; }
};

TEST_P(WorldMapLayoutTest, StageButtonsSitInsideTheStageRow) {
    // Set before the map is opened, so the row is built and slid in at the size under test.
    ui->setScreenSize(GetParam().size);
    openMap();
    auto* view = part(slot(7), "WorldPanel/Stages")->getComponent<engine::RectTransform>();
    engine::ScreenRect viewRect = view->windowRect();
    auto stages = stageButtons();
    ASSERT_EQ(stages.size(), 6u);
    auto first = stages.front()->gameObject().getComponent<engine::RectTransform>()->windowRect();
    EXPECT_GE(first.y, viewRect.y) << "the first stage sticks out above the row";
    EXPECT_LE(first.y + first.h, viewRect.y + viewRect.h) << "the first stage sticks out below the row";
    // Horizontally just the left edge is compared: a row scrolled to its start must not have its
    // first button cut off there.
    EXPECT_GE(first.x, viewRect.x) << "the first stage is scrolled out of view";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WorldMapLayoutTest,
                         ::testing::Values(ScreenSize{"1280x720", {1280.0f, 720.0f}},
                                           ScreenSize{"1560x720", {1560.0f, 720.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace menustest
