/*
 * Carries one stage from choice to end: the chosen indices pick a stage in the catalogue, its
 * template becomes the level, and a character is spawned under that level. CreateNewMap resets the
 * run and starts the delay routine, which builds the level first and spawns the character after a
 * short wait; a level that cannot be built ends in abandonRun. Continute keeps the level and goes
 * through the same spawn step, but carries the play time on. The map and currPlayer handles link
 * these steps, and isPlaying gates the timer.
 */
#include "level/GameController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/AlertMessages.h"
#include "data/Catalogue.h"
#include "data/PrefsKey.h"
#include "level/CharacterController.h"
#include "level/LevelLinks.h"
#include "level/ScreenSlots.h"
#include "level/TiledLevel.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/SpriteRenderer.h"
#include "skills/SkillManager.h"

namespace Vestro::Game::Controller {

using engine::GameObject;
using engine::Handle;
using engine::Log;

engine::Handle<GameController> GameController::instance;

namespace {

// The wait between building a level and placing the character: the old
// level is removed at the end of the frame, so the new "PointStart" is the
// only one found by then.
constexpr float kPlaceCharacterDelay = 0.01f;

// Where the camera waits while a level is built (its follower glides to the runner from here).
constexpr engine::Vec2 kCameraStart{0.0f, 0.0f};

}  // namespace

void GameController::describe(engine::ClassBuilder<GameController>& c) {
    c.field("skillManager", &GameController::skillManager)
        .field("characterController", &GameController::characterController)
        .field("transformBg1", &GameController::transformBg1)
        .field("offsetTranformBg1", &GameController::offsetTranformBg1)
        .field("transformBg2", &GameController::transformBg2)
        .field("offsetTranformBg2", &GameController::offsetTranformBg2)
        .field("transformBg3", &GameController::transformBg3)
        .field("offsetTranformBg3", &GameController::offsetTranformBg3)
        .field("transformBg4", &GameController::transformBg4)
        .field("offsetTranformBg4", &GameController::offsetTranformBg4);
    c.method("CreateNewMap", &GameController::CreateNewMap)
        .method("DestroyOldMap", &GameController::DestroyOldMap)
        .method("Continute", &GameController::Continute)
        .method("NextLevel", &GameController::NextLevel)
        .method("GetDamage", &GameController::GetDamage)
        .method("RestoreHp", &GameController::RestoreHp)
        .method("AddMoreHp", &GameController::AddMoreHp)
        .method("EndGame", &GameController::EndGame);
}

// A catalogue that is already set is kept; only an empty one is filled from the scene.
void GameController::onCreated() {
    instance = this;
    Main::CharacterRunLink::install(*this, *this);
    if (!WoldData) WoldData = Data::Catalogue::of(scene());
}

// Worked out afresh from the clock rather than summed frame by frame, so rounding does not pile
// up. Once isPlaying is false the last value stays put, and Continute reads it from there.
void GameController::onFrame() {
    if (isPlaying) currentTimePlay = static_cast<float>(scene().time().time()) - olderTime + continuteTime;
}

CharacterController* GameController::characters() const {
    if (characterController) return characterController.get();
    return CharacterController::instance.get();
}

// Writes the mended indices back, so NextLevel later counts from the stage really played. The
// result points into the catalogue's own list.
const Data::StageInfo* GameController::chosenStage() {
    // Play before any stage was chosen (the world map's character button)
    // plays the first stage of the first world.
    if (currWorldIndex == -1) currWorldIndex = 0;
    // Each index is mended by itself: world 2 with stage -1 gives the first stage of world 2.
    if (currMapIndex == -1) currMapIndex = 0;
    if (!WoldData) {
        Log::error("GameController: no catalogue is installed");
        return nullptr;
    }
    const auto& worlds = WoldData->worldsInfo;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Only -1 is mended above; -2 ends here.
    if (currWorldIndex < 0 || static_cast<std::size_t>(currWorldIndex) >= worlds.size()) {
        Log::error("GameController: world ", currWorldIndex, " does not exist (the catalogue has ", worlds.size(), ")");
        return nullptr;
    }
    const auto& stages = worlds[static_cast<std::size_t>(currWorldIndex)].listStage;
    if (currMapIndex < 0 || static_cast<std::size_t>(currMapIndex) >= stages.size()) {
        Log::error("GameController: world ", currWorldIndex, " has no stage ", currMapIndex, " (it has ", stages.size(),
                   ")");
        return nullptr;
    }
    return &stages[static_cast<std::size_t>(currMapIndex)];
}

void GameController::CreateNewMap() {
    isPlaying = true;
    olderTime = static_cast<float>(scene().time().time());
    continuteTime = 0.0f;
    currentTimePlay = 0.0f;
    currTotalStar = 0;
    // A new run starts before every checkpoint; only a continue keeps the number.
    currentPointNextStart = 0;
    runEnd = RunEnd::None;
    continuePoint_.reset();
    DestroyOldMap();
    // A second call within the wait would otherwise place two characters in the newer level.
    if (delayRoutine_) stopRoutine(delayRoutine_);
    delayRoutine_ = startRoutine(delay());
}

// Leaves the map handle as it is. A delay routine still waiting sees the mark on the level and
// stops before it spawns a character.
void GameController::DestroyOldMap() {
    if (GameObject* old = map.get()) scene().destroy(*old);
}

// Undoes what CreateNewMap set in advance: the timer stops, and with map empty Continute refuses
// to revive a run that has no level.
void GameController::abandonRun(const std::string& problem) {
    Log::error("GameController: ", problem, "; back to the world map");
    isPlaying = false;
    map = nullptr;
    mapDetail = nullptr;
    LevelLinks::selectScreen(ScreenSlots::kWorldMap);
    LevelLinks::showAlert(AlertMessages::StageNotLoaded(problem));
}

// Everything up to the co_await runs in one go. Other code may act during the wait, so the second
// half works from the map handle, checked anew, and no longer touches the stage pointer.
engine::Routine GameController::delay() {
    LevelLinks::placeCamera(kCameraStart);

    const Data::StageInfo* stage = chosenStage();
    if (!stage) {
        abandonRun("the chosen stage does not exist");
        co_return;
    }
    if (stage->prefabLevelMap.path.empty()) {
        abandonRun("stage " + std::to_string(currWorldIndex) + ":" + std::to_string(currMapIndex) +
                   " has no level template (prefabLevelMap)");
        co_return;
    }
    // Loaded at its first play; a broken one is told as a broken map is.
    if (!stage->prefabLevelMap) {
        const std::string& error = stage->prefabLevelMap.loadError();
        Log::error(error);
        // The log gets the whole error, the dialog only its first line. Without a newline find
        // gives npos, and substr then keeps the full text.
        abandonRun(error.substr(0, error.find('\n')));
        co_return;
    }
    GameObject* level = nullptr;
    // The level becomes a sibling of this controller's object when that has a parent; otherwise it
    // is built at the world origin.
    if (engine::Transform* parent = transform().parent())
        level = stage->prefabLevelMap->instantiateLocal(scene(), *parent);
    else
        level = stage->prefabLevelMap->instantiate(scene(), {0.0f, 0.0f});
    if (!level) {
        abandonRun("the level '" + stage->prefabLevelMap.path + "' could not be built");
        co_return;
    }
    if (auto* tiled = level->getComponent<TiledLevel>(); tiled && !tiled->mapError().empty()) {
        // Nothing of the level was built: a run there would fall through an empty world.
        const std::string& error = tiled->mapError();
        // Copied before the level is destroyed, so the message does not depend on the component
        // that reported it.
        std::string first = error.substr(0, error.find('\n'));
        scene().destroy(*level);
        abandonRun(first);
        co_return;
    }
    // chosenStage has already checked the catalogue and this index, so neither is tested again.
    dressBackgrounds(WoldData->worldsInfo[static_cast<std::size_t>(currWorldIndex)]);

    // A level without star bands is still played; the gap is only logged.
    mapDetail = level->getComponent<MapDetail>();
    if (!mapDetail) Log::error("level '", stage->prefabLevelMap.path, "': its root has no MapDetail (no star bands)");
    // Set only after the checks above, so a level that failed them is never taken for the current
    // one. From here on DestroyOldMap acts on the new level.
    map = level;
    // The run opens framed on its start, not swept in from the level's origin.
    if (GameObject* point = scene().findWithTag("PointStart")) LevelLinks::frameCameraOn(point->transform().position());

    co_await engine::WaitSeconds{kPlaceCharacterDelay};

    if (!map || map->markedForDestroy()) co_return;  // removed during the wait (back to the map)
    engine::Vec2 start = map->transform().position();
    if (GameObject* point = scene().findWithTag("PointStart"))
        start = point->transform().position();
    else
        Log::error("level '", map->name(), "' has no object tagged \"PointStart\"; the character starts at its origin");

    GameObject* character = spawnCharacter(start);
    if (!character) co_return;
    currPlayer = character;
    // Framed a second time because the lookup before the wait could still meet the old level's
    // start point; this is the position the character really gets.
    LevelLinks::frameCameraOn(start);
    LevelLinks::followPlayer(character, true);
    LevelLinks::makeNewMap(*character);
}

// Needs a live map: the character is made a child of the level, and so goes away with it. Both
// delay and Continute check map before they call this.
GameObject* GameController::spawnCharacter(engine::Vec2 position) {
    if (currPlayerIndex == -1) currPlayerIndex = 0;
    CharacterController* list = characters();
    const engine::Template* tpl = list ? list->characterAt(currPlayerIndex) : nullptr;
    if (!tpl) {
        Log::error("GameController: no character template at index ", currPlayerIndex,
                   list ? "" : " (no CharacterController)");
        return nullptr;
    }
    GameObject* character = tpl->instantiate(scene(), position, &map->transform());
    if (!character) return nullptr;
    LevelLinks::setupSkill(*character);
    // Set once more after the skill link, so the character ends at the requested position even if
    // an earlier step moved it.
    character->transform().setPosition(position);
    return character;
}

// The arrays run in parallel: index k stands for layer k + 1 in each of them, so a new layer needs
// an entry in all five and a higher loop bound.
void GameController::dressBackgrounds(const Data::WorldInfo& world) {
    const Handle<GameObject>* tiles[] = {&transformBg1, &transformBg2, &transformBg3, &transformBg4};
    const Handle<GameObject>* holders[] = {&offsetTranformBg1, &offsetTranformBg2, &offsetTranformBg3,
                                           &offsetTranformBg4};
    const engine::AssetPath* sprites[] = {&world.bg1, &world.bg2, &world.bg3, &world.bg4};
    const bool on[] = {world.isOnBg1, world.isOnBg2, world.isOnBg3, world.isOnBg4};
    const engine::Vec2 offsets[] = {world.offsetBg1, world.offsetBg2, world.offsetBg3, world.offsetBg4};

    for (int k = 0; k < 4; ++k)
        if (GameObject* holder = tiles[k]->get()) {
            engine::Transform& t = holder->transform();
            // Only direct children get the sprite, and a child without a SpriteRenderer is passed
            // over.
            for (std::size_t i = 0; i < t.childCount(); ++i)
                if (auto* sprite = t.child(i).gameObject().getComponent<engine::SpriteRenderer>())
                    sprite->setSprite(*sprites[k]);
        }
    for (int k = 0; k < 4; ++k)
        if (GameObject* holder = holders[k]->get()) holder->setActive(on[k]);
    // The offset is assigned, not added, so dressing the same world again does not shift it.
    // Layers switched off get theirs too.
    for (int k = 0; k < 4; ++k)
        if (GameObject* holder = holders[k]->get()) holder->transform().setLocalPosition(offsets[k]);
}

void GameController::Continute() {
    GameObject* level = map.get();
    if (!level) {
        Log::error("GameController: Continute with no level (the run's level is gone)");
        return;
    }
    engine::Vec2 where = level->transform().position();
    if (continuePoint_)
        where = *continuePoint_;  // the dead runner lies in a pit
    else if (GameObject* old = currPlayer.get())
        where = old->transform().position();
    else if (GameObject* point = scene().findWithTag("PointStart"))
        where = point->transform().position();
    // Spawned before anything is changed: if this fails, the old runner, the timer and the
    // continue point are all as they were.
    GameObject* character = spawnCharacter(where);
    if (!character) return;
    if (GameObject* old = currPlayer.get()) scene().destroy(*old);

    isPlaying = true;
    // Banks the time reached and starts a new stretch, so the time spent dead is not counted. A
    // runner lost at 42 s and revived at game time 100 shows 100 - 100 + 42 = 42, and 47 five
    // seconds later.
    continuteTime = currentTimePlay;
    olderTime = static_cast<float>(scene().time().time());
    runEnd = RunEnd::None;
    continuePoint_.reset();
    currPlayer = character;
    LevelLinks::followPlayer(character, false);
    LevelLinks::makeNewMap(*character);
}

// With 5 stages and currMapIndex 4, next is 5, which is not below 5, so the world map opens and
// currMapIndex stays 4.
void GameController::NextLevel() {
    int next = currMapIndex + 1;
    bool exists = WoldData && currWorldIndex >= 0 &&
                  static_cast<std::size_t>(currWorldIndex) < WoldData->worldsInfo.size() &&
                  static_cast<std::size_t>(next) <
                      WoldData->worldsInfo[static_cast<std::size_t>(currWorldIndex)].listStage.size();
    if (!exists) {
        // The finish screen hides its button on the last stage; a caller that
        // asks anyway gets the world map rather than a run of nothing.
        Log::warning("GameController: world ", currWorldIndex, " has no stage after ", currMapIndex);
        LevelLinks::selectScreen(ScreenSlots::kWorldMap);
        return;
    }
    currMapIndex = next;
    CreateNewMap();
    LevelLinks::selectScreen(ScreenSlots::kHud);
}

// The run's total and the saved balance grow whatever isInGame says; the flag only decides whether
// listeners hear of it.
void GameController::AddMoreCoint(int totalCoint, GameObject* cointObj, bool isInGame) {
    currTotalStar += totalCoint;
    auto& prefs = engine::Services::of(scene()).prefs();
    std::string key(PrefsKey::Player_Coin);
    // Saturate: a corrupted or huge saved balance must not wrap to a negative one.
    long long balance = static_cast<long long>(prefs.getInt(key, 0)) + totalCoint;
    // The sum is made in long long, so it cannot overflow before the clamp: 2147483600 + 100 is
    // stored as 2147483647.
    balance = std::clamp<long long>(balance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    prefs.setInt(key, static_cast<int>(balance));
    if (isInGame) addCoint.invoke(totalCoint, cointObj);
}

void GameController::GetDamage(int heathLost) { LevelLinks::lostHeath(heathLost); }

void GameController::RestoreHp(int restoreHp) { LevelLinks::restoreHp(restoreHp); }

void GameController::AddMoreHp(int restoreHp) { LevelLinks::addMoreHp(restoreHp); }

// Stopping the run freezes currentTimePlay at the moment of death, the value a later Continute
// resumes from. The level and the character are left in place for it.
void GameController::EndGame(float timeDelay) {
    isPlaying = false;
    runEnd = RunEnd::Died;
    LevelLinks::endGame(timeDelay);
}

ENGINE_REGISTER_COMPONENT(GameController, engine::Component);

}  // namespace Vestro::Game::Controller
