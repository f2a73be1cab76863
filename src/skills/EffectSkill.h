#pragma once
// A visual effect that lives for a whole number of seconds of game time and
// then destroys its own object: the skill effect and the immortality effect
// that the character parents to itself. It also destroys itself as soon as it
// is hidden for any reason (its object or the character switched off or
// removed), so no effect outlives what it decorates.
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

class EffectSkill : public engine::Component {
    ENGINE_COMPONENT(EffectSkill)
public:
    // Starts the countdown: the effect lives timeLife truncated to whole
    // seconds (2.9 gives 2); below 1 (or not a number) it goes at the end of
    // this frame. Call once, right after creating the effect.
    void Setup(float timeLife);

    static void describe(engine::ClassBuilder<EffectSkill>& c);
    void onHidden() override;

private:
    engine::Routine CorouTimeLife(float timeLife);
};
