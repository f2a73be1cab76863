// The authored camera part of the scene (scene/camera.json): it loads
// cleanly, its edge objects detect enemy-like objects through physics
// contacts, and they go quiet while switched off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameFixture.h"
#include "level/CameraFollow.h"
#include "level/ScrollingBackground.h"
#include "level/ZoomoutZoomIn.h"
#include "platform/core/Layers.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

using Vestro::Game::Controller::CameraFollow;

namespace {

// Stands in for an enemy: remembers the tags of what it touched.
class ContactLog : public engine::Component {
    ENGINE_COMPONENT(ContactLog)
public:
    // Kept apart from collisions because physics reports a contact through one callback or the
    // other, depending on whether a trigger is involved, and some tests care which.
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    void onTriggerBegin(engine::Collider& other) override { triggers.push_back(other.gameObject().tag()); }
    void onCollisionBegin(const engine::Collision& c) override { collisions.push_back(c.gameObject->tag()); }
    bool touched(const std::string& tag) const {
        for (auto& t : triggers)
            if (t == tag) return true;
        for (auto& t : collisions)
            if (t == tag) return true;
        return false;
    }
};

// Works on the authored template and not on objects built by hand, so a change to
// scene/camera.json can fail these tests with no change in the code.
class CameraSceneTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto tpl = templates->load("scene/camera.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the pointers filled in
        // below are not used while null.
        ASSERT_TRUE(tpl) << "scene/camera.json does not load";
        root = tpl->instantiate(*scene, {0, 0});
        ASSERT_NE(root, nullptr);
        // The follower is found through its static instance, which works because the template just
        // instantiated contains one.
        follow = CameraFollow::instance.get();
        ASSERT_NE(follow, nullptr);
        camera = follow->gameObject().getComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        // The pixel size gives the view its 16:9 shape; together with the orthographic size it
        // fixes how wide the view is, and so what counts as in or out of it.
        camera->setPixelSize({1280, 720});
        frame();
    }

    // The order matters: EdgeDetectTest casts its parameters 0, 1 and 2 to this type, and its name
    // generator spells them out in the same order.
    enum class Kind { Dynamic, Kinematic, Static };
    ContactLog& monster(engine::Vec2 at, Kind kind = Kind::Dynamic, bool trigger = false) {
        // Built inactive, so that tag, position, body type and trigger flag are all settled before
        // physics sees the object, and the log is attached before the first contact.
        engine::GameObject& m = scene->createObject("Monster", nullptr, false);
        m.setTag("Monster");
        m.transform().setPosition(at);
        // A static monster gets no body at all, just a collider.
        if (kind != Kind::Static) {
            auto& b = m.addComponent<engine::Body>();
            b.setType(kind == Kind::Dynamic ? engine::BodyType::Dynamic : engine::BodyType::Kinematic);
            // Without gravity the monster stays where the test put it, so contacts come from its
            // position and not from a fall.
            b.setGravityScale(0);
        }
        m.addComponent<engine::BoxCollider>().setTrigger(trigger);
        auto& log = m.addComponent<ContactLog>();
        m.setActive(true);
        return log;
    }
    engine::Vec2 cam() const { return follow->transform().position(); }

