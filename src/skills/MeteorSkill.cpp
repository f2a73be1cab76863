/*
 * Builds paired start and end markers once, then fires meteors between them on a game-time
 * schedule while the skill is active. onStarted fills holes and holesEnd in step, so one index
 * names both ends of a path, and onFrame relies on that when it draws an index. Once launched, a
 * meteor is left to its own component.
 */
#include "skills/MeteorSkill.h"

#include <string>

#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "skills/Bullet.h"

ENGINE_REGISTER_COMPONENT(MeteorSkill, SkillBase);

void MeteorSkill::describe(engine::ClassBuilder<MeteorSkill>& c) {
    c.field("prefabBullet", &MeteorSkill::prefabBullet)
        .field("target", &MeteorSkill::target)
        .field("numHoles", &MeteorSkill::numHoles)
        .field("distanceHole", &MeteorSkill::distanceHole)
        .field("heightHoles", &MeteorSkill::heightHoles)
        .field("timeRound", &MeteorSkill::timeRound);
}

void MeteorSkill::onStarted() {
    const engine::Vec2 p = transform().position();
    for (int i = 0; i < numHoles; ++i) {
        // The points spread to both sides in turn: with distanceHole 0.5, i = 0, 1, 2, 3 gives
        // offsets 0, -0.5, 1, -1.5.
        const float offset = distanceHole * static_cast<float>(i) * (i % 2 == 0 ? 1.0f : -1.0f);
        const engine::Vec2 from = p + engine::Vec2{offset, heightHoles};
        const engine::Vec2 to = from + engine::Vec2{heightHoles, -2.0f * heightHoles};
        for (auto [at, list, name] : {std::tuple{from, &holes, "MeteorHole"}, std::tuple{to, &holesEnd, "MeteorEnd"}}) {
            engine::GameObject& marker = scene().createObject(name + std::to_string(i), &transform());
            marker.transform().setPosition(at);
            marker.transform().setRotation(0.0f);
            list->emplace_back(&marker);
        }
    }
}

void MeteorSkill::onFrame() {
    if (!isActive) return;
    const double now = scene().time().time();
    if (timeNextRound >= now) return;
    // Counted from this frame, not from the previous deadline, so a long frame yields one volley
    // and no backlog: with timeRound 0.1, firing at 5.12 sets about 5.22.
    timeNextRound = now + timeRound;
    if (holes.empty() || !prefabBullet) {
        if (!warned_)
            engine::Log::warning("MeteorSkill on '", gameObject().name(), "': ",
                                 holes.empty() ? "numHoles gives no spawn point" : "prefabBullet names no meteor",
                                 "; no meteor falls");
        warned_ = true;
        return;
    }
    engine::Random& random = scene().random();
    // The upper bound is excluded: n is 1 to 3, and the index drawn below stays inside holes.
    const int n = random.range(1, 4);
    for (int k = 0; k < n; ++k) {
        const auto i = static_cast<std::size_t>(random.range(0, static_cast<int>(holes.size())));
        engine::GameObject* from = holes[i].get();
        engine::GameObject* to = holesEnd[i].get();
        // A lost marker costs only this meteor; the rest of the volley goes on.
        if (!from || !to) continue;
        engine::GameObject* meteor = prefabBullet->instantiate(scene(), from->transform().position());
        if (!meteor) continue;
        meteor->transform().setRotation(0.0f);
        if (auto* b = meteor->getComponent<BulletCore>())
            b->Shoot(to->transform().position(), random.range(15.0f, 30.0f));
    }
}
