#pragma once
// The modal alert dialog, shown over whatever screen is current without
// switching it: a message with OK, or a question with OK and Cancel, and an
// optional answer callback.
//
//   if (auto* alert = AlertUIPanel::GetInstance())
//       alert->ShowText(AlertMessages::UnlockCharacterQuestion(price),
//                       [this](bool ok) { if (ok) TryUnlock(); }, true);
//
// The first dialog created is the instance, and the skills' alert
// (SkillAlert); a later copy destroys its own object. It does not survive scene changes. It starts hidden.
//
// One message at a time, no queue: ShowText while a message is up replaces
// its text and callback, and the replaced callback is never called. An
// answer closes the dialog first and then calls the callback (once), so a
// callback may show a new message and that message stays up.
//
// Layout, in the scene: the dialog object carries its own Canvas with a
// sort order above every screen's; its first child is a full-screen dimming
// panel that takes every press, so nothing below the dialog can be tapped
// while it is up. `panel` (the box) pops in with a short scale tween on
// unscaled time, so it also animates over a paused game.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "skills/SkillAlert.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

class AlertUIPanel : public Vestro::Game::UI::UICore, public SkillAlert {
    ENGINE_COMPONENT(AlertUIPanel)
public:
    static void describe(engine::ClassBuilder<AlertUIPanel>& c);

    // The live dialog, or nullptr when the scene has none.
    static AlertUIPanel* GetInstance();

    // Shows `content` with OK and Cancel (isCancel) or OK alone. `action`,
    // which may be empty, gets true for OK and false for Cancel.
    void ShowText(std::string content, std::function<void(bool)> action, bool isCancel = false);
    // The skill manager's messages (SkillAlert): ShowText with OK alone and no action.
    void ShowSkillAlert(const std::string& text) override;
    // Bound to both OK buttons: button sound, close, then action(true).
    void OnClickOK();
    // Bound to Cancel: button sound, close, then action(false).
    void OnClickCancel();

    // --- Read-only views, for screens and tests.
    bool isShowing() const;
    std::string content() const;
    bool hasAction() const { return static_cast<bool>(action); }

    void onCreated() override;

private:
    void answer(bool ok);
    void popIn();

    engine::Handle<engine::Text> txtContent;
    engine::Handle<engine::Button> btnCancel;
    engine::Handle<engine::Button> btnOK;
    engine::Handle<engine::Button> btnOnlyOK;
    static engine::Handle<AlertUIPanel> instance;
    std::function<void(bool)> action;

    // Presentation, authored: the box that pops in (`panel`), its starting
    // scale, the pop's length in seconds (0: full size at once), and the
    // dimming panel, faded in to its authored opacity.
    engine::Handle<engine::GameObject> panel;
    engine::Handle<engine::Graphic> dimmer;
    float popFromScale = 0.6f;
    float popSeconds = 0.22f;
    float dimAlpha_ = 1.0f;  // the dimmer's authored opacity, faded in to on each show
    // The message's authored type size, and how many characters the box holds at it.
    float authoredFontSize_ = 0.0f;
    static constexpr float kCharsAtAuthoredSize = 56.0f;
};
