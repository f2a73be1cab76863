/*
 * Checks the images that fly from a collected coin's place on screen to the HUD's coin counter.
 * Most tests send a coin through `game->AddMoreCoint`, while the edge cases call the HUD or the
 * effect directly. The images become siblings of the HUD under its canvas, where the tests find
 * them by name, later ones first. Each flight scatters by a random offset, then heads for the
 * counter on the scene's scaled time, and its image is removed at the end. The scatter is
 * predicted by a second generator given the same seed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hudtest {
namespace {

using engine::GameObject;
using engine::Vec2;

class ControllEffectTest : public HudFixture {
protected:
    // The base set-up comes first, then the HUD and a map, before the effect is looked up. A
    // flight time of 0.6 s makes image 0 last 0.15 + 0.6 = 0.75 s. With the camera off the origin,
    // a start point that ignored the camera would be wrong.
    void SetUp() override {
        HudFixture::SetUp();
        showHud();
        hud->CreateNewMap(3);
        ASSERT_NE(effect(), nullptr);
        effect()->timeFlyCoint = 0.6f;
        camera->transform().setPosition({1.0f, 0.5f});
    }
    // The flying images: children of the canvas made from the coin template.
    std::vector<GameObject*> images() const {
        std::vector<GameObject*> out;
        engine::Transform& canvas = *hudObj->transform().parent();
        for (std::size_t i = 0; i < canvas.childCount(); ++i)
            if (canvas.child(i).gameObject().name() == "CoinUI") out.push_back(&canvas.child(i).gameObject());
        return out;
    }
    static Vec2 at(GameObject& image) { return image.getComponent<engine::RectTransform>()->windowCenter(); }
    Vec2 counter() const { return part(hudObj, "CointsPnl")->getComponent<engine::RectTransform>()->windowCenter(); }
    // Compares each axis separately, so the tolerance is a square around the point and not a
    // radius.
    static bool near(Vec2 a, Vec2 b, float tolerance) {
        return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
    }
};

TEST_F(ControllEffectTest, OneImagePerCoinUnitStartingWhereTheCoinIsOnScreen) {
    for (int worth : {1, 3, 5}) {
        GameObject& coin = scene->createObject("Coin");
        coin.transform().setPosition({3.0f, -1.5f});
        // Computed before the coin is sent, from the same world position the coin was given.
        Vec2 onScreen = camera->worldToScreenPoint({3.0f, -1.5f});
        game->AddMoreCoint(worth, &coin);
        auto made = images();
        ASSERT_EQ(made.size(), static_cast<std::size_t>(worth)) << "worth " << worth;
        for (GameObject* image : made) {
            EXPECT_TRUE(near(at(*image), onScreen, 0.5f))
                << "worth " << worth << ": starts at (" << at(*image).x << ", " << at(*image).y << ")";
            // Drawn behind the rest of the HUD.
            EXPECT_LT(image->transform().siblingIndex(), hudObj->transform().siblingIndex());
        }
        // The slowest of five images needs 0.15 + 4 * 0.05 + 0.6 = 0.95 s, so three seconds leave
        // ample room.
        seconds(3.0f);
        EXPECT_TRUE(images().empty()) << "worth " << worth << ": images left after their flight";
    }
}

TEST_F(ControllEffectTest, ACoinWorthNothingSendsNoImageButIsRemoved) {
    for (int worth : {0, -4}) {
        GameObject& coin = scene->createObject("Coin");
        engine::Handle<GameObject> handle(&coin);
        hud->AddCoint(worth, &coin);
        EXPECT_TRUE(images().empty()) << worth;
        // The coin's removal is complete only after a frame has run, so the handle is checked
        // after it.
        frame();
        EXPECT_FALSE(handle) << worth;
    }
    // Coins from elsewhere (no level coin) refresh the text only.
    prefs.setInt("Coin", 7);
    // The text must show the stored total of 7 and not the 2 passed in.
    hud->AddCoint(2, nullptr);
    EXPECT_TRUE(images().empty());
    seconds(1.0f);
    EXPECT_EQ(hud->txtCoint->text(), "7");
}

TEST_F(ControllEffectTest, TheFlightScattersThenEndsAtTheCounter) {
    const std::uint64_t seed = 99;
    scene->random().setSeed(seed);
    // Mirrors the scene's generator. Any other draw from the scene between seeding and sending
    // would shift the numbers and spoil the prediction.
    engine::Random expected(seed);
    GameObject& coin = scene->createObject("Coin");
    coin.transform().setPosition({-2.0f, 1.0f});
    game->AddMoreCoint(2, &coin);
    auto made = images();
    ASSERT_EQ(made.size(), 2u);

    // The draws of each image, in the order the images were sent.
    std::vector<Vec2> offsets;
    for (int i = 0; i < 2; ++i) {
        // The vertical offset is drawn before the horizontal one, as in the flight itself;
        // swapping the two lines would pair the wrong numbers.
        float rdy = static_cast<float>(expected.range(-100, 100));
        float rdx = static_cast<float>(expected.range(-10, -50));
        EXPECT_GE(rdx, -50.0f);
        EXPECT_LE(rdx, -10.0f);
        offsets.push_back({rdx, rdy});
    }
    // Images are made first-sibling, so the later one is first in the list.
    std::vector<GameObject*> inOrder = {made[1], made[0]};
    std::vector<Vec2> start, scatteredSeen(2), last(2);
    std::vector<bool> scattered(2, false);
    std::vector<engine::Handle<GameObject>> alive;
    for (GameObject* g : inOrder) {
        start.push_back(at(*g));
        alive.emplace_back(g);
    }
    // 120 frames are two seconds, while the slower image needs only 0.15 + 0.05 + 0.6 = 0.8 s.
    for (int f = 0; f < 120; ++f) {
        frame();
        for (std::size_t i = 0; i < 2; ++i) {
            if (!alive[i]) continue;
            Vec2 p = at(*alive[i]);
            // Window y points down: the scatter's y goes the other way.
            Vec2 expect{start[i].x + offsets[i].x, start[i].y - offsets[i].y};
            // The first leg must end exactly on the scatter point in some frame, so it is enough
            // to meet it once within 0.01.
            if (near(p, expect, 0.01f)) scattered[i] = true;
            // Keeps the last position seen before removal, which is then compared with the counter
            // to within two units.
            last[i] = p;
        }
    }
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(scattered[i]) << "image " << i << " never reached its scatter point";
        EXPECT_FALSE(alive[i]) << "image " << i << " still flies";
        EXPECT_TRUE(near(last[i], counter(), 2.0f)) << "image " << i << " ended at (" << last[i].x << ", " << last[i].y
                                                    << "), counter at (" << counter().x << ", " << counter().y << ")";
    }
}

TEST_F(ControllEffectTest, LaterImagesOfOneCoinLeaveLater) {
    // First leg of image n lasts timeFlyCoint * 0.25 + n * 0.05; the second timeFlyCoint.
    effect()->timeFlyCoint = 1.0f;
    GameObject& coin = scene->createObject("Coin");
    game->AddMoreCoint(3, &coin);
    auto made = images();
    ASSERT_EQ(made.size(), 3u);
    std::vector<engine::Handle<GameObject>> byNumber = {made[2], made[1], made[0]};
    // At 1.33 s image 0 (1.25 s) has landed and image 2 (1.35 s) has not; another 0.1 s passes its
    // end too.
    seconds(1.0f + 0.25f + 0.05f + 0.03f);  // image 0 is done, image 2 (0.35 + 1.0) is not
    EXPECT_FALSE(byNumber[0]);
    EXPECT_TRUE(byNumber[2]);
    seconds(0.1f);
    EXPECT_FALSE(byNumber[2]);
}

TEST_F(ControllEffectTest, FlightsStandStillWhileTheGameIsPaused) {
    GameObject& coin = scene->createObject("Coin");
    game->AddMoreCoint(1, &coin);
    frames(5);
    auto made = images();
    ASSERT_EQ(made.size(), 1u);
    engine::Handle<GameObject> image(made[0]);
    Vec2 before = at(*image);
    scene->time().setTimeScale(0.0f);
    // 120 frames would outlast the whole 0.75 s flight if it ran on unscaled time.
    frames(120);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(at(*image), before, 0.001f));
    scene->time().setTimeScale(1.0f);
    seconds(2.0f);
    EXPECT_FALSE(image);
}

TEST_F(ControllEffectTest, AnImageWithoutARectIsRemovedUnflown) {
    GameObject& bare = scene->createObject("Bare");
    engine::Handle<GameObject> handle(&bare);
    // Handed straight to the effect, since the bare object isn't made from the coin template; the
    // last argument is the image's number.
    effect()->AddCoinEffect(bare, *part(hudObj, "CointsPnl"), 0);
    EXPECT_TRUE(engine::Log::contains("has no RectTransform"));
    frame();
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace hudtest
