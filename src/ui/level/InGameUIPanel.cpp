/*
 * Keeps the HUD's coin counter and heart row in step with the run. While shown, the panel listens
 * to the controller's addCoint; a pickup sends coin images off through ControllEffect and starts a
 * delayed refresh that rereads the saved total. The row is held in two lists: heartCloneList has
 * the hearts in order, and hearLostList has the full ones, which are the first entries of the row.
 * CreateNewMap fills both, and until there are hearts LostHeathUI and RestoreHp do nothing.
 */
#include "ui/level/InGameUIPanel.h"

#include <string>

#include "data/PrefsKey.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/level/ControllEffect.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::UI {

using Controller::ControllEffect;
using Controller::GameController;
using engine::GameObject;
using engine::Log;

ENGINE_REGISTER_COMPONENT(InGameUIPanel, Vestro::Game::UI::UICore);

void InGameUIPanel::describe(engine::ClassBuilder<InGameUIPanel>& c) {
    c.field("txtCoint", &InGameUIPanel::txtCoint)
        .field("CoinUIPerfabs", &InGameUIPanel::CoinUIPerfabs)
        .field("heartParent", &InGameUIPanel::heartParent)
        .field("heartPerfab", &InGameUIPanel::heartPerfab)
        .field("btnPause", &InGameUIPanel::btnPause)
        .field("btnShop", &InGameUIPanel::btnShop)
        .field("shopUI", &InGameUIPanel::shopUI)
        .method("CreateNewMap", &InGameUIPanel::CreateNewMap)
        .method("LostHeathUI", &InGameUIPanel::LostHeathUI)
        .method("RestoreHp", &InGameUIPanel::RestoreHp)
        .method("AddMoreHp", &InGameUIPanel::AddMoreHp)
        .method("PausePanel", &InGameUIPanel::PausePanel)
        .method("OpenShop", &InGameUIPanel::OpenShop);
}

void InGameUIPanel::onCreated() {
    auto* button = btnPause.get();
    if (!button) {
        Log::error("InGameUIPanel '", gameObject().name(), "': btnPause is not set");
        return;
    }
    engine::Handle<InGameUIPanel> self(this);
    button->onClick.add([self] {
        if (self) self->PausePanel();
    });
    // The shop button is optional, so its absence is not logged.
    if (btnShop)
        btnShop->onClick.add([self] {
            if (self) self->OpenShop();
        });
}

void InGameUIPanel::OpenShop() {
    GameController* game = GameController::instance.get();
    // Only over a live run: the HUD shows this button, so never over the
    // pause or lost screen.
    if (!shopUI || shopUI->activeSelf() || !game || !game->isPlaying) return;
    PlaySoundClick();
    shopUI->setActive(true);
}

void InGameUIPanel::onShown() {
    // A refresh still waiting when the panel was hidden (a pause right after
    // a pickup) ended with it; without this the counter would stay behind.
    showSavedCoins();
    GameController* game = GameController::instance.get();
    if (!game) {
        Log::warning("InGameUIPanel '", gameObject().name(), "': no GameController; coins will not fly");
        return;
    }
    engine::Handle<InGameUIPanel> self(this);
    listener_ = game->addCoint.add([self](int total, GameObject* coin) {
        if (self) self->AddCoint(total, coin);
    });
    // The controller listened to is remembered, because GameController::instance may be another
    // one, or none, by the time the panel hides.
    listeningTo_ = game;
}

// If the controller is already gone, the handle is empty and there is nothing to remove. Clearing
// both fields makes a second call harmless.
void InGameUIPanel::onHidden() {
    if (GameController* game = listeningTo_.get()) game->addCoint.remove(listener_);
    listeningTo_ = nullptr;
    listener_ = 0;
}

// The counter is set from the saved value and not added up here, so a missed pickup cannot leave
// it wrong for good. With nothing saved it shows 0.
void InGameUIPanel::showSavedCoins() {
    if (auto* text = txtCoint.get())
        text->setText(std::to_string(engine::Services::of(scene()).prefs().getInt(PrefsKey::Player_Coin, 0)));
}

// Switches only the heart's first child; the heart itself stays active, so an emptied heart keeps
// its place in the row.
void InGameUIPanel::setHeartFull(GameObject& heart, bool full) {
    if (heart.transform().childCount() == 0) {
        Log::error("InGameUIPanel: heart '", heart.name(), "' has no full-heart child (heartPerfab's first child)");
        return;
    }
    heart.transform().child(0).gameObject().setActive(full);
}

// Appends to the row, and to the full list only when `full` is set. Returns null with both lists
// unchanged if no heart could be made.
GameObject* InGameUIPanel::makeHeart(bool full) {
    GameObject* parent = heartParent.get();
    if (!heartPerfab || !parent) {
        Log::error("InGameUIPanel '", gameObject().name(), "': ", !heartPerfab ? "heartPerfab" : "heartParent",
                   " is not set; no heart made");
        return nullptr;
    }
    GameObject* heart = heartPerfab->instantiateLocal(scene(), parent->transform());
    if (!heart) return nullptr;
    setHeartFull(*heart, full);
    heartCloneList.emplace_back(heart);
    if (full) hearLostList.emplace_back(heart);
    return heart;
}

