#pragma once
// A game scene for the runner: the game's layers, the services the runner
// reports to (GameController with a run in progress, UIController with a
// HUD that records what reaches it, the sound service over the recording
// player, the skill manager from the scene's skills), ground built from
// static boxes, and the runner spawned from a real character template the
// way the level spawns it (instantiate, SetupSkill, first frame runs the
// set-up).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character/VestroFirst.h"
#include "game/GameFixture.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Body.h"
#include "platform/render/Animator.h"
#include "skills/SkillBase.h"
#include "ui/level/UICore.h"

namespace charactertest {

using Vestro::Game::Main::VestroFirst;
using Action = engine::RecordingAudioPlayer::Action;

// The in-level HUD as the run reaches it: every relayed call, as "Name:value".
class CharacterTestHud : public Vestro::Game::UI::UICore {
    ENGINE_COMPONENT(CharacterTestHud)
public:
    std::vector<std::string> calls;
    void CreateNewMap(int hearts) { calls.push_back("CreateNewMap:" + std::to_string(hearts)); }
    void LostHeathUI(int lost) { calls.push_back("LostHeathUI:" + std::to_string(lost)); }
    void RestoreHp(int hp) { calls.push_back("RestoreHp:" + std::to_string(hp)); }
    void AddMoreHp(int hp) { calls.push_back("AddMoreHp:" + std::to_string(hp)); }
    static void describe(engine::ClassBuilder<CharacterTestHud>& c);
};

class CharacterFixture : public gametest::GameFixture {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr const char* kPip = "characters/pip.json";    // free, Sky Glide (flight)
    static constexpr const char* kNova = "characters/nova.json";  // priced, Star Shield (immortality)

    void SetUp() override;
    void TearDown() override;

    // A static box on "Flatform" (or `layer`) tagged `tag`, its top edge at
    // `top` from x0 to x1 (before `rotation`, degrees about its centre).
    engine::GameObject& ground(float x0, float x1, float top = 0.0f, const std::string& tag = "Ground",
                               float rotation = 0.0f, const std::string& layer = "Flatform");
    // A trigger box tagged `tag` centred at `centre`.
    engine::GameObject& zone(const std::string& tag, engine::Vec2 centre, engine::Vec2 size = {1.0f, 2.0f});

    // The runner of `path` with its feet at `feet`; `tune` may change its
    // record before the set-up runs. Not yet started: call frame().
    VestroFirst& spawn(const char* path, engine::Vec2 feet, const std::function<void(VestroFirst&)>& tune = {});
    // Spawned standing on a long ground strip at y = 0 and settled (started, grounded).
    VestroFirst& spawnOnGround(const char* path = kPip, const std::function<void(VestroFirst&)>& tune = {});

    // A press of the primary pointer at the screen centre for the next frame (up the frame after).
    void tap();
    // Steps until `done` holds or `maxFrames` pass; true when it held.
    bool frameUntil(const std::function<bool()>& done, int maxFrames = 600);

    engine::Body& body() { return *runner->gameObject().getComponent<engine::Body>(); }
    engine::Animator& animator() { return *runner->animator(); }
    engine::Vec2 pos() const { return runner->transform().position(); }
    std::size_t played(std::string_view clip) const { return audio.count(Action::PlayOnce, clip); }
    // Log lines exactly equal to `text`.
    static int logLines(const std::string& text);

    Vestro::Game::Controller::GameController* game = nullptr;
    CharacterTestHud* hud = nullptr;
    VestroFirst* runner = nullptr;
};

}  // namespace charactertest
