/*
 * Drives the finished screen as a chain of routines. onShown copies the star bands, stores the
 * stars and starts countWhenSeen, which waits for the ad to go and hands over to _TweenNum; that
 * count ends in AnimationStar, which starts the star reveal and the reward count side by side. A
 * paid video enters the same chain through CloseRewardVideo, with a count type that stops before
 * the stars. The stars are drawn by drawStars from a render overlay, which lives from onShown to
 * onHidden or onDestroyed and is tracked by overlayId_.
 */
#include "ui/level/FinishUIPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdmobManager.h"
#include "data/ProgressKeys.h"
#include "level/GameController.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "sound/SoundName.h"
#include "ui/level/UIController.h"

namespace Vestro::Game::UI {

using Controller::GameController;
using engine::Log;

ENGINE_REGISTER_COMPONENT(FinishUIPanel, Vestro::Game::UI::UICore);

void FinishUIPanel::describe(engine::ClassBuilder<FinishUIPanel>& c) {
    c.field("textFinish", &FinishUIPanel::textFinish)
        .field("textTime", &FinishUIPanel::textTime)
        .field("textReward", &FinishUIPanel::textReward)
        .field("star1", &FinishUIPanel::star1)
        .field("star2", &FinishUIPanel::star2)
        .field("star3", &FinishUIPanel::star3)
        .field("btnNextLevel", &FinishUIPanel::btnNextLevel)
        .field("btnReveice", &FinishUIPanel::btnReveice)
        .field("shakeScaleStar", &FinishUIPanel::shakeScaleStar)
        .field("btnNext", &FinishUIPanel::btnNext)
        .field("btnUpgrade", &FinishUIPanel::btnUpgrade)
        .field("btnMap", &FinishUIPanel::btnMap)
        .field("textCoinReward", &FinishUIPanel::textCoinReward)
        .method("SeeRewardVideo", &FinishUIPanel::SeeRewardVideo)
        .method("CloseRewardVideo", &FinishUIPanel::CloseRewardVideo)
        .method("AnimationStar", &FinishUIPanel::AnimationStar)
        .method("BackToMap", &FinishUIPanel::BackToMap)
        .method("UpdatePanel", &FinishUIPanel::UpdatePanel)
        .method("Continute", &FinishUIPanel::Continute);
}

void FinishUIPanel::onCreated() {
    engine::Handle<FinishUIPanel> self(this);
    // Unset buttons are skipped without a log, since a screen may be authored without them.
    auto bind = [&](engine::Handle<engine::Button>& button, void (FinishUIPanel::*fn)()) {
        if (auto* b = button.get())
            b->onClick.add([self, fn] {
                if (self) ((*self).*fn)();
            });
    };
    bind(btnReveice, &FinishUIPanel::SeeRewardVideo);
    bind(btnNext, &FinishUIPanel::Continute);
    bind(btnUpgrade, &FinishUIPanel::UpdatePanel);
    bind(btnMap, &FinishUIPanel::BackToMap);
    for (auto* star : {&star1, &star2, &star3}) {
        if (auto* ps = star->get())
            ps->setVisibleFlag(false);  // drawn by this panel, over the UI
        else
            Log::error("FinishUIPanel '", gameObject().name(), "': a star particle system is not set");
    }
    if (!textFinish || !textTime || !textReward)
        Log::error("FinishUIPanel '", gameObject().name(), "': textFinish, textTime and textReward must all be set");
}

void FinishUIPanel::onShown() {
    // onHidden leaves lit stars active, so they are put out here, before the overlay can draw them
    // ahead of the new reveal.
    switchStarsOff();

    GameController* gc = GameController::instance.get();
    // Cleared first, so a level without MapDetail is not judged by the bands of the stage finished
    // before it.
    haveBands_ = false;
    if (gc && gc->mapDetail) {
        bands_ = {gc->mapDetail->limitStar1, gc->mapDetail->limitStar2, gc->mapDetail->limitStar3};
        haveBands_ = true;
    }

    AdmobManager* ads = AdmobManager::Instance();
    if (auto* b = btnReveice.get()) b->setInteractable(ads && ads->CheckRewardVideo());
    // A negative CoinReward shows as "+0", matching the clamp in CloseRewardVideo.
    if (auto* t = textCoinReward.get(); t && ads) t->setText("+" + std::to_string(std::max(ads->CoinReward, 0)));

    if (auto* next = btnNextLevel.get()) {
        // Starts as true, so the button stays hidden when there is no controller, no world data or
        // a world index out of range.
        bool last = true;
        if (gc && gc->WoldData && gc->currWorldIndex >= 0 &&
            static_cast<std::size_t>(gc->currWorldIndex) < gc->WoldData->worldsInfo.size()) {
            const auto& stages = gc->WoldData->worldsInfo[static_cast<std::size_t>(gc->currWorldIndex)].listStage;
            // With 10 stages, index 8 gives 9 >= 10, so a next stage is offered; index 9 gives 10
            // >= 10 and the button is hidden.
            last = static_cast<std::size_t>(gc->currMapIndex + 1) >= stages.size();
        }
        next->setActive(!last);
    }

    // The interstitial is asked for before the count routine starts, so that the routine's wait
    // can see it on screen.
    if (ads)
        ads->ShowInterstitialAd();
    else
        Log::warning("FinishUIPanel: no AdmobManager; no interstitial");

    // The stars are kept now, whatever the player does while an ad covers
    // the screen; the count and the reveal wait until the ad has closed.
    storeStars();
    flushSaved();
    startRoutine(countWhenSeen(gc ? gc->currTotalStar : 0, 1));

    // An overlayId_ of 0 means no overlay is registered; the test keeps a repeated showing from
    // adding a second one. The layer is one above the UI's, which puts the stars over the panel.
    if (auto* render = scene().system<engine::RenderSystem>(); render && overlayId_ == 0) {
        engine::Handle<FinishUIPanel> self(this);
        overlayId_ = render->addOverlay(engine::RenderSystem::kOverlayUi + 1, [self](engine::Renderer& r) {
            if (self) self->drawStars(r);
        });
    }
}

void FinishUIPanel::onFrame() {
    // The video button follows the video: one that loads while the screen is up can still be watched.
    AdmobManager* ads = AdmobManager::Instance();
    const bool ready = ads && ads->CheckRewardVideo();
    if (auto* b = btnReveice.get(); b && b->interactable() != ready) b->setInteractable(ready);
}

void FinishUIPanel::onHidden() {
    // The next showing then starts from "0" and not from the figures of the last run.
    for (auto* text : {&textFinish, &textTime, &textReward})
        if (auto* t = text->get()) t->setText("0");
    removeStarOverlay();
}

void FinishUIPanel::onDestroyed() { removeStarOverlay(); }

// May be called more than once: the id is set back to 0 after removal, so hiding and then
// destroying the panel removes the overlay once.
void FinishUIPanel::removeStarOverlay() {
    if (overlayId_ == 0) return;
    if (auto* render = scene().system<engine::RenderSystem>()) render->removeOverlay(overlayId_);
    overlayId_ = 0;
}

// drawStars skips inactive stars, so the active flag decides what shows; the visible flag cleared
// in onCreated stays off throughout.
void FinishUIPanel::switchStarsOff() {
    for (auto* star : {&star1, &star2, &star3})
        if (auto* ps = star->get()) ps->gameObject().setActive(false);
}

// Types 1 and 4 write the same text and differ in what follows the count. For an unknown type the
// result is null, and the count runs without writing anything.
engine::Text* FinishUIPanel::textOf(int type) const {
    switch (type) {
        case 1:
        case 4:
            return textFinish.get();
        case 2:
            return textReward.get();
        case 3:
            return textTime.get();
        default:
            return nullptr;
    }
}

// For example, toNum 100 over 0.5 s with frames of 0.125 s gives a rate of 2 and p of 0.25, 0.5,
// 0.75 and 1, so the text shows 25, 50, 75 and 100. A long frame can push p past 1; the min keeps
// the figure from passing toNum. The text is looked up again on each frame because it may be gone
// after a wait.
engine::Routine FinishUIPanel::_TweenNum(int toNum, int type, float tweenTime) {
    Log::info(toNum);
    float p = 0.0f;
    // A zero or negative length would divide by zero: the figure shows at once.
    const float rate = tweenTime > 0.0f ? 1.0f / tweenTime : 0.0f;
    while (p < 1.0f) {
        p = rate > 0.0f ? p + scene().time().deltaTime() * rate : 1.0f;
        float shown = static_cast<float>(toNum) * std::min(p, 1.0f);
        if (engine::Text* text = textOf(type)) text->setText(std::to_string(static_cast<int>(std::trunc(shown))));
        co_await engine::NextFrame{};
    }
    if (type == 1) {
        co_await engine::WaitSeconds{kCountPause};
        AnimationStar();
    } else if (type == 2) {
        co_await engine::WaitSeconds{kCountPause};
        GameController* gc = GameController::instance.get();
        int seconds = gc ? static_cast<int>(std::trunc(gc->currentTimePlay)) : 0;
        // The inner count has type 3, which matches neither branch above, so the nesting ends
        // there.
        co_await _TweenNum(seconds, 3, kCountTime);
    }
}

void FinishUIPanel::AnimationStar() {
    GameController* gc = GameController::instance.get();
    if (!gc) {
        Log::error("FinishUIPanel: no GameController; no stars");
        return;
    }
    // Second chance for a level whose MapDetail was not there when the screen came up. The bands
    // copied in onShown are otherwise kept, as the level may be gone by now.
    if (!haveBands_ && gc->mapDetail) {
        bands_ = {gc->mapDetail->limitStar1, gc->mapDetail->limitStar2, gc->mapDetail->limitStar3};
        haveBands_ = true;
    }
    if (!haveBands_) {
        Log::error("FinishUIPanel: the level had no star bands (MapDetail); no stars");
        return;
    }
    // Usually repeats what onShown stored; it matters when the bands were found only just now.
    if (storeStars()) flushSaved();
    const int total = gc->currTotalStar;
    for (int stars = 1; stars <= 3; ++stars) {
        const Controller::ValueDetail& band = bands_[static_cast<std::size_t>(stars - 1)];
        if (!bandApplies(stars, total)) continue;
        Log::info(stars, " sao");
        // Both routines run at the same time. The reward count, the pause and the time count take
        // about 0.3 + 0.05 + 0.3 = 0.65 s, so the figures are done before the first star lights at
        // 1.5 s.
        startRoutine(ShowStar(stars));
        startRoutine(_TweenNum(band.reward, 2, kCountTime));
    }
}

// The lower limit is exclusive and the upper one inclusive, so bands can share a limit. With
// 0..50, 50..100 and 100..150, a total of 50 falls in band 1 alone, 51 in band 2, and 500 still in
// band 3. A total of 0 falls in none of them.
bool FinishUIPanel::bandApplies(int stars, int total) const {
    const Controller::ValueDetail& band = bands_[static_cast<std::size_t>(stars - 1)];
    return band.minStar < total && (stars == 3 || total <= band.maxStar);
}

// Does nothing without a controller or bands. With 2 stars saved, a run worth 1 fails 2 <= 1 and
// changes nothing, while a run worth 3 overwrites the 2. An equal result is written again and also
// returns true, so the caller flushes. Bands are tried in rising order, so if several apply the
// highest is what remains.
bool FinishUIPanel::storeStars() {
    GameController* gc = GameController::instance.get();
    if (!gc || !haveBands_) return false;
    const std::string key = Data::ProgressKeys::stageStarKey(gc->currWorldIndex, gc->currMapIndex);
    auto& prefs = engine::Services::of(scene()).prefs();
    bool stored = false;
    for (int stars = 1; stars <= 3; ++stars)
        if (bandApplies(stars, gc->currTotalStar) && prefs.getInt(key, 0) <= stars) {
            prefs.setInt(key, stars);
            stored = true;
        }
    return stored;
}

// The system is stopped before it is activated and played, so one that was still running starts
// over. The sound plays even when the star is not set.
void FinishUIPanel::lightStar(engine::Handle<engine::ParticleSystem>& star, std::string_view sound) {
    if (auto* ps = star.get()) {
        ps->stop(true);
        ps->gameObject().setActive(true);
        ps->play();
    }
    PlayUISound(sound);
}

// With the default 0.9 s spacing the stars light 1.5, 2.4 and 3.3 s after the start. A count
// outside 1..3 ends before the win sound.
engine::Routine FinishUIPanel::ShowStar(int totalStar) {
    if (totalStar < 1 || totalStar > 3) co_return;
    PlayUISound(SoundName::SOUND_WIN);
    co_await engine::WaitSeconds{kStarsDelay};
    lightStar(star1, SoundName::SOUND_1Star);
    if (totalStar >= 2) {
        co_await engine::WaitSeconds{shakeScaleStar};
        lightStar(star2, SoundName::SOUND_2Star);
    }
    if (totalStar == 3) {
        co_await engine::WaitSeconds{shakeScaleStar};
        lightStar(star3, SoundName::SOUND_3Star);
    }
}

void FinishUIPanel::SeeRewardVideo() {
    PlaySoundClick();
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        Log::error("FinishUIPanel: no AdmobManager; no video");
        return;
    }
    engine::Handle<FinishUIPanel> self(this);
    // The panel may be destroyed while the video is up; the handle turns a late reward into a
    // no-op then.
    ads->AddEventRewardListener([self] {
        if (self) self->CloseRewardVideo();
    });
    ads->ShowAdRewared();
}

