#include "skills/EffectSkill.h"

#include <climits>
#include <cmath>

#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

ENGINE_REGISTER_COMPONENT(EffectSkill, engine::Component);

void EffectSkill::describe(engine::ClassBuilder<EffectSkill>& c) { c.method("Setup", &EffectSkill::Setup); }

void EffectSkill::Setup(float timeLife) {
    // Hidden already: it would never count down, and hidden effects go.
    if (!gameObject().activeInHierarchy()) {
        scene().destroy(gameObject());
        return;
    }
    startRoutine(CorouTimeLife(timeLife));
}

void EffectSkill::onHidden() { scene().destroy(gameObject()); }

engine::Routine EffectSkill::CorouTimeLife(float timeLife) {
    // Whole seconds only; a NaN or a huge value must not reach the int cast.
    int seconds = 0;
    if (timeLife >= 1.0f) seconds = timeLife >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(timeLife);
    for (int counted = 0; counted < seconds; ++counted) co_await engine::WaitSeconds{1.0f};
    scene().destroy(gameObject());
}
