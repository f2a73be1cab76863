#pragma once
// The in-level HUD (screen slot 3): one heart per point of the runner's
// health, the coin balance and the pause button.
//
// Hearts: `heartCloneList` holds every heart of the run in creation order;
// `hearLostList` holds the full ones and is always the first k entries of
// `heartCloneList` (k = full hearts). A heart template's first child is its
// full-heart image: switching it off shows the heart empty.
//
// UIController reaches the health operations by name, each with one int:
// "CreateNewMap", "LostHeathUI", "RestoreHp", "AddMoreHp".
//
// While shown, the panel listens to GameController::instance->addCoint; a
// coin reported while it is hidden (the pause screen is up) flies nothing.
// Flying coins are made as children of this panel's parent (the canvas) and
// flown by ControllEffect::instance. Showing the panel also shows the saved
// balance, so a refresh cut short by the pause screen is not lost. Main
// thread only.
#include <vector>

#include "level/AddCointEvent.h"
#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::Controller {
class GameController;
}

namespace Vestro::Game::UI {

class InGameUIPanel : public UICore {
    ENGINE_COMPONENT(InGameUIPanel)
public:
    static void describe(engine::ClassBuilder<InGameUIPanel>& c);

    engine::Handle<engine::Text> txtCoint;           // the balance; its parent is the counter coins fly to
    engine::TemplateRef CoinUIPerfabs;               // one flying coin image (a UI element)
    engine::Handle<engine::GameObject> heartParent;  // lays the hearts out
    engine::TemplateRef heartPerfab;                 // one heart; first child = the full image
    engine::Handle<engine::Button> btnPause;         // bound to PausePanel when created
    engine::Handle<engine::Button> btnShop;          // optional: bound to OpenShop when created
    engine::Handle<engine::GameObject> shopUI;       // optional: the shop window (ShopUIPanel), shown over the run

    // Rebuilds the row: `totalHeart` full hearts, none of the previous run.
    // Also shows the saved balance.
    void CreateNewMap(int totalHeart);
    // Empties the last `heathLost` full hearts (fewer if fewer are full).
    void LostHeathUI(int heathLost);
    // Refills exactly one heart (the first empty one), whatever the amount;
    // nothing when every heart is full.
    void RestoreHp(int restoreHp);
    // One more heart and one more full heart, whatever the amount: the new
    // heart goes last, and when an empty heart is still shown that one is
    // filled and the new one stays empty (so the full ones stay first).
    void AddMoreHp(int restoreHp);
    // A collected coin: one flying image per unit from the coin's place on
    // screen to the counter, the level's coin destroyed, the text refreshed
    // after ControllEffect's flight time. `cointObj` may be nullptr.
    void AddCoint(int totalCoint, engine::GameObject* cointObj);
    // Waits `timeDelay` seconds of game time, then shows the saved balance.
    engine::Routine addTextCoint(int totalCoint, float timeDelay);
    // The pause button: click sound, then the pause screen (slot 4).
    void PausePanel();
    // Shows the shop window while a run is playing; the click sound. Does
    // nothing when the shop is up already or no run is live.
    void OpenShop();

    // --- Read-only views, for tests.
    const std::vector<engine::Handle<engine::GameObject>>& hearts() const { return heartCloneList; }
    const std::vector<engine::Handle<engine::GameObject>>& fullHearts() const { return hearLostList; }

    void onCreated() override;
    void onShown() override;
    void onHidden() override;

private:
    // A new heart at the end of the row, in heartCloneList (and hearLostList when full).
    engine::GameObject* makeHeart(bool full);
    static void setHeartFull(engine::GameObject& heart, bool full);
    void showSavedCoins();

    std::vector<engine::Handle<engine::GameObject>> heartCloneList;
    std::vector<engine::Handle<engine::GameObject>> hearLostList;

    engine::Handle<Controller::GameController> listeningTo_;
    Controller::AddCointEvent::ListenerId listener_ = 0;
};

}  // namespace Vestro::Game::UI
