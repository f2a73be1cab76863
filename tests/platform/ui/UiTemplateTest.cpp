/*
 * Loads UI screens from JSON and checks both sides of it: good fields reach the components, and
 * bad ones are refused with a useful message. The fixture makes a content folder with a
 * TemplateLibrary over it, and tests write their JSON there before loading. The first test
 * instantiates one large menu and compares its getters with the authored values. The parameterized
 * test loads one broken component per case and searches the error text.
 */
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "support/TestFolder.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Screens are authored as templates: every UI component reads its fields from JSON.
class UiTemplateTest : public UiFixture {
protected:
    // The folders must exist before write is called, because an output stream does not create
    // missing directories and would fail without a message.
    UiTemplateTest() {
        fs::create_directories(root / "screens");
        fs::create_directories(root / "sprites");
        // kMenu names this sprite, and a load can be refused for a sprite with no file behind it,
        // as the missingSprite case shows. Its content is an empty drawing because nothing is
        // rendered here.
        write("sprites/button.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'/>");
        library = std::make_unique<TemplateLibrary>(ContentFolder(root));
    }
    // The temporary stream is closed when the statement ends, so a load right after it reads the
    // whole text.
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    // Declared before root, which takes its path from it when the members are initialised.
    testsupport::TestFolder folder;
    fs::path root = folder.path();
    std::unique_ptr<TemplateLibrary> library;
};

// Most values are chosen to be told apart from their neighbours, so a field stored in the wrong
// place shows up. References such as "Stages/Content" are paths below the root object and leave
// out its name, while scene.find in the test starts with "Menu". The constraintCount of 0 is out
// of range on purpose.
const char* kMenu = R"({
  "name": "Menu",
  "components": [{"type": "Canvas", "sortOrder": 3, "scaleMode": "MatchWidthOrHeight", "matchWidthOrHeight": 0.5}],
  "children": [
    {"name": "BtnPlay", "components": [
       {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
        "anchoredPosition": [-20, 20], "sizeDelta": [200, 80]},
       {"type": "Image", "sprite": "sprites/button.svg", "color": "#ff8000", "imageType": "Sliced",
        "border": {"left": 8, "top": 6, "right": 8, "bottom": 6}, "preserveAspect": true},
       {"type": "Button", "interactable": false, "targetGraphic": "BtnPlay", "pressedColor": "#808080"}],
     "children": [
       {"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "PLAY", "fontSize": 32, "alignment": "LowerRight", "bold": true, "wrap": false,
           "color": "#ffffff", "raycastTarget": true}]}]},
    {"name": "Stages", "components": [
       {"type": "RectTransform", "sizeDelta": [600, 200]},
       {"type": "ScrollView", "content": "Stages/Content", "movementType": "Elastic", "inertia": false,
        "decelerationRate": 0.5, "elasticity": 0.2, "vertical": true},
       {"type": "RectMask"}],
     "children": [
       {"name": "Content", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5]},
          {"type": "HorizontalLayoutGroup", "spacing": 12, "padding": {"left": 4, "right": 4, "top": 2, "bottom": 2},
           "childAlignment": "MiddleLeft", "childControlHeight": true},
          {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]}]},
    {"name": "Grid", "components": [
       {"type": "RectTransform"},
       {"type": "GridLayoutGroup", "cellSize": [90, 90], "spacing": [5, 6], "constraint": "FixedColumnCount",
        "constraintCount": 0, "startAxis": "Vertical"}]}
  ]
})";

