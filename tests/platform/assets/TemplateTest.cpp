/*
 * Loads template files from a content folder, builds scene objects from them, and checks the
 * result or the exact error. Probe has a field of nearly every kind and records what it saw in
 * onCreated; Trusting reads its JSON without checks, Counted counts its instances, and LateSpawner
 * loads from a routine. The fixture writes the files and makes a new TemplateLibrary where a test
 * needs one that remembers nothing. Loading builds the template once as a check, so errors come
 * from load(), and instantiate() then places a copy in a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/Fields.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TestFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace assettest {

// The names used in JSON come from the EnumNames specialisation below, which must follow when a
// value is added here.
enum class Kind { Trap = 0, Monster = 1 };

// A nested record. A field left out of the JSON keeps the value it starts with here, so {"health":
// 5} leaves speed at 1.
struct Stats {
    int health = 3;
    float speed = 1.0f;
    static void describeRecord(RecordBuilder<Stats>& r) {
        r.field("health", &Stats::health).field("speed", &Stats::speed);
    }
};

// The component most templates here are made of; its fields cover numbers, text, vectors, lists,
// references, paths and a record.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Color tint;
    Kind kind = Kind::Trap;
    std::vector<int> numbers;
    // Given in JSON as a path of object names below the template's root; loading fails if no such
    // object exists.
    Handle<GameObject> target;
    // Also found through an object, but that object must carry a Probe as well.
    Handle<Probe> peer;
    TemplateRef spawn;
    AssetPath sprite;
    Stats stats;
    // What onCreated saw: fields already set, the tree complete.
    int countAtCreated = -1;
    bool peerAtCreated = false;
    // Copies the state at the moment of the call, so a test can tell whether the fields and
    // references were filled in before the hook or after it.
    void onCreated() override {
        countAtCreated = count;
        peerAtCreated = static_cast<bool>(peer);
    }
    // The strings are the keys a template may use. A key not listed here is refused as an unknown
    // field, so a new member needs a line here too.
    static void describe(ClassBuilder<Probe>& c) {
        c.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("flag", &Probe::flag)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("tint", &Probe::tint)
            .field("kind", &Probe::kind)
            .field("numbers", &Probe::numbers)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("spawn", &Probe::spawn)
            .field("sprite", &Probe::sprite)
            .field("stats", &Probe::stats);
    }
};
// Makes the class known by name, which is how "type": "Probe" finds it; an unregistered name is an
// unknown component class.
ENGINE_REGISTER_COMPONENT(Probe, Component);

// A value whose reader trusts the JSON it gets, as a careless game type might.
struct Trusted {
    int value = 0;
};

}  // namespace assettest

// Has to be declared before Trusting describes a field of this type, as the template is chosen
// there.
template <>
struct engine::FieldTraits<assettest::Trusted> {
    static constexpr const char* name = "trusted";
    static bool read(const nlohmann::json& j, assettest::Trusted& out, FieldContext&, std::string&) {
        // Both calls throw on unsuitable JSON: at() on a value that is not an object, get() on one
        // that is not a number. The caller must turn that into an error for the field.
        out.value = j.at("value").get<int>();
        return true;
    }
};

namespace assettest {

// Carries the careless field into a template, so the tests can see that its exceptions end as load
// errors.
class Trusting : public Component {
    ENGINE_COMPONENT(Trusting)
public:
    Trusted trusted;
    static void describe(ClassBuilder<Trusting>& c) { c.field("trusted", &Trusting::trusted); }
};
ENGINE_REGISTER_COMPONENT(Trusting, Component);

// Counts the instances made, to tell how often a template was built.
struct Counted : Component {
    // Shared by all instances and never reset on its own, so each test sets it to 0 before it
    // counts.
    static inline int made = 0;
    Counted() { ++made; }
};
ENGINE_REGISTER_COMPONENT(Counted, Component);

// Loads and builds a template from a routine, a frame after it starts, as
// game code spawning by path does.
struct LateSpawner : Component {
    std::string path;
    bool tried = false;
    GameObject* spawned = nullptr;
    void onStarted() override { startRoutine(spawnLater()); }
    Routine spawnLater() {
        // The test sets path after adding the component, and the wait puts the load inside a later
        // step of the scene.
        co_await NextFrame{};
        // The library must have been added to the scene as a system. This form of load() takes no
        // error string, so the test looks for the messages in the log.
        if (auto tpl = scene().system<TemplateLibrary>()->load(path)) spawned = tpl->instantiate(scene(), {0, 0});
        // Set whether or not the load worked, so a refused template can be told from a routine
        // that never got this far.
        tried = true;
    }
};

}  // namespace assettest

// The order of the entries is the order in which an error lists the choices: "expected one of
// Trap, Monster".
template <>
struct engine::EnumNames<assettest::Kind> {
    static constexpr std::pair<const char*, assettest::Kind> values[] = {{"Trap", assettest::Kind::Trap},
                                                                         {"Monster", assettest::Kind::Monster}};
};

using assettest::Kind;
using assettest::Probe;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    testsupport::TestFolder folder;
    fs::path root = folder.path();
    void SetUp() override {
        // A sprite path is checked against the files on disk, so the one the templates use must
        // exist.
        fs::create_directories(root / "sprites");
        std::ofstream(root / "sprites/coin.svg") << "<svg/>";
        Log::clear();
        Log::setPrinting(false);
    }
    // The setting is global, so it is put back for the tests that follow.
    void TearDown() override { Log::setPrinting(true); }
    // Makes the folders on the way and replaces a file that is already there. The stream closes
    // within the statement, so a load right after it reads the whole text.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    // A new library each time, which has not loaded or checked anything yet.
    TemplateLibrary lib() { return TemplateLibrary(ContentFolder(root)); }
};

// Sets each described field of Probe, and uses both forms of a reference: a plain path for target
// and an object with a key for peer. It can be loaded only if templates/bullet.json and the coin
// sprite exist.
const char* kGood = R"({
  "name": "Enemy", "tag": "Monster", "position": [1, 2],
  "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "label": "hi",
                  "offset": [3, 4], "tint": "#ff000080", "kind": "Monster", "numbers": [1, 2, 3],
                  "target": "Body/Eye", "peer": {"object": "Body"}, "spawn": "templates/bullet.json",
                  "sprite": "sprites/coin.svg", "stats": {"health": 5}}],
  "children": [
    {"name": "Body", "position": [10, 0], "components": [{"type": "Probe", "count": 1}],
     "children": [{"name": "Eye", "active": false}]},
    {"template": "templates/bullet.json", "name": "Ammo", "position": [0, 5]}
  ]
})";
// The count of 99 shows up nowhere else, so it proves that a value came from this file.
const char* kBullet = R"({"name": "Bullet", "tag": "Bullet", "components": [{"type": "Probe", "count": 99}]})";

}  // namespace

TEST_F(TemplateTest, BuildsTheTreeWithEveryFieldKindAndReferences) {
    write("templates/enemy.json", kGood);
    write("templates/bullet.json", kBullet);
    auto library = lib();
    std::string error;
    auto tpl = library.load("templates/enemy.json", error);
    ASSERT_TRUE(tpl) << error;

    Scene scene;
    // The position given here replaces the root's own [1, 2] from the file.
    GameObject* e = tpl->instantiate(scene, {100, 50});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name(), "Enemy");
    EXPECT_EQ(e->tag(), "Monster");
    EXPECT_EQ(e->transform().position(), (Vec2{100, 50}));
    auto* p = e->getComponent<Probe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (Vec2{3, 4}));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->kind, Kind::Monster);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->sprite.path, "sprites/coin.svg");
    EXPECT_EQ(p->stats.health, 5);
    EXPECT_FLOAT_EQ(p->stats.speed, 1.0f);  // absent record fields keep their defaults
    ASSERT_TRUE(p->target);
    // Found by its path through Body, although the object itself is inactive.
    EXPECT_EQ(p->target->name(), "Eye");
    EXPECT_FALSE(p->target->activeSelf());
    ASSERT_TRUE(p->peer);
    // The peer is Body's Probe, with count 1, and not the root's, with count 7.
    EXPECT_EQ(p->peer->count, 1);
    ASSERT_TRUE(p->spawn);
    EXPECT_EQ(p->spawn->path(), "templates/bullet.json");
    // Hooks ran after the whole tree was filled in.
    EXPECT_EQ(p->countAtCreated, 7);
    EXPECT_TRUE(p->peerAtCreated);
    // Nested template with its own placement.
    Transform* ammo = e->transform().find("Ammo");
    ASSERT_TRUE(ammo);
    EXPECT_EQ(ammo->gameObject().tag(), "Bullet");
    // The entry in the outer file sets the name and the position, while the tag and the components
    // come from the bullet template.
    EXPECT_EQ(ammo->localPosition(), (Vec2{0, 5}));
    EXPECT_EQ(ammo->gameObject().getComponent<Probe>()->count, 99);
    // The referenced template instantiates on its own too.
    GameObject* b = p->spawn->instantiateLocal(scene, e->transform());
    EXPECT_EQ(b->transform().parent(), &e->transform());
}

TEST_F(TemplateTest, InactiveRootWaitsForActivationAndOverridesApply) {
    write("templates/coin.json", R"({"name": "Coin", "active": false, "components": [{"type": "Probe", "count": 1}]})");
    auto library = lib();
    auto tpl = library.load("templates/coin.json");
    ASSERT_TRUE(tpl);
    Scene scene;
    FieldOverride o;
    std::string error;
    // No object path before the component, so the override is for the root; it replaces the 1 in
    // the file by 5.
    ASSERT_TRUE(FieldOverride::parse("Probe.count", 5, o, error));
    GameObject* c = tpl->instantiate(scene, {0, 0}, nullptr, {o});
    auto* p = c->getComponent<Probe>();
    EXPECT_FALSE(c->activeSelf());
    // An object that starts inactive has its fields set, but the hook waits until it is first
    // activated.
    EXPECT_FALSE(p->created());
    c->setActive(true);
    // The hook saw 5, so the override was applied before it ran; the file's own value would have
    // given 1.
    EXPECT_EQ(p->countAtCreated, 5);
}

TEST_F(TemplateTest, ErrorsNameTheFileTheObjectPathAndTheField) {
    write("templates/bullet.json", kBullet);
    struct Case {
        const char* json;
        const char* message;
    };
    // Each template has one fault. Where the start of the message is given, it shows the form:
    // file, object path, component and field. The number -2147483649 is one below the smallest
    // int.
    const Case cases[] = {
        {R"({"components": [{"type": "Probe", "cont": 1}]})", "t.json: (root): Probe.cont: unknown field"},
        {R"({"components": [{"type": "Probe", "count": 1.5}]})",
         "t.json: (root): Probe.count: expected a whole number"},
        {R"({"components": [{"type": "Probe", "count": "7"}]})", "Probe.count: expected a whole number, got a string"},
        {R"({"components": [{"type": "Probe", "count": 18446744073709551615}]})", "Probe.count: number out of range"},
        {R"({"components": [{"type": "Probe", "count": -2147483649}]})", "Probe.count: number out of range"},
        {R"({"children": [{"name": "A", "components": [{"type": "Probe", "flag": 1}]}]})",
         "t.json: A: Probe.flag: expected true or false"},
        {R"({"components": [{"type": "Probe", "target": "Nope"}]})", "Probe.target: no object 'Nope' in this template"},
        {R"({"components": [{"type": "Probe", "peer": "A"}], "children": [{"name": "A"}]})",
         "Probe.peer: object 'A' has no Probe"},
        {R"({"components": [{"type": "Probe", "kind": "Boss"}]})", "Probe.kind: expected one of Trap, Monster"},
        {R"({"components": [{"type": "Probe", "sprite": "../secret.svg"}]})", "leaves the content folder"},
        {R"({"components": [{"type": "Probe", "sprite": "/etc/passwd"}]})", "must be relative to the content folder"},
        {R"({"components": [{"type": "Probe", "sprite": "sprites/none.svg"}]})", "'sprites/none.svg' does not exist"},
        {R"({"components": [{"type": "Probe", "spawn": "templates/none.json"}]})", "Probe.spawn: content file"},
        {R"({"components": [{"type": "Probe", "stats": {"heal": 1}}]})", "Probe.stats: heal: unknown field"},
        {R"({"components": [{"type": "Nothing"}]})", "unknown component class 'Nothing'"},
        {R"({"colour": 1})", "t.json: (root): colour: unknown field"},
        {R"({"layer": "Nowhere"})", "layer: unknown layer"},
        {R"({"children": [{"template": "templates/none.json"}]})", "template: content file"},
        {R"({"components": [{"type": "Probe", "tint": "red"}]})", "expected a colour"},
    };
    for (const auto& c : cases) {
        // The same file name is used for every case, so each pass needs its own library; one kept
        // from before could still know the earlier content.
        write("t.json", c.json);
        auto library = lib();
        std::string error;
        EXPECT_FALSE(library.load("t.json", error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  got: " << error;
    }
}

TEST_F(TemplateTest, EveryProblemOfAFileIsReportedAndBadJsonToo) {
    write("t.json", R"({"components": [{"type": "Probe", "count": "x", "speed": true}], "oops": 1})");
    auto library = lib();
    // Wrong type for count, wrong type for speed, and an unknown key at the root: the check goes
    // on after the first two.
    auto lines = library.check("t.json");
    EXPECT_EQ(lines.size(), 3u);
    // The text ends where the value of name should begin, and the message names that field.
    write("bad.json", "{\"name\": ");
    std::string error;
    EXPECT_FALSE(library.load("bad.json", error));
    EXPECT_NE(error.find("bad.json: name: not valid JSON"), std::string::npos) << error;
}

TEST_F(TemplateTest, BadJsonOfAnyKindIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Faults found while the text is parsed are named by their JSON path, such as
    // components[0].speed; those found while building are named by object and field. 1e400 is too
    // big even for a double and fails in the parser, while 1e300 parses and fails only when it is
    // read as a float.
    const Case cases[] = {
        {R"({"components": [{"type": "Probe", "speed": 1e400}]})",
         "t.json: components[0].speed: number out of range: 1e400"},
        {R"({"components": [{"type": "Probe", "speed": "fast"}]})",
         "t.json: (root): Probe.speed: expected a number, got a string"},
        {R"({"components": [{"type": "Probe", "speed": 1e300}]})",
         "t.json: (root): Probe.speed: number out of range for a float: 1e+300"},
        {R"({"children": [{"name": "A", "position": [1, -1e39]}]})",
         "t.json: A: position: number out of range for a float: -1e+39"},
        {R"({"components": [{"type": "Probe", "stats": {"speed": 1e39}}]})",
         "t.json: (root): Probe.stats: speed: number out of range for a float"},
        {R"({"components": [{"type": "Probe", "speed": )", "t.json: components[0].speed: not valid JSON: line 1"},
        {"{\"name\": \"\xff\xfe\"}", "t.json: name: not valid JSON: line 1"},
        {R"({"components": [{"type": "Trusting", "trusted": {"value": "3"}}]})",
         "t.json: (root): Trusting.trusted: type must be number, but is string"},
        {R"({"components": [{"type": "Trusting", "trusted": 3}]})",
         "t.json: (root): Trusting.trusted: cannot use at() with number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        write("t.json", c.json);
        auto library = lib();
        std::string error;
        EXPECT_FALSE(library.load("t.json", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(TemplateTest, ATemplateFirstLoadedInsideARoutineReportsItsBadNumbers) {
    // One file fails in the parser, one when a vector is read, and one is valid close to the
    // limit: -3e38 is still inside a float's range of about 3.4e38.
    write("late/overflow.json", R"({"components": [{"type": "Probe", "speed": 1e400}]})");
    write("late/huge.json", R"({"components": [{"type": "Probe", "speed": -3e38, "offset": [0, 1e39]}]})");
    write("late/good.json", R"({"components": [{"type": "Probe", "speed": -3e38}]})");
    Scene scene;
    scene.addSystem(std::make_unique<TemplateLibrary>(ContentFolder(root)));
    std::vector<assettest::LateSpawner*> spawners;
    for (const char* path : {"late/overflow.json", "late/huge.json", "late/good.json"}) {
        spawners.push_back(&scene.createObject(path).addComponent<assettest::LateSpawner>());
        // Set before the first step, so the routine finds it when it runs.
        spawners.back()->path = path;
    }
    // Enough steps for the component to start and for the routine to get past the frame it waits;
    // the check of tried makes sure of it.
    for (int i = 0; i < 3; ++i) scene.step(1.0f / 60.0f);
    for (auto* s : spawners) EXPECT_TRUE(s->tried) << s->path;
    // The failed loads give no template, so nothing is built, and the third spawner still works
    // after them.
    EXPECT_FALSE(spawners[0]->spawned);
    EXPECT_FALSE(spawners[1]->spawned);
    ASSERT_TRUE(spawners[2]->spawned);
    EXPECT_FLOAT_EQ(spawners[2]->spawned->getComponent<Probe>()->speed, -3e38f);
    EXPECT_TRUE(Log::contains("late/overflow.json: components[0].speed: number out of range: 1e400", LogLevel::Error));
    EXPECT_TRUE(
        Log::contains("late/huge.json: (root): Probe.offset: number out of range for a float: 1e+39", LogLevel::Error));
}

TEST_F(TemplateTest, ATemplateThatNestsItselfIsRefusedNotRecursedForever) {
    // Building this child would need the same child again, so the depth of nesting has to be
    // limited.
    write("loop.json", R"({"children": [{"template": "loop.json"}]})");
    auto library = lib();
    std::string error;
    EXPECT_FALSE(library.load("loop.json", error));
    EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
    // A field referring to its own template (a spawner of its own kind) is fine.
    write("self.json", R"({"components": [{"type": "Probe", "spawn": "self.json"}]})");
    // A field only refers to the template and does not build it as part of the tree, so there is
    // no endless nesting.
    EXPECT_TRUE(library.load("self.json", error)) << error;
}

TEST_F(TemplateTest, ANestedTreeIsCheckedByOneBuildAndABrokenPartIsToldAsAlone) {
    write("part.json", R"({"components": [{"type": "Counted"}]})");
    write("panel.json", R"({"children": [{"template": "part.json"}, {"template": "part.json"}]})");
    write("screen.json", R"({"children": [{"template": "panel.json"}]})");
    auto library = lib();
    std::string error;
    // Cleared before the first load, so the count covers the builds made by checking.
    assettest::Counted::made = 0;
    auto screen = library.load("screen.json", error);
    ASSERT_TRUE(screen) << error;
    // The screen holds one panel and the panel two parts, so one build of the whole makes two
    // instances. Checking panel.json and part.json separately as well would raise the count.
    EXPECT_EQ(assettest::Counted::made, 2) << "the screen's check builds its two parts once each, and no more";
    // The parts came out of that check sound, so they are not checked again.
    EXPECT_TRUE(library.load("panel.json", error));
    EXPECT_TRUE(library.load("part.json", error));
    EXPECT_EQ(assettest::Counted::made, 2);

    // A broken part: the same errors as when every template is checked on its own.
    write("bad/part.json", R"({"components": [{"type": "Counted"}, {"type": "Probe", "cuont": 1}]})");
    write("bad/panel.json", R"({"name": "Panel", "children": [{"template": "bad/part.json"}]})");
    write("bad/screen.json", R"({"children": [{"template": "bad/panel.json"}]})");
    std::string alone;
    // A library of its own, so this message cannot be affected by anything the other one has
    // loaded.
    EXPECT_FALSE(lib().load("bad/part.json", alone));
    EXPECT_EQ(alone, "bad/part.json: (root): Probe.cuont: unknown field");
    EXPECT_FALSE(library.load("bad/screen.json", error));
    // Each level of nesting puts its own file and the word template in front of the message from
    // below, so the part's own error stands unchanged at the end.
    EXPECT_EQ(error, "bad/screen.json: ?: template: bad/panel.json: ?: template: " + alone);
    // Nothing of the broken tree is kept: the parts are refused on their own too.
    std::string again;
    // If the failed load had left the panel or the part behind as checked, these two loads would
    // succeed.
    EXPECT_FALSE(library.load("bad/panel.json", again));
    EXPECT_FALSE(library.load("bad/part.json", again));
    EXPECT_EQ(again, alone);
}

TEST_F(TemplateTest, ATemplateInstantiatedAtItsFirstLoadIsBuiltOnceOrNotAtAll) {
    write("part.json", R"({"components": [{"type": "Counted"}]})");
    write("scene.json", R"({"children": [{"template": "part.json"}, {"name": "Body"}]})");
    write("bad.json", R"({"children": [{"template": "part.json"}, {"name": "Body", "colour": 1}]})");
    auto library = lib();
    Scene scene;
    std::string error;
    assettest::Counted::made = 0;
    // The template is loaded and placed in one call, so the single build must serve both as the
    // check and as the instance.
    GameObject* root = library.instantiate("scene.json", scene, {2, 3}, error);
    ASSERT_NE(root, nullptr) << error;
    EXPECT_EQ(assettest::Counted::made, 1) << "the build that made the instance was the check";
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform().position(), (Vec2{2, 3}));
    EXPECT_NE(root->transform().find("Body"), nullptr);

    const std::size_t before = scene.objectCount();
    // The part before the faulty child is sound and comes first, so the refusal has to clear away
    // objects as well as report.
    EXPECT_EQ(library.instantiate("bad.json", scene, {0, 0}, error), nullptr);
    std::string alone;
    EXPECT_FALSE(lib().load("bad.json", alone));
    // The message must be the same as from a plain load by a fresh library.
    EXPECT_EQ(error, alone);
    EXPECT_NE(error.find("bad.json: Body: colour: unknown field"), std::string::npos) << error;
    // A step of no length before the count, so the test also allows for objects that are removed
    // only with the next step.
    scene.step(0.0f);
    EXPECT_EQ(scene.objectCount(), before) << "the refused build leaves nothing behind";
}

TEST_F(TemplateTest, ContentPathsNeverLeaveTheFolderEvenThroughLinks) {
    ContentFolder folder(root);
    std::string error;
    // The way up stays inside the folder, so the path is accepted and comes back in its shortest
    // form.
    EXPECT_EQ(folder.normalise("sprites/../sprites/coin.svg", error), "sprites/coin.svg");
    // The second way up leaves the folder, which can be told from the text alone.
    EXPECT_FALSE(folder.normalise("sprites/../../x", error));
    fs::create_directories(root.parent_path() / "outside-vestro");
    std::ofstream(root.parent_path() / "outside-vestro/x.svg") << "x";
    // By its text link/x.svg stays inside, so only a look at where the link leads can refuse it.
    fs::create_directory_symlink(root.parent_path() / "outside-vestro", root / "link");
    EXPECT_FALSE(folder.normalise("link/x.svg", error));
    EXPECT_NE(error.find("leads outside"), std::string::npos);
    // Deeper under such a link, and after its folder was looked at once.
    fs::create_directories(root.parent_path() / "outside-vestro/deep");
    std::ofstream(root.parent_path() / "outside-vestro/deep/y.svg") << "y";
    // Cleared, so the message from the check before cannot satisfy the next one.
    error.clear();
    EXPECT_FALSE(folder.normalise("link/deep/y.svg", error));
    EXPECT_NE(error.find("leads outside"), std::string::npos);
    // A link to a folder inside is fine.
    fs::create_directory_symlink(root / "sprites", root / "inner");
    // The path keeps the name of the link and is not rewritten to the folder behind it.
    EXPECT_EQ(folder.normalise("inner/coin.svg", error), "inner/coin.svg");
    // This folder lies beside the content folder and not in it, so it is removed here by name.
    fs::remove_all(root.parent_path() / "outside-vestro");
}

TEST_F(TemplateTest, RememberedPathsGiveWhatAFreshLookUpGives) {
    write("templates/enemy.json", kGood);
    write("templates/bullet.json", kBullet);
    auto library = lib();
    std::string error;
    auto tpl = library.load("templates/../templates/enemy.json", error);
    ASSERT_TRUE(tpl) << error;
    // Each spelling is brought to the same normalised path, so the library returns the very same
    // template and not an equal copy.
    EXPECT_EQ(library.load("templates/enemy.json", error), tpl);
    EXPECT_EQ(library.load("./templates/enemy.json", error), tpl);
    // Two instances read the same remembered paths as the first one did.
    Scene scene;
    for (int i = 0; i < 2; ++i) {
        auto* p = tpl->instantiate(scene, {0, 0})->getComponent<Probe>();
        EXPECT_EQ(p->sprite.path, "sprites/coin.svg");
        EXPECT_EQ(p->spawn->path(), "templates/bullet.json");
    }
    // A refusal is not remembered: the same path is refused again, and found once it exists.
    for (const char* path : {"../outside.json", "sprites/ghost.svg"}) {
        // Emptied on each pass, so the check below proves that this refusal gave a message of its
        // own.
        error.clear();
        EXPECT_FALSE(library.normalisedPath(path, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    write("sprites/ghost.svg", "<svg/>");
    // The same library refused this path a moment ago, so it must have looked at the disk again.
    EXPECT_EQ(library.normalisedPath("sprites/ghost.svg", error), "sprites/ghost.svg");
}

TEST(FieldOverrideParse, Forms) {
    FieldOverride o;
    std::string error;
    // The colon ends the object path, and the dot parts the component from the field.
    ASSERT_TRUE(FieldOverride::parse("Body/Gun:Probe.count", 3, o, error));
    EXPECT_EQ(o.objectPath, "Body/Gun");
    EXPECT_EQ(o.component, "Probe");
    EXPECT_EQ(o.field, "count");
    // In turn: no component, an empty component, an empty field, and an object path followed by no
    // component.
    for (const char* bad : {"count", ".count", "Probe.", "A:count"})
        EXPECT_FALSE(FieldOverride::parse(bad, 1, o, error)) << bad;
}