void FinishUIPanel::CloseRewardVideo() {
    PlaySoundClick();
    GameController* gc = GameController::instance.get();
    AdmobManager* ads = AdmobManager::Instance();
    if (!gc || !ads) {
        Log::error("FinishUIPanel: a video reward with no ", gc ? "AdmobManager" : "GameController",
                   "; no coins added");
        return;
    }
    // The clamp keeps a negative CoinReward from taking coins away.
    gc->AddMoreCoint(std::max(ads->CoinReward, 0), nullptr, true);
    flushSaved();
    // The total is read after AddMoreCoint, so any change that call made to it is in the figure.
    // Type 4 keeps AnimationStar from running a second time.
    startRoutine(countWhenSeen(gc->currTotalStar, 4));
}

// `total` is fixed when the routine is started, not when the ad closes. With no ad showing, the
// loop is skipped and the count begins without a wait.
engine::Routine FinishUIPanel::countWhenSeen(int total, int type) {
    while (engine::Services::of(scene()).ads().fullScreenAdShowing()) co_await engine::NextFrame{};
    co_await _TweenNum(total, type, kCountTime);
}

void FinishUIPanel::selectSlot(int slot) {
    if (auto* ui = UIController::instance.get())
        ui->ChoseUIActive(slot);
    else
        Log::error("FinishUIPanel: no UIController to show slot ", slot);
}

