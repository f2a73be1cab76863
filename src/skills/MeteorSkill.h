#pragma once
// The meteor rain: while the skill is active, a volley of 1 to 3 meteors
// every timeRound seconds of game time, each from a random one of numHoles
// spawn points to its end point (the same path may come twice in a volley),
// at a random speed of 15 to 30 units a second.
//
// The points are built once, when the skill starts: empty markers, children
// of the character so they travel with it, spawn point i heightHoles above
// the character and distanceHole × i to the right (even i) or left (odd i),
// its end point heightHoles further right and 2 × heightHoles down. Meteors
// are built at the scene's top level from prefabBullet (a Bullet). `target`
// is carried, not consulted: what a meteor destroys is the Bullet's rule.
#include <vector>

#include "platform/assets/AssetRefs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "skills/SkillBase.h"
#include "skills/Target.h"

class MeteorSkill : public SkillBase {
    ENGINE_COMPONENT(MeteorSkill)
public:
    static void describe(engine::ClassBuilder<MeteorSkill>& c);

    std::size_t spawnPoints() const { return holes.size(); }
    engine::GameObject* spawnPoint(std::size_t i) const { return holes[i].get(); }
    engine::GameObject* endPoint(std::size_t i) const { return holesEnd[i].get(); }

protected:
    void onStarted() override;
    void onFrame() override;

private:
    engine::TemplateRef prefabBullet;
    Target target = Target::Trap;
    std::vector<engine::Handle<engine::GameObject>> holes;
    std::vector<engine::Handle<engine::GameObject>> holesEnd;
    int numHoles = 16;
    float distanceHole = 0.5f;  // world units
    float heightHoles = 8.0f;   // world units
    float timeRound = 0.1f;     // seconds of game time between volleys
    double timeNextRound = 0.0;
    bool warned_ = false;
};
