#pragma once
// A chaser: a ground enemy that slides after the runner while it is in its
// catch sensor (a box of catchSizeX × catchSizeY). Its own start step listens
// to the sensor, sizes its box, sets gravity scale 4 and freezes rotation; it
// needs rigibody2D authored.
// Each frame it acts with the runner caught (logging "CATCHED " as a debug
// line): the first time, it waits timeDelay seconds of game time (once per
// life: a chaser caught again chases at once); then `coreTransform` faces
// the runner (local scale x positive when the runner is to its left) and
// closes runFollowSpeed × the frame's game time (at most all) of the
// horizontal gap to the runner (GameController's current player), keeping
// its height; the animator bool "Run" is set, and cleared on a release.
// Meets the runner by a solid collision (the base's touch).
#include "enemies/Enemy.h"
#include "platform/core/Handle.h"

namespace Vestro::Game::Enemy {

class WifiCatchPlayer;

class EnemyRunFollowPlayer : public Enemy {
    ENGINE_COMPONENT(EnemyRunFollowPlayer)
public:
    float runFollowSpeed = 0.0f;  // share of the gap closed per second
    float timeDelay = 0.5f;       // seconds before the first chase
    float catchSizeX = 20.0f;     // sensor box, world units
    float catchSizeY = 1.0f;
    engine::Handle<WifiCatchPlayer> catchPlayer;
    engine::Handle<engine::GameObject> coreTransform;  // what is moved and mirrored

    static void describe(engine::ClassBuilder<EnemyRunFollowPlayer>& c);
    void checkAuthored(Problems& problems) const override;
    void DoAction() override;
    void CatchPlayer(bool catched) override;
    // Ends the first delay; called by name.
    void delayRun() { isDelay = true; }

    bool delayServed() const { return isDelay; }

protected:
    void onStarted() override;
    const char* missingForAction() const override { return coreTransform ? nullptr : "coreTransform"; }
    bool ownStartStep() const override { return true; }

private:
    void chaseStep();
    bool isDelay = false;
};

}  // namespace Vestro::Game::Enemy
