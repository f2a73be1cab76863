// The camera and a real runner: the ground it will land on stays in view
// through a jump and an air jump, and a fall into a pit is followed at once.
#include <algorithm>

#include "CharacterFixture.h"
#include "level/CameraFollow.h"

namespace charactertest {
namespace {

using Vestro::Game::Controller::CameraFollow;

// The game's camera: 10 units high (orthographic size 5), the scene's smoothing.
constexpr float kHalfHeight = 5.0f;

class CharacterCameraTest : public CharacterFixture {
protected:
    CameraFollow& follow() {
        engine::GameObject& cam = scene->createObject("Main Camera", nullptr, false);
        auto& f = cam.addComponent<CameraFollow>();
        f.smoothTimeX = 0.1f;
        f.smoothTimeY = 0.3f;
        f.player = &runner->gameObject();
        cam.setActive(true);
        f.FrameOn(pos());
        return f;
    }
    float viewBottom(const CameraFollow& f) const { return f.transform().position().y - kHalfHeight; }
};

TEST_F(CharacterCameraTest, TheGroundStaysInViewThroughAJumpAndAnAirJump) {
    spawnOnGround();
    CameraFollow& cam = follow();
    tap();
    frames(20);
    tap();  // the air jump, near the top of the first
    float highest = pos().y, lowestBottomMargin = 1e9f;
    for (int f = 0; f < 90; ++f) {
        frame();
        highest = std::max(highest, pos().y);
        // The ground's top is at 0: a unit of it at least stays on screen.
        lowestBottomMargin = std::min(lowestBottomMargin, 0.0f - viewBottom(cam));
    }
    ASSERT_GT(highest, 3.5f) << "no air jump";
    EXPECT_GE(lowestBottomMargin, 1.0f) << "the landing left the view";
    EXPECT_TRUE(runner->grounded());
}

TEST_F(CharacterCameraTest, AFallIntoAPitIsFollowedAtOnce) {
    ground(-20.0f, 3.0f);
    ground(-20.0f, 60.0f, -40.0f);  // far below: the pit's bottom
    spawn(kPip, {0.0f, 0.0f});
    frames(3);
    CameraFollow& cam = follow();
    ASSERT_TRUE(frameUntil([&] { return pos().y < -6.0f; }, 240)) << "it never fell";
    // The camera is never above its aim while the runner falls.
    for (int f = 0; f < 30 && pos().y > -35.0f; ++f) {
        // The camera moves before the physics step: it aims where the runner was.
        const float aim = pos().y + cam.lead.y;
        frame();
        EXPECT_LE(cam.transform().position().y - aim, 0.001f) << "the camera lags the fall at frame " << f;
        EXPECT_GT(pos().y + 0.6f, viewBottom(cam)) << "the runner fell out of view";
    }
}

}  // namespace
}  // namespace charactertest
