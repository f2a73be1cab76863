// Bodies and colliders placed by templates, and bad authored values.
#include <filesystem>
#include <fstream>

#include "PhysicsTestSupport.h"
#include "platform/assets/TemplateLibrary.h"
#include "support/ParamText.h"
#include "support/TestFolder.h"

using namespace engine;
using physicstest::PhysicsTest;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own with a templates directory in it, so the JSON reaches the
// library through real files, by the same paths a loader would be given.
class TemplateFieldsTest : public PhysicsTest {
protected:
    // Has to stay declared before root, which is initialised from it; members are built in
    // declaration order.
    testsupport::TestFolder folder;
    fs::path root = folder.path();
    void SetUp() override {
        PhysicsTest::SetUp();
        // An ofstream does not create missing directories, so without this line write() would
        // produce no file and say nothing about it.
        fs::create_directories(root / "templates");
    }
    // The stream is a temporary, so it is closed at the end of the statement and the text is on
    // disk before the next load.
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

// Goes the whole way from JSON to simulation: write, load, instantiate, compare each authored
// field, then let the body fall, so that the values are shown to work together as well.
TEST_F(TemplateFieldsTest, ATemplatePlacesABodyWithItsColliders) {
    write("templates/jumper.json", R"({
      "name": "Jumper", "tag": "Monster", "position": [0, 5],
      "components": [
        {"type": "Body", "bodyType": "Dynamic", "mass": 2, "gravityScale": 4, "freezeRotation": true,
         "linearDrag": 0.5, "angularDrag": 1, "continuousCollision": true, "velocity": [1, 0]},
        {"type": "PolygonCollider", "points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]], "friction": 0.2, "bounciness": 0.1}
      ],
      "children": [
        {"name": "Wifi", "components": [{"type": "CircleCollider", "radius": 20, "isTrigger": true, "offset": [0, 1]}]},
        {"name": "Feet", "position": [0, -0.5], "components": [{"type": "BoxCollider", "size": [0.8, 0.1]}]}
      ]
    })");
    // Here the collider is listed before its body, the reverse of the jumper, so both component
    // orders are covered.
    write("templates/ground.json", R"({
      "name": "Ground", "tag": "Ground",
      "components": [{"type": "EdgeCollider", "points": [[-50, 0], [50, 0]]},
                     {"type": "Body", "bodyType": "Static", "freezePositionX": true, "freezePositionY": true}]
    })");
    TemplateLibrary lib{ContentFolder(root)};
    std::string error;
    auto jumper = lib.load("templates/jumper.json", error);
    ASSERT_TRUE(jumper) << error;
    auto ground = lib.load("templates/ground.json", error);
    ASSERT_TRUE(ground) << error;

    ASSERT_TRUE(ground->instantiate(scene, {0, 0}));
    GameObject* j = jumper->instantiate(scene, {0, 5});
    ASSERT_TRUE(j);
    Body* b = j->getComponent<Body>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->type(), BodyType::Dynamic);
    EXPECT_EQ(b->mass(), 2.0f);
    EXPECT_EQ(b->gravityScale(), 4.0f);
    EXPECT_TRUE(b->freezeRotation());
    EXPECT_EQ(b->linearDrag(), 0.5f);
    EXPECT_EQ(b->angularDrag(), 1.0f);
    EXPECT_TRUE(b->continuousCollision());
    EXPECT_EQ(b->velocity(), (Vec2{1, 0}));
    auto* poly = j->getComponent<PolygonCollider>();
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->points().size(), 3u);
    // 0.2 has no exact binary form, so equality needs the loader to round to the same float as the
    // literal.
    EXPECT_EQ(poly->friction(), 0.2f);
    EXPECT_EQ(poly->bounciness(), 0.1f);
    auto* wifi = j->transform().find("Wifi")->gameObject().getComponent<CircleCollider>();
    ASSERT_TRUE(wifi);
    EXPECT_EQ(wifi->radius(), 20.0f);
    EXPECT_TRUE(wifi->isTrigger());
    EXPECT_EQ(wifi->offset(), (Vec2{0, 1}));
    EXPECT_EQ(wifi->attachedBody(), b);  // a child rides on its parent's body
    // Jumper and Ground have one body each; Wifi and Feet add none of their own.
    EXPECT_EQ(physics->bodyCount(), 2u);
    // The polygon, the Wifi circle, the Feet box and the ground's edge.
    EXPECT_EQ(physics->colliderCount(), 4u);

    steps(120);  // falls with gravity 4 onto the ground and rests on its feet
    // Feet sits at -0.5 and its box is 0.1 high, so its underside is 0.55 below the jumper's
    // origin. The polygon ends at -0.5 and hangs just clear of the ground, and the Wifi circle is
    // a trigger and holds nothing up.
    EXPECT_NEAR(j->transform().position().y, 0.55f, 0.05f);
}

