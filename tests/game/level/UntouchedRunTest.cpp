// Every shipped stage run with no input at all: the runner may stop at a wall
// or fall, but it never finishes and never ends a frame inside solid ground.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ShippedStages.h"
#include "game/GameFixture.h"
#include "game/GameHooks.h"
#include "level/GameController.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderOutline.h"

namespace leveltest {
namespace {

using Vestro::Game::Controller::GameController;

// Plays each shipped stage headless for at most 3600 frames with no input and looks, on each frame
// with an active runner, for a part of its collider that reaches into solid ground. The fixture
// turns the runner's outline into sample points drawn slightly inward, then tests them by an
// even-odd ray cast against the closed ground outlines from the same physics snapshot. Sunk frames
// are counted instead of ending the run, so a failure gives both their number and the first place.
// The run summary is read last, to show that the stage did not finish.
bool inside(const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
    bool in = false;
    // j starts at the last point so the closing edge is tested too; for an empty outline the loop
    // body does not run and the answer is false.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const engine::Vec2 a = poly[i], b = poly[j];
        // Only an edge with one end above p.y passes the first test, so a level edge never reaches
        // the division. In a square from (0,0) to (2,2), the point (1,1) has just the right edge
        // beyond it: one flip, inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

class UntouchedRunTest : public gametest::GameFixture, public ::testing::WithParamInterface<ShippedStage> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Log::setPrinting(false);
    }
    // A point of the runner's collider outline, `kSettle` in from it, that lies inside solid ground.
    std::optional<engine::Vec2> sunkPoint(const engine::GameObject& runner) const {
        constexpr float kSettle = 0.03f;  // how far Box2D's contacts settle into the ground
        const auto* collider = runner.getComponent<engine::Collider>();
        const std::vector<engine::ColliderOutline> outlines = physics->colliderOutlines();
        std::vector<engine::Vec2> samples;
        for (const engine::ColliderOutline& o : outlines)
            if (o.collider == collider) {
                engine::Vec2 c{};
                for (engine::Vec2 p : o.points) c = c + p;
                c = c * (1.0f / static_cast<float>(o.points.size()));
                samples.push_back(c);
                for (std::size_t i = 0; i < o.points.size(); ++i) {
                    const engine::Vec2 a = o.points[i], b = o.points[(i + 1) % o.points.size()];
                    // The corner b is left out because the next edge starts with it.
                    for (engine::Vec2 p : {a, (a + b) * 0.5f}) {
                        const engine::Vec2 d = p - c;
                        const float len = std::sqrt(d.x * d.x + d.y * d.y);
                        // A corner 0.5 from the centre is sampled at 0.47. Points within kSettle
                        // of the centre are dropped, as the factor would turn negative and throw
                        // them out the other side.
                        if (len > kSettle) samples.push_back(c + d * (1.0f - kSettle / len));
                    }
                }
            }
        const int ground = engine::Layers::nameToLayer("Flatform");
        for (const engine::ColliderOutline& o : outlines) {
            // The ray cast needs a closed polygon, and a trigger does not hold the runner up, so
            // neither open outlines nor triggers count as ground.
            if (!o.closed || o.trigger || !o.collider || o.collider->gameObject().layer() != ground) continue;
            for (engine::Vec2 p : samples)
                if (inside(o.points, p)) return p;
        }
        return std::nullopt;
    }
};

TEST_P(UntouchedRunTest, StopsAtAWallOrFallsAndIsNeverInsideTheGround) {
    engine::AppOptions o;
    o.headless = true;
    o.play = engine::PlayRequest{GetParam().world, GetParam().stage, 0};
    ASSERT_TRUE(Vestro::Game::startGame(*scene, o));
    int sunkFrames = 0;
    std::string firstSunk;
    for (int f = 0; f < 60 * 60; ++f) {
        frame();
        GameController* gc = GameController::instance.get();
        if (!gc || !gc->isPlaying) break;
        const engine::GameObject* runner = gc->currPlayer.get();
        if (!runner || !runner->activeInHierarchy()) continue;
        // The increment runs on each sunk frame, but its old value is 0 only once, so the text
        // keeps the first place.
        if (auto p = sunkPoint(*runner); p && sunkFrames++ == 0)
            firstSunk =
                "frame " + std::to_string(f) + " at (" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")";
    }
    EXPECT_EQ(sunkFrames, 0) << "the runner was inside the ground, first " << firstSunk;
    nlohmann::json j;
    Vestro::Game::summarize(*scene, j);
    EXPECT_EQ(j["run"]["finished"], false) << "a stage finished without a single tap";
}

INSTANTIATE_TEST_SUITE_P(Shipped, UntouchedRunTest, ::testing::ValuesIn(shippedStages()), shippedStageName);

}  // namespace
}  // namespace leveltest