// No frame is run here: the values are read straight after instantiate, and forceUpdate does the
// layout needed for the rectangles at the end.
TEST_F(UiTemplateTest, EveryComponentReadsItsAuthoredFields) {
    write("screens/menu.json", kMenu);
    auto tpl = library->load("screens/menu.json");
    // An ASSERT ends the test at once, so a failed load is not followed by calls through a null
    // pointer.
    ASSERT_NE(tpl, nullptr);
    GameObject* menu = tpl->instantiate(scene, {});
    ASSERT_NE(menu, nullptr);

    auto* canvas = menu->getComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortOrder(), 3);
    EXPECT_EQ(canvas->scaleMode(), CanvasScaleMode::MatchWidthOrHeight);
    EXPECT_EQ(canvas->matchWidthOrHeight(), 0.5f);

    GameObject* play = scene.find("Menu/BtnPlay");
    ASSERT_NE(play, nullptr);
    auto* image = play->getComponent<Image>();
    EXPECT_EQ(image->sprite().path, "sprites/button.svg");
    // The hex byte 80 is 128, so green is 128 / 255 and not exactly 0.5.
    EXPECT_EQ(image->color(), (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(image->type(), ImageType::Sliced);
    EXPECT_EQ(image->border(), (ImageBorder{8, 6, 8, 6}));
    EXPECT_TRUE(image->preserveAspect());
    auto* button = play->getComponent<Button>();
    EXPECT_FALSE(button->interactable());
    // The name "BtnPlay" in the JSON was resolved to the Image on that object, here the button's
    // own.
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(image->stateTint(), button->disabledColor()) << "disabled from the first frame it shows";
    auto* label = scene.find("Menu/BtnPlay/Label")->getComponent<Text>();
    EXPECT_EQ(label->text(), "PLAY");
    EXPECT_EQ(label->fontSize(), 32.0f);
    EXPECT_EQ(label->alignment(), TextAnchor::LowerRight);
    EXPECT_TRUE(label->bold());
    EXPECT_FALSE(label->wrap());
    EXPECT_TRUE(label->raycastTarget());

    auto* scroll = scene.find("Menu/Stages")->getComponent<ScrollView>();
    GameObject* content = scene.find("Menu/Stages/Content");
    EXPECT_EQ(scroll->content(), content->getComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType(), ScrollMovement::Elastic);
    EXPECT_FALSE(scroll->inertia());
    EXPECT_TRUE(scroll->vertical());
    EXPECT_EQ(scroll->decelerationRate(), 0.5f);
    EXPECT_EQ(scroll->elasticity(), 0.2f);
    EXPECT_NE(scene.find("Menu/Stages")->getComponent<RectMask>(), nullptr);
    auto* row = content->getComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(row->spacing(), 12.0f);
    // The braces give left and right first, then top and bottom, unlike the order in the JSON,
    // where fields go by name.
    EXPECT_EQ(row->padding(), (UiPadding{4, 4, 2, 2}));
    EXPECT_EQ(row->childAlignment(), TextAnchor::MiddleLeft);
    EXPECT_TRUE(row->childControlHeight());
    EXPECT_EQ(content->getComponent<ContentSizeFitter>()->horizontalFit(), FitMode::PreferredSize);

    auto* grid = scene.find("Menu/Grid")->getComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize(), (Vec2{90, 90}));
    EXPECT_EQ(grid->spacing(), (Vec2{5, 6}));
    EXPECT_EQ(grid->constraint(), GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->startAxis(), GridAxis::Vertical);
    // Unlike the cases in BadUiFieldTest, this value does not fail the load: the template still
    // instantiates, with a message in the log.
    EXPECT_EQ(grid->constraintCount(), 1) << "an authored 0 is reported and replaced";
    EXPECT_TRUE(Log::contains("constraintCount must be at least 1"));

    canvas->forceUpdate();
    auto* rt = play->getComponent<RectTransform>();
    // Anchor and pivot are the bottom right corner of 1280x720, 20 in from both edges: 1280 - 20 -
    // 200 = 1060 and 720 - 20 - 80 = 620.
    expectRect(rt->windowRect(), 1060, 620, 200, 80);
    // The width is the left and right padding, 4 + 4, as there are no children. Only the
    // horizontal fit is authored, so the height stays at the 100 the rectangle has by default.
    EXPECT_EQ(content->getComponent<RectTransform>()->size(), (Vec2{8, 100}))
        << "the fitter sizes the empty content to its padding";
}

// One case: label becomes part of the test name, component is the JSON of a single component with
// one fault.
struct BadField {
    const char* label;
    const char* component;
    const char* fragment;  // what the error must say
};
// Found by GoogleTest through the type's namespace, so a failure prints the short label and not
// the raw bytes or pointers of the struct.
void PrintTo(const BadField& c, std::ostream* os) { *os << c.label; }

// Each case gets its own fixture object, and with it a fresh folder and library, so no case sees a
// template loaded by another.
class BadUiFieldTest : public UiTemplateTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadUiFieldTest, ErrorNamesFileObjectAndField) {
    // Puts the component on a child named Box, not on the root, so the error has to find the right
    // object in the tree.
    std::string json =
        std::string(R"({"name": "Bad", "children": [{"name": "Box", "components": [)") + GetParam().component + "]}]}";
    write("screens/bad.json", json);
    std::string error;
    auto tpl = library->load("screens/bad.json", error);
    // The load must fail as a whole rather than return a template without the bad field. The three
    // searches then want the file, the object and the field in the same message.
    EXPECT_EQ(tpl, nullptr);
    EXPECT_NE(error.find("screens/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Box"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
}

// The faults range from an unknown field, a short vector and a wrong value type to names outside
// the allowed set, a path that leaves the content folder and references to things that do not
// exist. Some fragments ask only for component and field, others also for part of the wording. The
// lambda at the end turns the label into the test name, so labels must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadUiFieldTest,
    ::testing::Values(
        BadField{"unknownField", R"({"type": "RectTransform", "anchorMn": [0, 0]})",
                 "RectTransform.anchorMn: unknown field"},
        BadField{"badVector", R"({"type": "RectTransform", "pivot": [0.5]})", "RectTransform.pivot"},
        BadField{"badAlignment", R"({"type": "Text", "alignment": "Middle"})", "Text.alignment: expected one of"},
        BadField{"badColour", R"({"type": "Image", "color": "orange"})", "Image.color"},
        BadField{"spriteOutsideContent", R"({"type": "Image", "sprite": "../secret.svg"})", "Image.sprite"},
        BadField{"missingSprite", R"({"type": "Image", "overrideSprite": "sprites/none.svg"})", "Image.overrideSprite"},
        BadField{"badBorderField", R"({"type": "Image", "border": {"middle": 3}})", "middle: unknown field"},
        BadField{"badScrollContent", R"({"type": "ScrollView", "content": "Nowhere"})", "ScrollView.content"},
        BadField{"badMovement", R"({"type": "ScrollView", "movementType": "Bouncy"})", "ScrollView.movementType"},
        BadField{"badFit", R"({"type": "ContentSizeFitter", "horizontalFit": 7})", "ContentSizeFitter.horizontalFit"},
        BadField{"intForBool", R"({"type": "Button", "interactable": 1})", "Button.interactable"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace engine::test