void FinishUIPanel::BackToMap() {
    PlaySoundClick();
    selectSlot(ScreenSlots::kWorldMap);
}

void FinishUIPanel::UpdatePanel() {
    PlaySoundClick();
    selectSlot(ScreenSlots::kSkillUpgrade);
}

// Does not pick a screen itself, unlike BackToMap and UpdatePanel; it only calls NextLevel.
void FinishUIPanel::Continute() {
    PlaySoundClick();
    if (auto* gc = GameController::instance.get())
        gc->NextLevel();
    else
        Log::error("FinishUIPanel: no GameController for the next stage");
}

void FinishUIPanel::flushSaved() { engine::Services::of(scene()).prefs().flush(); }

// Called by the renderer through the overlay, so it checks for itself that the panel is active.
void FinishUIPanel::drawStars(engine::Renderer& renderer) {
    if (!gameObject().activeInHierarchy()) return;
    auto* ui = scene().system<engine::UiSystem>();
    engine::Vec2 screen = ui ? ui->screenSize() : engine::Vec2{1280.0f, 720.0f};
    // Both sizes are divisors below; an empty window would divide by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    // For a 1280x720 UI on a 2560x1440 output both factors are 2: a point at (100, 720) lands at
    // (200, 0), the top edge, and y = 0 lands at 1440, the bottom.
    float sx = static_cast<float>(renderer.width()) / screen.x;
    float sy = static_cast<float>(renderer.height()) / screen.y;
    // UI world is window pixels with y up; the output is y down (as the UI toolkit draws).
    engine::Affine2 toOutput{sx, 0.0f, 0.0f, -sy, 0.0f, screen.y * sy};
    // A clip left over from earlier drawing could otherwise cut off the sparks.
    renderer.resetClip();
    for (auto* star : {&star1, &star2, &star3}) {
        auto* ps = star->get();
        if (!ps || !ps->gameObject().activeInHierarchy()) continue;
        // Sparks are authored in reference pixels: grow them about the star
        // with the canvas scale, as the rest of the screen grows.
        engine::Affine2 at = ps->transform().localToWorld();
        // The root of the determinant is the uniform scale: 2 by 2 gives sqrt(4) = 2. Rotation
        // does not change it, and abs covers a mirrored transform, whose determinant is negative.
        float scale = std::sqrt(std::abs(at.a * at.d - at.b * at.c));
        engine::Vec2 centre{at.tx, at.ty};
        // The right-hand factor applies first: move the star to the origin, scale, move back. With
        // the centre at (100, 50) and scale 2, a spark at (110, 50) goes to (120, 50) and the
        // centre stays put.
        engine::Affine2 grow = engine::Affine2::trs(centre, 0.0f, {scale, scale}) *
                               engine::Affine2::trs(engine::Vec2{-centre.x, -centre.y}, 0.0f, {1.0f, 1.0f});
        ps->draw(renderer, toOutput * grow);
    }
}

}  // namespace Vestro::Game::UI