// The component is the JSON of one component; the message is a piece of the expected error and
// also the source of the case's name, so it must differ between cases.
struct BadField {
    const char* component;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the JSON in failure output instead
// of the struct's raw bytes.
void PrintTo(const BadField& b, std::ostream* os) { *os << b.component; }

class BadFieldTest : public TemplateFieldsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, BadValuesAreErrorsNamingTheFileAndTheField) {
    write("templates/t.json", std::string(R"({"components": [)") + GetParam().component + "]}");
    TemplateLibrary lib{ContentFolder(root)};
    // The load is meant to fail, so its log output is held back. The check before printing is
    // restored is an EXPECT, which carries on after a failure; an ASSERT would return with
    // printing still off.
    Log::setPrinting(false);
    std::string error;
    EXPECT_FALSE(lib.load("templates/t.json", error));
    Log::setPrinting(true);
    // A substring match, so a case can stop before a part it does not want to fix, as "are closer
    // than" does before the distance.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each case breaks one rule. In the crossing outline, the edge from (0, 0) to (2, 2) meets the
// edge from (2, 0) to (0, 1) at x = 2/3; the three points on y = 0 are enough in number but span
// no area.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(
        BadField{R"({"type": "BoxCollider", "size": [0, 1]})",
                 "t.json: (root): BoxCollider.size: both sides must be positive"},
        BadField{R"({"type": "BoxCollider", "size": 3})", "BoxCollider.size: expected [x, y]"},
        BadField{R"({"type": "BoxCollider", "isTrigger": 1})", "BoxCollider.isTrigger: expected true or false"},
        BadField{R"({"type": "BoxCollider", "friction": -1})", "BoxCollider.friction: must be 0 or more"},
        BadField{R"({"type": "CircleCollider", "radius": -1})", "CircleCollider.radius: must be positive"},
        BadField{R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0]]})",
                 "PolygonCollider.points: a polygon needs at least 3 points, got 2"},
        BadField{R"({"type": "PolygonCollider", "points": [[0, 0], [2, 2], [2, 0], [0, 1]]})",
                 "PolygonCollider.points: the outline crosses itself"},
        BadField{R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0], [2, 0]]})",
                 "PolygonCollider.points: the points enclose no area"},
        BadField{R"({"type": "EdgeCollider", "points": [[0, 0], [0, 0]]})",
                 "EdgeCollider.points: points 0 and 1 are closer than"},
        BadField{R"({"type": "Body", "bodyType": "Flying"})",
                 "Body.bodyType: expected one of Dynamic, Kinematic, Static"},
        BadField{R"({"type": "Body", "mass": 0})", "Body.mass: must be positive"},
        BadField{R"({"type": "Body", "linearDrag": -2})", "Body.linearDrag: must be 0 or more"},
        BadField{R"({"type": "Body", "gravity": 1})", "Body.gravity: unknown field"}),
    [](const auto& info) {
        // "t.json: (root): BoxCollider.size: both ..." -> "BoxColliderSizeBoth..."
        std::string_view message = info.param.message;
        // Messages without "): " are used whole; skipping three characters also drops the bracket,
        // colon and space.
        if (auto at = message.find("): "); at != std::string_view::npos) message.remove_prefix(at + 3);
        return testsupport::camelOf(message);
    });

}  // namespace
