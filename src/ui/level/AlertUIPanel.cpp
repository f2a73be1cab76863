/*
 * Runs the one modal dialog that screens raise through GetInstance and skill code reaches through
 * SkillAlert. Creation claims the instance, binds the buttons and hides the object. ShowText then
 * activates it, fits the type size, stores the callback, picks the button set and starts the pop.
 * Every button ends in answer, which hides the dialog and passes the result to the stored
 * callback.
 */
#include "ui/level/AlertUIPanel.h"

#include <cmath>

#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "sound/SoundName.h"

using engine::Log;

ENGINE_REGISTER_COMPONENT(AlertUIPanel, Vestro::Game::UI::UICore);

engine::Handle<AlertUIPanel> AlertUIPanel::instance;

void AlertUIPanel::describe(engine::ClassBuilder<AlertUIPanel>& c) {
    c.field("txtContent", &AlertUIPanel::txtContent)
        .field("btnCancel", &AlertUIPanel::btnCancel)
        .field("btnOK", &AlertUIPanel::btnOK)
        .field("btnOnlyOK", &AlertUIPanel::btnOnlyOK)
        .field("panel", &AlertUIPanel::panel)
        .field("dimmer", &AlertUIPanel::dimmer)
        .field("popFromScale", &AlertUIPanel::popFromScale)
        .field("popSeconds", &AlertUIPanel::popSeconds)
        .method("OnClickOK", &AlertUIPanel::OnClickOK)
        .method("OnClickCancel", &AlertUIPanel::OnClickCancel);
}

AlertUIPanel* AlertUIPanel::GetInstance() { return instance.get(); }

void AlertUIPanel::onCreated() {
    // A copy leaves before installing itself or binding buttons, so the first dialog keeps its
    // role. Destruction is deferred, hence the extra setActive(false) that hides the copy at once.
    // A handle to a destroyed dialog tests false, which lets the next scene's dialog claim the
    // instance.
    if (instance && instance.get() != this) {
        scene().destroy(gameObject());
        gameObject().setActive(false);
        return;
    }
    instance = this;
    SkillAlert::install(*this, *this);

    // The handle keeps a click from reaching a dialog that is already gone.
    engine::Handle<AlertUIPanel> self(this);
    // The click handler copies ok and the self handle, because it outlives this function.
    auto bind = [&](engine::Handle<engine::Button>& button, const char* field, bool ok) {
        if (!button) {
            Log::error("AlertUIPanel '", gameObject().name(), "': ", field, " is not set");
            return;
        }
        button->onClick.add([self, ok] {
            if (self) ok ? self->OnClickOK() : self->OnClickCancel();
        });
    };
    bind(btnOK, "btnOK", true);
    bind(btnOnlyOK, "btnOnlyOK", true);
    bind(btnCancel, "btnCancel", false);
    if (!txtContent) Log::error("AlertUIPanel '", gameObject().name(), "': txtContent is not set");
    // Read before any fade has run; taken later, it could capture a half-faded value and make that
    // the new target.
    if (auto* d = dimmer.get()) dimAlpha_ = d->alpha();

    gameObject().setActive(false);
}

void AlertUIPanel::ShowText(std::string content, std::function<void(bool)> action, bool isCancel) {
    gameObject().setActive(true);
    if (auto* text = txtContent.get()) {
        // The box holds the game's short messages at the authored size; a
        // longer one (a stage's load error) gets smaller type, by area, so it
        // stays inside the box.
        if (!(authoredFontSize_ > 0.0f)) authoredFontSize_ = text->fontSize();
        // Up to 56 characters keep the authored size. 224 characters give a fill of 4, whose root
        // is 2, so the type is halved: twice the characters per line on twice the lines. The size
        // is always derived from the remembered authored one, so successive long messages do not
        // shrink it further.
        const float fill = static_cast<float>(content.size()) / kCharsAtAuthoredSize;
        text->setFontSize(fill > 1.0f ? authoredFontSize_ / std::sqrt(fill) : authoredFontSize_);
        text->setText(std::move(content));
    }
    // Replacing the callback drops the old one unanswered: that message is gone.
    this->action = std::move(action);
    // A question shows OK and Cancel, a plain message only the single OK button; the two sets are
    // never up together.
    if (auto* b = btnCancel.get()) b->gameObject().setActive(isCancel);
    if (auto* b = btnOK.get()) b->gameObject().setActive(isCancel);
    if (auto* b = btnOnlyOK.get()) b->gameObject().setActive(!isCancel);
    popIn();
}

void AlertUIPanel::ShowSkillAlert(const std::string& text) { ShowText(text, nullptr, false); }

void AlertUIPanel::OnClickOK() { answer(true); }

void AlertUIPanel::OnClickCancel() { answer(false); }

void AlertUIPanel::answer(bool ok) {
    PlayUISound(ok ? SoundName::SOUND_ALERT_OK : SoundName::SOUND_ALERT_CANCEL);
    gameObject().setActive(false);
    // Taken out before the call: each message is answered once, and a new
    // message the callback shows keeps its own callback.
    auto callback = std::move(action);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly and
    // hasAction() reports false from here on.
    action = nullptr;
    if (callback) callback(ok);
}

// Also false when the dialog itself is active but a parent object is not.
bool AlertUIPanel::isShowing() const { return gameObject().activeInHierarchy(); }

std::string AlertUIPanel::content() const {
    auto* text = txtContent.get();
    return text ? text->text() : std::string();
}

// Without a tween system, or with popSeconds at 0 or below, the box goes straight to full size and
// the dimmer to its authored opacity.
void AlertUIPanel::popIn() {
    auto* tweens = scene().system<engine::TweenSystem>();
    bool animate = tweens && popSeconds > 0.0f;
    if (auto* box = panel.get()) {
        // A message may replace another in mid-pop; the earlier tween is stopped so that two do
        // not drive the same scale.
        if (tweens) tweens->kill(*box);
        float from = animate ? popFromScale : 1.0f;
        box->transform().setLocalScale({from, from});
        // Unscaled: the dialog also opens over a paused game.
        if (animate)
            tweens->scale(box->transform(), {1.0f, 1.0f}, popSeconds).ease(engine::Ease::OutBack).unscaledTime();
    }
    if (auto* d = dimmer.get()) {
        if (tweens) tweens->kill(*d);
        d->setAlpha(animate ? 0.0f : dimAlpha_);
        if (animate) {
            // The fade belongs to the dimmer object, so the kill above can find it on the next
            // show. Its accessors go through a handle and do nothing once the dimmer is gone.
            engine::Handle<engine::Graphic> dim(d);
            tweens
                ->value(
                    *d, [dim] { return dim ? dim->alpha() : 0.0f; },
                    [dim](float a) {
                        if (dim) dim->setAlpha(a);
                    },
                    dimAlpha_, popSeconds)
                .unscaledTime();
        }
    }
}
