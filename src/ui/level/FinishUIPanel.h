#pragma once
// The stage-finished screen (slot 6), shown by the goal once the run has
// stopped (time scale 1, level being removed). It counts up the run's coins,
// lights one to three stars by the level's star bands (MapDetail), keeps the
// best stars of the stage under "StageStar" + world + stage (never lowered),
// counts up the band's reward figure and then the play time, and offers a
// rewarded video for CoinReward more coins, the next stage (hidden on the
// last stage of the world), the skill upgrades and the world map.
//
// Counting, _TweenNum(toNum, type, tweenTime): each frame from its start
// p += frame game time / tweenTime and the text shows trunc(toNum * min(p, 1));
// the frame after p reached 1 the sequence goes on by type:
//   1 textFinish, the run's coins  -> 0.05 s later AnimationStar()
//   2 textReward, a band's reward  -> 0.05 s later a type 3 count of the play time
//   3 textTime, whole seconds      -> ends
//   4 textFinish, after the video  -> ends (stars are not evaluated again)
// A tweenTime of 0 or less shows toNum at once. The first count starts once
// the interstitial the screen asks for has closed, so the player sees the
// count and the stars and hears their sounds one by one; the stars are saved
// as the screen shows all the same. The video's coins are added (and saved)
// when the SDK pays; their count starts once the video's card has closed.
//
// Star bands: band n applies when minStar < T <= maxStar (band 3 has no upper
// bound). Each band that applies lights its stars and counts its reward; a
// total in no band lights nothing and leaves the reward and time at "0". The
// reward figure is shown only; no coins are added for it.
//
// The saved run results (coins, unlock, stars) are flushed when the screen
// shows, after the stars are stored and after a video reward, so a player who
// leaves the app from this screen keeps them.
//
// The star bands are read from GameController::mapDetail when the screen
// shows, since the level carrying them is removed right after.
//
// The star particle systems are not drawn by the world pass: while shown the
// panel draws them over the UI (World simulation space, in reference pixels,
// grown with the canvas scale). Hiding the panel ends its counts and star
// sequence and sets the three texts to "0". Main thread only.
#include <array>
#include <string_view>

#include "data/ValueDetail.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "ui/level/UICore.h"

namespace engine {
class Button;
class GameObject;
class ParticleSystem;
class Renderer;
class Text;
template <class T>
class ClassBuilder;
}  // namespace engine

namespace Vestro::Game::UI {

class FinishUIPanel : public UICore {
    ENGINE_COMPONENT(FinishUIPanel)
public:
    static void describe(engine::ClassBuilder<FinishUIPanel>& c);

    engine::Handle<engine::Text> textFinish;  // the run's coin total
    engine::Handle<engine::Text> textTime;    // play time, whole seconds
    engine::Handle<engine::Text> textReward;  // reward figure of the band reached
    engine::Handle<engine::ParticleSystem> star1, star2, star3;
    engine::Handle<engine::GameObject> btnNextLevel;
    engine::Handle<engine::Button> btnReveice;  // the rewarded-video button
    float shakeScaleStar = 0.9f;                // seconds between lighting two stars

    // Authored button bindings; each may be unset (the screen then has no such button).
    engine::Handle<engine::Button> btnNext;     // calls Continute
    engine::Handle<engine::Button> btnUpgrade;  // calls UpdatePanel
    engine::Handle<engine::Button> btnMap;      // calls BackToMap
    // Optional: shows "+" CoinReward on the video button when the screen shows.
    engine::Handle<engine::Text> textCoinReward;

    void SeeRewardVideo();
    void CloseRewardVideo();
    void AnimationStar();
    void BackToMap();
    void UpdatePanel();
    void Continute();

    engine::Routine _TweenNum(int toNum, int type, float tweenTime = 0.3f);
    engine::Routine ShowStar(int totalStar);

    void onCreated() override;
    void onShown() override;
    void onHidden() override;
    void onFrame() override;
    void onDestroyed() override;

    static constexpr float kCountTime = 0.3f;
    static constexpr float kCountPause = 0.05f;
    static constexpr float kStarsDelay = 1.5f;

private:
    engine::Text* textOf(int type) const;
    void lightStar(engine::Handle<engine::ParticleSystem>& star, std::string_view sound);
    void switchStarsOff();
    void flushSaved();
    // A count of `type` that starts once no full-screen ad covers the screen.
    engine::Routine countWhenSeen(int total, int type);
    bool bandApplies(int stars, int total) const;
    // Keeps the stars the run earned (never fewer than before); true when it saved any.
    bool storeStars();
    void selectSlot(int slot);
    void drawStars(engine::Renderer& renderer);
    void removeStarOverlay();

    int valueVideoReward = 0;  // carried; nothing reads it
    int overlayId_ = 0;
    // The star bands as the screen came up: the goal removes the level (and
    // its MapDetail) at the end of that frame, before the stars are evaluated.
    std::array<Controller::ValueDetail, 3> bands_{};
    bool haveBands_ = false;
};

}  // namespace Vestro::Game::UI
