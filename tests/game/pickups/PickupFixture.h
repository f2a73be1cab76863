#pragma once
// Pickups, traps and enemies against the real runner: the game's layers and
// which of them touch, the sound service from
// the scene's sound template, the skill manager, a GameController with a run
// in progress, a HUD coin panel ("CointsPnl") placed far from the course, a
// long strip of ground at y = 0 and Pip spawned on it, settled.
#include <ostream>
#include <string>

#include "character/VestroFirst.h"
#include "game/GameFixture.h"
#include "level/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace pickuptest {

using Action = engine::RecordingAudioPlayer::Action;
using Vestro::Game::Main::VestroFirst;

// What touches a pickup: the runner or a bare trigger box, tagged "Player" or not.
struct Toucher {
    const char* what;
    bool taggedPlayer;
    bool isCharacter;
};
inline void PrintTo(const Toucher& t, std::ostream* os) { *os << t.what; }

class PickupFixture : public gametest::GameFixture {
protected:
    static constexpr engine::Vec2 kPanelAt{100.0f, 50.0f};

    void SetUp() override;
    void TearDown() override;

    // An instance of a content template at `at`; fails the test when it cannot be built.
    engine::GameObject& place(const std::string& path, engine::Vec2 at);
    // Pip standing on the ground at x = 0, started and grounded.
    VestroFirst& spawnRunner();
    engine::Collider& runnerCollider() const { return *runner->gameObject().getComponent<engine::Collider>(); }
    std::size_t played(std::string_view clip) const { return audio.count(Action::PlayOnce, clip); }
    // Positions equal but for the rounding of a parent's transform.
    static void expectNear(engine::Vec2 got, engine::Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
    // The collider of `t`: Pip (spawned, its tag taken off when untagged) or a
    // trigger box away from the course.
    engine::Collider& toucher(const Toucher& t);
    // Children of the coin panel: the effects spawned so far and still alive.
    std::size_t effectsUnderPanel() const;

    Vestro::Game::Controller::GameController* game = nullptr;
    engine::GameObject* panel = nullptr;
    VestroFirst* runner = nullptr;
};

}  // namespace pickuptest
