#pragma once
// The run-lost screen (slot 5), shown a moment after the runner died, with
// the level still in place. It freezes the game (time scale 0), plays the
// lose sound, requests an interstitial and offers:
//  - continue for a rewarded video (btnReveice, interactable only while a
//    video is loaded): once the video is watched to the end, the HUD comes
//    back and the run goes on with a fresh runner where the old one died, at
//    full health, coins and time of the run kept. The run goes on once the
//    video's card has closed (an SDK pays before its end card is closed), so
//    it never runs unseen behind the ad. A video closed early, or one that
//    could not be shown, pays nothing;
//  - replay: the same stage from its start;
//  - world map: the level is removed.
// Each of these sets the time scale back to 1. The run's saved coins are
// flushed when the screen shows, so leaving the app from here keeps them.
// Main thread only.
#include "platform/core/Handle.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class EndGameUIPanel : public UICore {
    ENGINE_COMPONENT(EndGameUIPanel)
public:
    static void describe(engine::ClassBuilder<EndGameUIPanel>& c);

    void SeeRewardVideo();
    // The reward callback of the video asked for by SeeRewardVideo.
    void CloseRewardVideo();
    void RePlayPanel();
    void MapViewPanel();

    void onCreated() override;
    void onShown() override;
    void onFrame() override;

    // True between a paid reward and the close of the video's card.
    bool continuePending() const { return continuePending_; }

private:
    void selectSlot(int slot);
    void continueRun();
    bool adOnScreen();

    engine::Handle<engine::Button> btnReveice;  // continue by video
    // Authored button bindings; an unset one means no such button.
    engine::Handle<engine::Button> btnReplay;
    engine::Handle<engine::Button> btnMap;
    bool continuePending_ = false;
};

}  // namespace Vestro::Game::UI
