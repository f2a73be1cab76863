#pragma once
// A fall zone (a pit's floor, the bottom of a level): a trigger collider on
// the same object. The runner (tag "Player") entering it loses one health
// (through CoreCharacter::TakeDame) and, still alive, is put back at the
// respawn point numbered GameController::currentPointNextStart (see
// PointStartNext). With no such point it goes to the level's start point
// ("PointStart"); with neither, to the last place this zone found.
// The runner's body stops there, so it does not carry its fall speed along.
// A fall that takes the last health leaves the runner where it fell and
// tells GameController where a continue should start instead.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/Math.h"

class TrapDieAll : public engine::Component {
    ENGINE_COMPONENT(TrapDieAll)
public:
    static void describe(engine::ClassBuilder<TrapDieAll>& c);
    void onTriggerBegin(engine::Collider& other) override;

    // The last respawn position found (world units).
    engine::Vec2 respawnPosition() const { return dir; }

private:
    // The respawn point numbered `wanted`, else the level's start, else the last one found.
    engine::Vec2 respawnPoint(int wanted);
    engine::Vec2 dir;
};
