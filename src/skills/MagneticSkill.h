#pragma once
// The coin magnet: while active, each frame every active object tagged
// "Coint" closer than distanceMagnetic (strictly) to the character moves
// toward it by speedFly world units per second of the frame's game time
// (so the pull stands still while the game is paused, and does not depend on
// the frame rate), never past the character. The coin's own contact handling
// collects it there.
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "skills/SkillBase.h"

class MagneticSkill : public SkillBase {
    ENGINE_COMPONENT(MagneticSkill)
public:
    void Setup(std::shared_ptr<Vestro::Game::Data::SkillInfo> skillInfo) override;
    void Active() override;

    static void describe(engine::ClassBuilder<MagneticSkill>& c);
    void onFrame() override;

protected:
    void Deactive() override;
    engine::Routine CorouTiming() override;

private:
    float distanceMagnetic = 8.0f;  // pull radius, world units from the character's position
    float speedFly = 15.0f;         // pull speed, world units per second of game time
    std::vector<engine::Handle<engine::GameObject>> gartherItems;  // the coins found this frame
    static constexpr std::string_view STR_GARTHER_ITEM = "Coint";
};
