#include "skills/MagneticSkill.h"

#include "platform/assets/Fields.h"
#include "platform/core/Scene.h"

ENGINE_REGISTER_COMPONENT(MagneticSkill, SkillBase);

void MagneticSkill::describe(engine::ClassBuilder<MagneticSkill>& c) {
    c.field("distanceMagnetic", &MagneticSkill::distanceMagnetic).field("speedFly", &MagneticSkill::speedFly);
}

void MagneticSkill::Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) {
    SkillBase::Setup(std::move(skillInfo));
}

void MagneticSkill::Active() { SkillBase::Active(); }

void MagneticSkill::Deactive() { SkillBase::Deactive(); }

engine::Routine MagneticSkill::CorouTiming() { return SkillBase::CorouTiming(); }

void MagneticSkill::onFrame() {
    if (!isActive) return;
    gartherItems.clear();
    for (engine::GameObject* coin : scene().findAllWithTag(STR_GARTHER_ITEM)) gartherItems.emplace_back(coin);

    const engine::Vec2 target = transform().position();
    // By the frame's game time: frozen at pause, the same pull at any frame rate.
    const float step = speedFly * scene().time().deltaTime();
    for (const auto& handle : gartherItems) {
        engine::GameObject* coin = handle.get();
        if (!coin || !coin->activeSelf()) continue;
        engine::Transform& t = coin->transform();
        const engine::Vec2 toTarget = target - t.position();
        const float distance = toTarget.length();
        if (!(distance < distanceMagnetic) || distance <= 0.0f) continue;
        // In world space, so a turned or scaled coin still heads for the
        // character; clamped so a long frame cannot fling it past.
        const float move = step < distance ? step : distance;
        t.translate(toTarget * (move / distance));
    }
}