    engine::GameObject* root = nullptr;
    CameraFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraSceneTest, TheCameraTemplateChecksCleanAndHasWhatTheRunNeeds) {
    // check returns the problems it found, so an empty result means the template has none to
    // report.
    EXPECT_TRUE(templates->check("scene/camera.json").empty());
    EXPECT_EQ(engine::Camera::main(*scene), camera);
    EXPECT_EQ(follow->gameObject().tag(), "MainCamera");
    EXPECT_GE(camera->orthographicSize(), ZoomoutZoomIn::kMinSize);
    EXPECT_LE(camera->orthographicSize(), ZoomoutZoomIn::kMaxSize);
    // The runner is not part of the template; whoever starts the run has to assign it.
    EXPECT_FALSE(follow->player);

    // The four edges: on, children of the camera, the view edge first.
    std::vector<std::pair<engine::GameObject*, std::string>> edges = {
        {follow->collision.get(), "MainCamera"},
        {follow->collider.get(), "DestroyEnemy"},
        {follow->destroyEnemyOutCamera.get(), "DestroyEnemy"},
        {follow->destroyEnemyColliderOutCamera.get(), "DestroyEnemy"}};
    for (auto& [edge, tag] : edges) {
        ASSERT_NE(edge, nullptr);
        EXPECT_EQ(edge->tag(), tag) << edge->name();
        EXPECT_EQ(engine::Layers::layerToName(edge->layer()), "CameraEdge") << edge->name();
        // Asks more than activeSelf: the camera above the edge must be on as well.
        EXPECT_TRUE(edge->activeInHierarchy()) << edge->name();
        EXPECT_EQ(edge->transform().parent(), &follow->transform()) << edge->name();
        ASSERT_NE(edge->getComponent<engine::Body>(), nullptr) << edge->name();
        // A kinematic body is not pushed by contacts, so the edges stay where the camera carries
        // them.
        EXPECT_EQ(edge->getComponent<engine::Body>()->type(), engine::BodyType::Kinematic) << edge->name();
        EXPECT_NE(edge->getComponent<engine::BoxCollider>(), nullptr) << edge->name();
    }

    // Four looping, scrolling layers of tiles with sprites, farthest first.
    auto layers = scene->findComponents<ScrollingBackground>();
    ASSERT_EQ(layers.size(), 4u);
    // Starting from zero makes the first layer prove that it moves at all; after that each layer
    // must be strictly faster than the one before.
    float lastSpeed = 0.0f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        ScrollingBackground* l = layers[i];
        EXPECT_TRUE(l->Scroll());
        EXPECT_TRUE(l->isLooping);
        EXPECT_EQ(l->gameObject().name(), "Tiles");
        EXPECT_EQ(l->transform().parent()->gameObject().name(), "Bg" + std::to_string(i + 1));
        EXPECT_GT(std::abs(l->speed.x * l->direction.x), lastSpeed) << "nearer layers move faster";
        lastSpeed = std::abs(l->speed.x * l->direction.x);
        ASSERT_GE(l->tiles().size(), 3u);
        for (auto* t : l->tiles()) {
            auto* s = t->getComponent<engine::SpriteRenderer>();
            ASSERT_NE(s, nullptr);
            EXPECT_FALSE(s->sprite().empty());
            // The farthest layer has the Sky sorting layer to itself. The other three share
            // Background, where their index as order draws the nearer ones on top.
            EXPECT_EQ(engine::SortingLayers::name(s->sortingLayer()), i == 0 ? "Sky" : "Background");
            EXPECT_EQ(s->orderInLayer(), static_cast<int>(i));
        }
    }
    engine::GameObject* readout = scene->find("Camera/CameraSize");
    ASSERT_NE(readout, nullptr);
    auto* sizeText = readout->transform().find("CameraSizeText")->gameObject().getComponent<engine::Text>();
    ASSERT_NE(sizeText, nullptr);
    EXPECT_EQ(sizeText->text(), ZoomoutZoomIn::SizeText(camera->orthographicSize()));
    EXPECT_FALSE(sizeText->gameObject().activeSelf()) << "the readout is the debug view's";
}

// Three kinds of body, each solid and as a trigger, make six cases.
class EdgeDetectTest : public CameraSceneTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(EdgeDetectTest, TheViewEdgeAndTheRemovalZoneSeeAnEnemyLikeObject) {
    auto [kindIndex, trigger] = GetParam();
    Kind kind = static_cast<Kind>(kindIndex);
    ContactLog& ahead = monster({8, 1}, kind, trigger);     // coming into view on the right
    ContactLog& behind = monster({-17, 0}, kind, trigger);  // left behind, out of view
    frame();
    EXPECT_TRUE(ahead.touched("MainCamera"));
    EXPECT_FALSE(ahead.touched("DestroyEnemy"));
    EXPECT_TRUE(behind.touched("DestroyEnemy"));
    EXPECT_FALSE(behind.touched("MainCamera"));
    // One view edge, one begin: the enemies' camera handler runs once.
    EXPECT_EQ(std::count(ahead.triggers.begin(), ahead.triggers.end(), "MainCamera"), 1);
}

