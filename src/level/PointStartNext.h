#pragma once
// A checkpoint, a respawn point, or both.
//  - Checkpoint: with a trigger collider on the same object. When the runner
//    (tag "Player") enters it, falls lead to respawn point numberPoint + 1
//    from then on (also when that is lower than before).
//  - Respawn point: an object tagged "PointStartNext" carrying this
//    component; a fall zone puts the runner at the one whose numberPoint is
//    GameController::currentPointNextStart (0 before any checkpoint).
// So checkpoint n pairs with respawn point n + 1.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class PointStartNext : public engine::Component {
    ENGINE_COMPONENT(PointStartNext)
public:
    int numberPoint = 0;

    static void describe(engine::ClassBuilder<PointStartNext>& c);
    void onTriggerBegin(engine::Collider& other) override;
};
