#pragma once
// The skill upgrade screen (slot 1): one row per skill, the coin balance
// (kept current every frame), a button that plays a rewarded video for
// AdmobManager::CoinReward coins, and a back button to the world map.
//
// Rows are rebuilt from `prefabUI` under `contentUpgrade` at every showing.
// Row i is character i of the character list (its CharacterInfor.IdSkill
// names the skill, its SpriteAvatar is the picture), for i below the number
// of skill records. Rows stop at the end of the character list (logged once
// per screen), and a character whose template cannot be read or whose
// IdSkill matches no record gets no row (logged): the remaining rows still
// come up.
//
// Buttons bound when created: btnBack to MapViewPanel, btnVideo to
// OnClickViewVideo. While shown, btnVideo is interactable only while a
// rewarded video is ready. Main thread only.
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class UpgradeItemUI;

class UpdateUIPanel : public UICore {
    ENGINE_COMPONENT(UpdateUIPanel)
public:
    static void describe(engine::ClassBuilder<UpdateUIPanel>& c);

    engine::Handle<engine::GameObject> contentUpgrade;  // parent of the rows
    engine::TemplateRef prefabUI;                       // one row (UpgradeItemUI at its root)
    engine::Handle<engine::Text> txtCoint;              // the coin balance
    // Authored button bindings.
    engine::Handle<engine::Button> btnBack;   // calls MapViewPanel
    engine::Handle<engine::Button> btnVideo;  // calls OnClickViewVideo
    // Optional: shows "+" CoinReward on the video button when the screen shows.
    engine::Handle<engine::Text> txtCoinReward;

    // Back button: click sound, then the world map (slot 7).
    void MapViewPanel();
    // Video button: click sound, OnCloseVideoEvent registered as the reward
    // listener, then the rewarded video (nothing plays when none is ready;
    // the listener is then dropped by the ad manager and pays nothing).
    void OnClickViewVideo();
    // Reward listener: adds CoinReward (0 if negative) to the saved coin
    // balance, capped at the int range, and flushes the store.
    void OnCloseVideoEvent();
    // Destroys every child of contentUpgrade (at the end of the frame).
    void ClearItem();

    // The rows built at the last showing, in list order (none once destroyed).
    std::vector<UpgradeItemUI*> rows() const;

    void onCreated() override;
    void onShown() override;
    void onFrame() override;

private:
    void createRows();
    void showCoins();

    int bonusRewardVideo = 500;  // carried; the video pays CoinReward
    std::vector<engine::Handle<UpgradeItemUI>> rows_;
    bool warnedShortCharacterList_ = false;
};

}  // namespace Vestro::Game::UI