INSTANTIATE_TEST_SUITE_P(Bodies, EdgeDetectTest, ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Bool()),
                         [](const auto& info) {
                             const int kind = std::get<0>(info.param);
                             return std::string(kind == 0   ? "Dynamic"
                                                : kind == 1 ? "Kinematic"
                                                            : "Static") +
                                    (std::get<1>(info.param) ? "Trigger" : "Solid");
                         });

TEST_F(CameraSceneTest, ADynamicMonsterHitsTheSolidRemovalEdgeAsACollision) {
    ContactLog& m = monster({-22, 0});
    frame();
    // Looks in collisions alone, where touched would also accept a trigger.
    EXPECT_NE(std::find(m.collisions.begin(), m.collisions.end(), "DestroyEnemy"), m.collisions.end());
}

TEST_F(CameraSceneTest, AMonsterFarBelowTheViewIsInTheRemovalZoneButOneJustBelowIsNot) {
    ContactLog& fallen = monster({0, -18});
    ContactLog& low = monster({0, -7});
    frame();
    EXPECT_TRUE(fallen.touched("DestroyEnemy"));
    EXPECT_FALSE(low.touched("DestroyEnemy"));
}

TEST_F(CameraSceneTest, SwitchedOffEdgesDetectNothingUntilTheCameraHasReachedTheRunner) {
    engine::GameObject& runner = scene->createObject("Runner");
    // The camera aims at -40 plus the lead, so it glides left the whole way and the monster at -20
    // lies on its path.
    runner.transform().setPosition({-40, 0});  // a respawn far behind the camera
    follow->player = &runner;
    // Must come before the monster is created, or an edge that is still on could touch it.
    follow->OffCollision();
    // Enemies the camera sweeps over on its way back.
    ContactLog& swept = monster({-20, 0});
    int guard = 0;
    while (!follow->collision->activeSelf() && guard++ < 600) frame();
    // The loop also ends when the guard runs out, so this tells a real return from a timeout.
    ASSERT_TRUE(follow->collision->activeSelf());
    // Back within a fifth of a unit of where it aims: the runner plus the look-ahead.
    EXPECT_LT(cam().x - (runner.transform().position().x + follow->lead.x), 0.2f);
    // The message is evaluated only when the check fails, and then the list holds at least one
    // tag, so front() is valid.
    EXPECT_TRUE(swept.triggers.empty()) << "swept enemy touched " << swept.triggers.front();
    EXPECT_TRUE(swept.collisions.empty());

    // Once back on, an enemy in view is seen at the next step.
    ContactLog& next = monster({cam().x + 6, 0});
    frame();
    EXPECT_TRUE(next.touched("MainCamera"));
}

TEST_F(CameraSceneTest, TheCameraFollowsARunnerAcrossTheLevelAndTheBackgroundsComeAlong) {
    engine::GameObject& runner = scene->createObject("Runner");
    follow->player = &runner;
    // Ten seconds at 8 units per second take the runner 80 units, far enough for the layers to
    // have to recycle tiles to keep up.
    for (int i = 0; i < 600; ++i) {
        runner.transform().translate({8.0f / 60.0f, 0});
        frame();
    }
    // Ahead of the runner by the look-ahead, less the spring's lag at this speed.
    EXPECT_NEAR(cam().x, runner.transform().position().x + follow->lead.x - 8.0f * follow->smoothTimeX, 0.1f);
    engine::Bounds view = camera->viewBounds();
    for (auto* layer : scene->findComponents<ScrollingBackground>()) {
        auto tiles = layer->tiles();
        // tiles() is ordered by world x, so the first and last tiles give the two ends of the
        // strip.
        float left = tiles.front()->getComponent<engine::SpriteRenderer>()->bounds().min.x;
        float right = tiles.back()->getComponent<engine::SpriteRenderer>()->bounds().max.x;
        EXPECT_LE(left, view.min.x) << layer->transform().parent()->gameObject().name();
        EXPECT_GE(right, view.max.x) << layer->transform().parent()->gameObject().name();
    }
}

}  // namespace