void InGameUIPanel::CreateNewMap(int totalHeart) {
    showSavedCoins();
    for (auto& heart : heartCloneList)
        if (GameObject* h = heart.get()) {
            // Off now so the old row neither shows nor takes layout room this
            // frame; the object itself goes at the end of the frame.
            h->setActive(false);
            scene().destroy(*h);
        }
    // Both lists must be empty before the new hearts are made, since their sizes serve as indices
    // into the row.
    heartCloneList.clear();
    hearLostList.clear();
    // Stops at the first failure, so an unset prefab is logged once and not once per heart.
    for (int i = 0; i < totalHeart; ++i)
        if (!makeHeart(true)) break;
}

// Empties from the end of the full stretch: with 5 full hearts and a loss of 2, indices 4 and 3 go
// empty and 3 stay full. A loss greater than what is left stops at zero. An entry whose object is
// gone is still removed, so the count stays right.
void InGameUIPanel::LostHeathUI(int heathLost) {
    for (int i = 0; i < heathLost && !hearLostList.empty(); ++i) {
        if (GameObject* heart = hearLostList.back().get()) setHeartFull(*heart, false);
        hearLostList.pop_back();
    }
}

// Fills one heart per call, whatever the argument. The number of full hearts is also the index of
// the first empty one: with 3 of 5 full, index 3 is filled. With no empty heart it returns.
void InGameUIPanel::RestoreHp(int /*restoreHp*/) {
    std::size_t full = hearLostList.size();
    if (full >= heartCloneList.size()) return;
    GameObject* heart = heartCloneList[full].get();
    if (!heart) return;
    setHeartFull(*heart, true);
    hearLostList.emplace_back(heart);
}

void InGameUIPanel::AddMoreHp(int /*restoreHp*/) {
    // One more heart and one more full heart. With an empty heart still shown
    // the new one goes last and the first empty one is filled instead, so the
    // full hearts stay the first entries and no heart is listed twice.
    GameObject* heart = makeHeart(false);
    if (!heart) return;
    // The index is valid because makeHeart has just lengthened the row. With 2 of 3 full, the new
    // heart is index 3 and index 2 is filled, giving 3 of 4; with 3 of 3 full, the new heart
    // itself is filled.
    GameObject* fill = heartCloneList[hearLostList.size()].get();
    if (!fill) return;
    setHeartFull(*fill, true);
    hearLostList.emplace_back(fill);
}

// Sends one image per coin of totalCoint. Whatever is missing for the flight, the picked-up object
// is still destroyed and the counter still refreshed.
void InGameUIPanel::AddCoint(int totalCoint, GameObject* cointObj) {
    ControllEffect* effect = ControllEffect::instance.get();
    GameObject* counter = nullptr;
    // The images fly to the text's parent, so the text needs one to serve as the counter.
    if (auto* text = txtCoint.get())
        if (engine::Transform* p = text->transform().parent()) counter = &p->gameObject();
    engine::Transform* layer = gameObject().transform().parent();

    if (totalCoint > 0 && cointObj) {
        if (!effect || !counter || !CoinUIPerfabs || !layer) {
            Log::warning("InGameUIPanel '", gameObject().name(), "': ",
                         !effect          ? "no ControllEffect"
                         : !counter       ? "txtCoint (with a parent) is not set"
                         : !CoinUIPerfabs ? "CoinUIPerfabs is not set"
                                          : "the panel has no parent",
                         "; no coin flies");
        } else {
            engine::Vec2 world = cointObj->transform().position();
            engine::Camera* camera = engine::Camera::main(scene());
            for (int number = 0; number < totalCoint; ++number) {
                GameObject* image = CoinUIPerfabs->instantiateLocal(scene(), *layer);
                if (!image) break;
                // The coin lies in the game world and the image in the UI, so the camera converts
                // its place to a screen point. Without a RectTransform or a camera, the world
                // position is used as it is.
                if (auto* rect = image->getComponent<engine::RectTransform>(); rect && camera)
                    rect->placeAtWorldPoint(world, [camera](engine::Vec2 w) { return camera->worldToScreenPoint(w); });
                else
                    image->transform().setPosition(world);
                // Puts the image ahead of its siblings in the layer, the panel among them.
                image->transform().setAsFirstSibling();
                // `number` staggers the images: at a timeFlyCoint of 0.6 the scatter lasts 0.15,
                // 0.20 and 0.25 s for the first three.
                effect->AddCoinEffect(*image, *counter, number);
            }
        }
    }
    // Destroyed only after its position was read for the images.
    if (cointObj) scene().destroy(*cointObj);
    // Without a ControllEffect nothing flies, so the delay is 0.
    startRoutine(addTextCoint(totalCoint, effect ? effect->timeFlyCoint : 0.0f));
}

// Reads the saved total after the wait, so when pickups overlap each refresh shows the newest
// value.
engine::Routine InGameUIPanel::addTextCoint(int /*totalCoint*/, float timeDelay) {
    co_await engine::WaitSeconds{timeDelay};
    showSavedCoins();
}

// Only changes the screen; the time scale is not touched here.
void InGameUIPanel::PausePanel() {
    PlaySoundClick();
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(ScreenSlots::kPause);
    else
        Log::error("InGameUIPanel: no UIController to show the pause screen");
}

}  // namespace Vestro::Game::UI
