/*
 * Links the app to the game through three hooks. startGame sets up layers, catalogue and scene in
 * that order, then hands a --play request to startPlay, which checks it and begins the run.
 * summarize reads the state of the run into JSON, and focusLost pauses a live run. They share no
 * state of their own: they reach the run through GameController::instance and the screens through
 * LevelLinks or UIController.
 */
#include "game/GameHooks.h"

#include <string>
#include <vector>

#include "data/Catalogue.h"
#include "data/CatalogueLoader.h"
#include "level/CharacterController.h"
#include "level/GameController.h"
#include "level/GameLayers.h"
#include "level/LevelLinks.h"
#include "level/QuitWhenRunEnds.h"
#include "level/ScreenSlots.h"
#include "platform/app/Services.h"
#include "platform/assets/Template.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "skills/SkillBase.h"
#include "ui/level/InGameUIPanel.h"
#include "ui/level/UIController.h"

namespace Vestro::Game {

using Controller::CharacterController;
using Controller::GameController;
using Controller::LevelLinks;
using engine::Log;

namespace {

// Logs a multi-line text as one error per line and skips blank lines: "a\n\nb" gives "a" and "b".
// The last line needs no newline, since a failed search takes the end of the text.
void logLines(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) Log::error(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string playText(const engine::PlayRequest& p) {
    return "--play " + std::to_string(p.world) + ":" + std::to_string(p.stage) + ":" + std::to_string(p.character);
}

// The checks run from world to stage to level to character, because each list is reached through
// the choice before it. The controller's indices are written after the last check, so a refused
// request leaves them as they were.
bool startPlay(engine::Scene& scene, const engine::PlayRequest& play, const engine::AppOptions& options) {
    GameController* gc = GameController::instance.get();
    if (!gc) {
        Log::error(playText(play), ": the scene has no GameController");
        return false;
    }
    // A lasting empty list lets `worlds` be a reference in both cases. Without a catalogue the
    // range check below then refuses the request, reporting 0 worlds.
    static const std::vector<Data::WorldInfo> kNoWorlds;
    const auto& worlds = gc->WoldData ? gc->WoldData->worldsInfo : kNoWorlds;
    // Indices count from 0: with 3 worlds, 0 to 2 pass and 3 is refused.
    if (play.world < 0 || static_cast<std::size_t>(play.world) >= worlds.size()) {
        Log::error(playText(play), ": world ", play.world, " does not exist (the catalogue has ", worlds.size(),
                   " world", worlds.size() == 1 ? "" : "s", ")");
        return false;
    }
    const auto& stages = worlds[static_cast<std::size_t>(play.world)].listStage;
    if (play.stage < 0 || static_cast<std::size_t>(play.stage) >= stages.size()) {
        Log::error(playText(play), ": world ", play.world, " has no stage ", play.stage, " (it has ", stages.size(),
                   ")");
        return false;
    }
    // Stages load when played; one named on the command line that cannot be is refused here, as a missing one is.
    if (const auto& level = stages[static_cast<std::size_t>(play.stage)].prefabLevelMap;
        !level.path.empty() && !level) {
        logLines(level.loadError());
        Log::error(playText(play), ": the stage's level '", level.path, "' has errors");
        return false;
    }
    // The controller's own link comes first; the global instance is the fallback when that link is
    // empty.
    CharacterController* characters =
        gc->characterController ? gc->characterController.get() : CharacterController::instance.get();
    if (!characters || !characters->characterAt(play.character)) {
        Log::error(playText(play), ": there is no character ", play.character, " (the scene lists ",
                   characters ? characters->listCurCharacter.size() : 0, ")");
        return false;
    }

    gc->currWorldIndex = play.world;
    gc->currMapIndex = play.stage;
    gc->currPlayerIndex = play.character;
    // As the character screen's Play does: the HUD, the run, time running.
    LevelLinks::selectScreen(ScreenSlots::kHud);
    gc->CreateNewMap();
    scene.time().setTimeScale(1.0f);

    // Giving a frame or second limit leaves this object out, so the end of the run does not cut
    // such a session short.
    if (options.headless && !options.frames && !options.seconds)
        scene.createObject("QuitWhenRunEnds").addComponent<Controller::QuitWhenRunEnds>();
    return true;
}

}  // namespace

bool startGame(engine::Scene& scene, const engine::AppOptions& options) {
    // A failure here is logged but does not stop the start, unlike a broken catalogue or scene
    // below.
    if (!GameLayers::define()) Log::error("the game's layers could not all be defined");
    if (auto* physics = engine::PhysicsWorld::of(scene)) GameLayers::applyContactRules(*physics);
    auto& templates = engine::Services::of(scene).templates();

    auto loaded = Data::CatalogueLoader(templates).load();
    if (!loaded.ok()) {
        for (const auto& e : loaded.errors) Log::error(e);
        Log::error("the catalogue '", Data::CatalogueLoader::kDefaultPath, "' has errors; the game cannot start");
        return false;
    }
    // Installed before the scene is built, so the catalogue is already in place when the scene's
    // components are created.
    Data::Catalogue::install(scene, loaded.catalogue);

    std::string error;
    if (!templates.instantiate(kSceneTemplate, scene, {0.0f, 0.0f}, error)) {
        // The template's error text may hold several lines; logLines gives each its own log entry.
        logLines(error);
        Log::error("the scene '", kSceneTemplate, "' has errors; the game cannot start");
        return false;
    }

    if (options.play) return startPlay(scene, *options.play, options);
    return true;
}

void summarize(engine::Scene&, nlohmann::json& out) {
    // With no current screen, `out` keeps whatever it held under "screen".
    if (auto slot = LevelLinks::currentScreen()) out["screen"] = *slot;
    GameController* gc = GameController::instance.get();
    if (!gc) {
        out["run"] = nullptr;
        return;
    }
    nlohmann::json run;
    run["world"] = gc->currWorldIndex;
    run["stage"] = gc->currMapIndex;
    run["character"] = gc->currPlayerIndex;
    run["playing"] = gc->isPlaying;
    // Both flags are false while the run has not ended; they compare one runEnd value, so they
    // cannot both be true.
    run["finished"] = gc->runEnd == GameController::RunEnd::Finished;
    run["died"] = gc->runEnd == GameController::RunEnd::Died;
    run["coins"] = gc->currTotalStar;
    run["playTime"] = gc->currentTimePlay;
    // Null is written first so these three keys exist even without a runner. The block below
    // replaces those it has a value for.
    run["health"] = nullptr;
    run["skill"] = nullptr;
    run["position"] = nullptr;
    if (engine::GameObject* player = gc->currPlayer.get()) {
        const engine::Vec2 at = player->transform().position();
        run["position"] = {{"x", at.x}, {"y", at.y}};
        if (auto health = LevelLinks::currentHealth(*player)) run["health"] = *health;
        if (auto* skill = player->getComponent<SkillBase>(); skill && skill->info)
            run["skill"] = {
                {"name", skill->info->name}, {"active", skill->isSkillActive()}, {"activations", skill->activations()}};
    }
    out["run"] = run;
}

void focusLost(engine::Scene&) {
    GameController* gc = GameController::instance.get();
    // isPlaying alone is not enough: a run that has finished or died must not get a pause screen
    // on top of its end screen.
    if (!gc || !gc->isPlaying || gc->runEnd != GameController::RunEnd::None) return;
    UI::UIController* ui = UI::UIController::instance.get();
    if (!ui || ui->currentSlot() != ScreenSlots::kHud) return;
    // Through the HUD's own pause, so a pause from the window is the same as a tap on the button.
    if (auto* hud = dynamic_cast<UI::InGameUIPanel*>(ui->currentUI())) hud->PausePanel();
}

engine::GameHooks gameHooks() {
    engine::GameHooks hooks;
    // The lambdas capture nothing, so the returned hooks depend on no local of this function.
    hooks.start = [](engine::Scene& scene, const engine::AppOptions& options) { return startGame(scene, options); };
    hooks.summary = [](engine::Scene& scene, nlohmann::json& out) { summarize(scene, out); };
    hooks.focusLost = [](engine::Scene& scene) { focusLost(scene); };
    return hooks;
}

}  // namespace Vestro::Game
