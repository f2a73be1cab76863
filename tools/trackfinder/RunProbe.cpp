/*
 * Follows the runner frame by frame and ends the run with a single verdict. onFrame checks the
 * game's own outcome first, then lost health, a jump backwards, lack of progress and the horizon.
 * Whichever applies first goes to judge, which fills the shared result and asks the app to quit.
 */
#include "RunProbe.h"

#include <algorithm>

#include "level/GameController.h"
#include "level/LevelLinks.h"
#include "platform/app/Services.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace trackfinder {

using Vestro::Game::Controller::GameController;
using Vestro::Game::Controller::LevelLinks;

namespace {
constexpr float kProgress = 0.5f;  // world units that count as moving on
constexpr float kTeleport = 1.0f;  // a step back this long in one frame is a respawn
}  // namespace

void RunProbe::watchCoins(float runnerX) {
    // Listed once, on the first frame with a runner, keeping each coin's x so that it can still be
    // compared after the coin is gone.
    if (!coinsListed_) {
        coinsListed_ = true;
        for (engine::GameObject* c : scene().findAllWithTag("Coint"))
            coins_.push_back({c, c->transform().position().x, -1, false});
    }
    for (CoinSeen& c : coins_) {
        engine::GameObject* g = c.coin.get();
        // A coin that is destroyed, about to be or inactive counts as taken.
        if (!g || g->markedForDestroy() || !g->activeInHierarchy()) c.taken = true;
        if (c.passedAt < 0 && runnerX >= c.x) c.passedAt = frame_;
    }
}

void RunProbe::judge(Probe::End end) {
    done_ = true;
    if (out) {
        out->end = end;
        out->frame = frame_;
        GameController* gc = GameController::instance.get();
        out->coins = gc ? gc->currTotalStar : 0;
        out->missedCoins.clear();
        // Coins the runner never reached are left out; only those passed and not taken count as
        // missed.
        for (const CoinSeen& c : coins_)
            if (!c.taken && c.passedAt >= 0) out->missedCoins.push_back(c.passedAt);
        std::sort(out->missedCoins.begin(), out->missedCoins.end());
    }
    engine::Services::of(scene()).requestQuit();
}

void RunProbe::onFrame() {
    if (done_) return;
    GameController* gc = GameController::instance.get();
    if (gc && gc->runEnd == GameController::RunEnd::Finished) return judge(Probe::End::Finished);
    if (gc && gc->runEnd == GameController::RunEnd::Died) return judge(Probe::End::Failed);
    if (engine::GameObject* runner = gc ? gc->currPlayer.get() : nullptr) {
        if (auto health = LevelLinks::currentHealth(*runner)) {
            // -1 means no reading yet, so the first one only sets the baseline.
            if (lastHealth_ >= 0 && *health < lastHealth_) return judge(Probe::End::Failed);
            lastHealth_ = *health;
        }
        float x = runner->transform().position().x;
        watchCoins(x);
        // Put back at a respawn point without a heart lost (immortal): a fall all the same.
        if (lastX_ && x < *lastX_ - kTeleport) return judge(Probe::End::Failed);
        lastX_ = x;
        // Slow creeping still adds up: from a best of 10, x = 10.4 changes nothing but 10.6
        // restarts the count. With the default 90, a best set at frame 100 fails at frame 191.
        if (x > bestX_ + kProgress) {
            bestX_ = x;
            bestXAt_ = frame_;
        } else if (frame_ - bestXAt_ > stuckFrames) {
            return judge(Probe::End::Failed);
        }
    } else {
        bestXAt_ = frame_;  // no runner yet: the level is being built
    }
    if (frame_ >= horizon) return judge(Probe::End::Horizon);
    ++frame_;
}

ENGINE_REGISTER_COMPONENT(RunProbe, engine::Component);

}  // namespace trackfinder
