/*
 * Turns the messages a skill sends into readable strings and puts a working alert dialog into a
 * test scene. Messages reach the recorder by method name and land in `received` in order of
 * arrival; switching a skill on can also spawn an effect timed by that skill. installAlert writes
 * a template to a temporary folder and instantiates it, after which the dialog is found through
 * AlertUIPanel::GetInstance. shownAlert and alertIsConfirmOnly read it there, so a test installs
 * the dialog before the action whose answer it checks.
 */
#include "SkillTestKit.h"

#include <algorithm>

#include "platform/app/Services.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"
#include "skills/EffectSkill.h"

namespace skilltest {

ENGINE_REGISTER_COMPONENT(SkillMessageRecorder, engine::Component);

void SkillMessageRecorder::describe(engine::ClassBuilder<SkillMessageRecorder>& c) {
    // These strings are the names messages are matched by, so they must stay equal to what the
    // skills send, whatever the methods are called.
    c.method("SetActiveSkill", &SkillMessageRecorder::SetActiveSkill)
        .method("BuffForceJump", &SkillMessageRecorder::BuffForceJump)
        .method("BuffSpeedMovement", &SkillMessageRecorder::BuffSpeedMovement)
        .method("FlyActive", &SkillMessageRecorder::FlyActive)
        .method("ImmortalActive", &SkillMessageRecorder::ImmortalActive);
}

void SkillMessageRecorder::SetActiveSkill(bool on) {
    received.push_back(std::string("SetActiveSkill:") + (on ? "true" : "false"));
    // Switching off, or having no effect path, is recorded and nothing more.
    if (!on || effectPath.empty()) return;
    auto tpl = engine::Services::of(scene()).templates().load(effectPath);
    ASSERT_TRUE(tpl) << effectPath;
    engine::GameObject* fx = tpl->instantiate(scene(), transform().position(), &transform());
    ASSERT_NE(fx, nullptr);
    auto* effect = fx->getComponent<EffectSkill>();
    ASSERT_NE(effect, nullptr) << effectPath << " carries no EffectSkill";
    // The skill is looked up on the recorder's own object, where character() puts both. Its info
    // must be set before the skill is switched on.
    auto* skill = gameObject().getComponent<SkillBase>();
    effect->Setup(static_cast<float>(skill->info->timeLife));
}

int SkillMessageRecorder::count(const std::string& message) const {
    return static_cast<int>(std::count(received.begin(), received.end(), message));
}

}  // namespace skilltest

namespace skilltest {

AlertUIPanel& SkillFixture::installAlert() {
    alertContent.write("alert.json", R"({
      "name": "AlertUI",
      "components": [
        {"type": "Canvas", "sortOrder": 100},
        {"type": "AlertUIPanel", "txtContent": "TxtContent", "btnCancel": "BtnCancel", "btnOK": "BtnOK",
         "btnOnlyOK": "BtnOnlyOK", "popSeconds": 0}
      ],
      "children": [
        {"name": "TxtContent", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "BtnCancel", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "BtnOK", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "BtnOnlyOK", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
      ]
    })");
    auto library = alertContent.library();
    std::string error;
    auto tpl = library->load("alert.json", error);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a reference.
    EXPECT_TRUE(tpl) << error;
    engine::GameObject* obj = tpl ? tpl->instantiate(*scene, {0.0f, 0.0f}) : nullptr;
    EXPECT_NE(obj, nullptr);
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    EXPECT_NE(alert, nullptr);
    return *alert;
}

std::string SkillFixture::shownAlert() {
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    return alert && alert->isShowing() ? alert->content() : std::string();
}

bool SkillFixture::alertIsConfirmOnly() const {
    AlertUIPanel* alert = AlertUIPanel::GetInstance();
    // A dialog with an answer callback is a question, not a plain notice, so it does not count
    // whatever its buttons show.
    if (!alert || alert->hasAction()) return false;
    engine::Transform& t = alert->transform();
    return t.find("BtnOnlyOK")->gameObject().activeSelf() && !t.find("BtnOK")->gameObject().activeSelf() &&
           !t.find("BtnCancel")->gameObject().activeSelf();
}

}  // namespace skilltest
