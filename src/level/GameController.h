#pragma once
// The run of one stage: which world, stage and character were chosen, the
// level built from the stage's template, the character placed at its start
// point, the run's timer and coins, and the relay through which the
// character's health changes and death reach the screens.
//
// A service: the last GameController created is `instance` (it reads none
// once that object is gone). Menus write currWorldIndex, currMapIndex and
// currPlayerIndex, then call CreateNewMap; result screens call NextLevel,
// Continute, CreateNewMap or DestroyOldMap; pickups report coins; the
// character reports damage and healing through Main::CharacterRunLink, which
// the last GameController created fills in. Main thread only.
//
// Times are game time in seconds (they stand still at time scale 0).
// Screens, the camera follower and the character's skill link are reached
// through their own services (see LevelLinks.h); a run works without them.
#include <memory>
#include <optional>

#include "character/CharacterRunLink.h"
#include "data/CreateWoldData.h"
#include "data/MapDetail.h"
#include "level/AddCointEvent.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class SkillManager;

namespace Vestro::Game::Controller {

class CharacterController;

class GameController : public engine::Component, public Main::CharacterRunLink::Run {
    ENGINE_COMPONENT(GameController)
public:
    // How the latest run ended; not part of the run's rules, read by the
    // headless summary and tools.
    enum class RunEnd { None, Finished, Died };

    static engine::Handle<GameController> instance;

    AddCointEvent addCoint;                                   // the HUD listens while it is shown
    engine::Handle<SkillManager> skillManager;                // carried; the skill manager has its own instance
    engine::Handle<CharacterController> characterController;  // none: CharacterController::instance
    std::shared_ptr<CreateWoldData> WoldData;                 // the scene's catalogue, taken when created
    engine::Handle<MapDetail> mapDetail;                      // star bands of the level being played
    int currMapIndex = -1;                                    // stage within the world; -1 nothing chosen
    int currWorldIndex = -1;                                  // world; -1 nothing chosen
    int currTotalStar = 0;                                    // coins collected in this run
    engine::Handle<engine::GameObject> currPlayer;            // the character of this run
    int currPlayerIndex = -1;                                 // character; -1 nothing chosen
    float olderTime = 0.0f;                                   // game time the current stretch of play began
    float continuteTime = 0.0f;                               // play time before that stretch (after a continue)
    float currentTimePlay = 0.0f;                             // the run's play time
    bool isPlaying = false;                                   // the run is live
    int currentPointNextStart = 0;                            // respawn point number the next fall uses
    // Background layers 1..4: the holder whose direct children are the tiles,
    // and the holder switched on/off and offset per world. Set in the scene
    // (see BackgroundLinks); none skips that layer.
    engine::Handle<engine::GameObject> transformBg1, offsetTranformBg1;
    engine::Handle<engine::GameObject> transformBg2, offsetTranformBg2;
    engine::Handle<engine::GameObject> transformBg3, offsetTranformBg3;
    engine::Handle<engine::GameObject> transformBg4, offsetTranformBg4;
    RunEnd runEnd = RunEnd::None;

    // A fresh run of the chosen stage: resets the timer, the coins and the
    // checkpoint number, removes the old level (at the end of this frame) and
    // starts `delay`. With no stage chosen (-1) it plays world 0, stage 0.
    void CreateNewMap();
    // Destroys the current level (and the character in it) at the end of the frame.
    void DestroyOldMap();
    // Builds the level at once; 0.01 s of game time later places the
    // character at the level's "PointStart" and hands it to the camera and HUD.
    engine::Routine delay();
    // Revives a lost run: a fresh character where the old one was (or, after
    // a fatal fall, at the respawn point the fall zone named); the coins, the
    // checkpoint and the time reached are kept.
    void Continute();
    // The next stage of the world, then the HUD. Past the last stage: the world map.
    void NextLevel();
    // Adds to the run's coins and to the saved balance (no flush); raises
    // addCoint when isInGame. `cointObj` may be nullptr.
    void AddMoreCoint(int totalCoint, engine::GameObject* cointObj = nullptr, bool isInGame = true);
    // Health relays to the HUD.
    void GetDamage(int heathLost) override;
    void RestoreHp(int restoreHp) override;
    void AddMoreHp(int restoreHp) override;
    // The character died: the run stops; the lost screen follows after timeDelay seconds.
    void EndGame(float timeDelay) override;
    // The character's question: is the run live (isPlaying)?
    bool runIsPlaying() const override { return isPlaying; }

    // The level instance being played, or nullptr.
    engine::GameObject* currentMap() const { return map.get(); }
    // The goal calls this as it ends the run (sets runEnd).
    void markFinished() { runEnd = RunEnd::Finished; }
    // A fall zone took the runner's last health: a continue starts there, not
    // in the pit. Cleared by CreateNewMap and Continute.
    void setContinuePoint(engine::Vec2 p) { continuePoint_ = p; }
    std::optional<engine::Vec2> continuePoint() const { return continuePoint_; }

    static void describe(engine::ClassBuilder<GameController>& c);

    void onCreated() override;
    void onFrame() override;

private:
    std::optional<engine::Vec2> continuePoint_;
    // The chosen stage, after mending unchosen indices; nullptr (logged) when it does not exist.
    const Data::StageInfo* chosenStage();
    // The character template list in use.
    CharacterController* characters() const;
    // A fresh character of the chosen index under the level at `position`; nullptr (logged) when none.
    engine::GameObject* spawnCharacter(engine::Vec2 position);
    void dressBackgrounds(const Data::WorldInfo& world);
    // Back to the world map, with `problem` in the log and in the alert dialog.
    void abandonRun(const std::string& problem);

    engine::Handle<engine::GameObject> map;
    engine::RoutineId delayRoutine_ = 0;
};

}  // namespace Vestro::Game::Controller
