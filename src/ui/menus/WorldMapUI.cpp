/*
 * Pages through the worlds of the scene's catalogue and assigns their save keys. Creation binds
 * the buttons and writes a key into every world, bonus and stage record, and later steps depend on
 * those keys: the first-play set-up writes through them, and the panels read progress through
 * them. Each showing runs the set-up if it is armed, then loads the first world. The arrows move
 * currIndex through LoadWorld, which fills the panel and hides the arrow that has nowhere to go.
 */
#include "ui/menus/WorldMapUI.h"

#include "data/AlertMessages.h"
#include "data/Catalogue.h"
#include "data/PrefsKey.h"
#include "data/ProgressKeys.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "sound/SoundManager.h"
#include "sound/SoundName.h"
#include "ui/level/AlertUIPanel.h"
#include "ui/menus/ClickBinding.h"
#include "ui/menus/WorldUI.h"

using engine::Log;
using Vestro::Game::Data::ProgressKeys;

ENGINE_REGISTER_COMPONENT(WorldMapUI, Vestro::Game::UI::UICore);

// Breaks the build if the key prefixes declared in this class drift from those of ProgressKeys,
// whose functions name the saved entries in onCreated.
static_assert(WorldMapUI::WorldKey == ProgressKeys::WorldKey && WorldMapUI::BonusKey == ProgressKeys::BonusKey &&
              WorldMapUI::StageKeyUnlock == ProgressKeys::StageKeyUnlock &&
              WorldMapUI::StageKeyStar == ProgressKeys::StageKeyStar);

void WorldMapUI::describe(engine::ClassBuilder<WorldMapUI>& c) {
    c.field("WorldUI", &WorldMapUI::WorldUI)
        .field("btnL", &WorldMapUI::btnL)
        .field("btnR", &WorldMapUI::btnR)
        .field("btnReset", &WorldMapUI::btnReset)
        .method("OnNextWorld", &WorldMapUI::OnNextWorld)
        .method("OnPreviousWorld", &WorldMapUI::OnPreviousWorld)
        .method("TestResetWorld", &WorldMapUI::TestResetWorld);
}

int WorldMapUI::worldCount() const { return World ? static_cast<int>(World->worldsInfo.size()) : 0; }

void WorldMapUI::onCreated() {
    using Vestro::Game::UI::bindClick;
    bindClick(*this, btnL, "btnL", &WorldMapUI::OnPreviousWorld);
    bindClick(*this, btnR, "btnR", &WorldMapUI::OnNextWorld);
    bindClick(*this, btnReset, "btnReset", &WorldMapUI::TestResetWorld, true);
    if (!WorldUI) Log::error("WorldMapUI '", gameObject().name(), "': field 'WorldUI' is not set");

    World = Vestro::Game::Data::Catalogue::of(scene());
    if (!World) return;
    for (int w = 0; w < worldCount(); ++w) {
        auto& world = World->worldsInfo[static_cast<std::size_t>(w)];
        world.nameKey = ProgressKeys::worldKey(w);
        world.bonus.nameKey = ProgressKeys::bonusKey(w);
        for (std::size_t s = 0; s < world.listStage.size(); ++s) {
            world.listStage[s].nameKeyUnlock = ProgressKeys::stageUnlockKey(w, static_cast<int>(s));
            world.listStage[s].nameKeyStar = ProgressKeys::stageStarKey(w, static_cast<int>(s));
        }
    }
    engine::Services::of(scene()).prefs().flush();
}

void WorldMapUI::onShown() {
    // Must precede LoadWorld, as the stage buttons read the flags this writes.
    if (CheckFirstPlay()) FirstPlaySetup();
    if (auto* sound = Vestro::Game::Manager::SoundManager::instance.get())
        sound->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    if (worldCount() == 0) {
        Log::error("WorldMapUI: the catalogue has no world to show");
        if (auto* b = btnL.get()) b->gameObject().setActive(false);
        if (auto* b = btnR.get()) b->gameObject().setActive(false);
        return;
    }
    LoadWorld(0, true);
}

void WorldMapUI::LoadWorld(int id, bool isR) {
    // Also covers an empty catalogue: with no worlds, currIndex stays 0 and id 0 is already out of
    // range, so an arrow tap logs and stops.
    if (id < 0 || id >= worldCount()) {
        Log::error("WorldMapUI: there is no world ", id, " (the catalogue has ", worldCount(), ")");
        return;
    }
    PlaySoundClick();
    currIndex = id;
    if (auto* panel = WorldUI.get()) panel->Setup(World->worldsInfo[static_cast<std::size_t>(id)], currIndex, isR);
    if (auto* b = btnL.get()) b->gameObject().setActive(id > 0);
    // With three worlds, id 0 shows only the right arrow, id 1 both and id 2 only the left; a
    // single world shows neither.
    if (auto* b = btnR.get()) b->gameObject().setActive(id < worldCount() - 1);
}

void WorldMapUI::OnNextWorld() { LoadWorld(currIndex < worldCount() - 1 ? currIndex + 1 : currIndex, true); }

void WorldMapUI::OnPreviousWorld() { LoadWorld(currIndex > 0 ? currIndex - 1 : currIndex, false); }

bool WorldMapUI::CheckFirstPlay() {
    auto& prefs = engine::Services::of(scene()).prefs();
    // The flag is used up here, before FirstPlaySetup runs, so a true answer has to be followed by
    // the set-up or it is lost until armed again.
    if (prefs.getInt(PrefsKey::First_Play_Map, 1) != 1) return false;
    prefs.setInt(PrefsKey::First_Play_Map, 0);
    prefs.flush();
    return true;
}

void WorldMapUI::FirstPlaySetup() {
    if (!World) return;
    auto& prefs = engine::Services::of(scene()).prefs();
    for (auto& world : World->worldsInfo) {
        for (auto& stage : world.listStage) {
            prefs.setInt(stage.nameKeyUnlock, 0);
            prefs.setInt(stage.nameKeyStar, 0);
            prefs.flush();
        }
        if (world.listStage.empty()) continue;
        // Runs after the loop that locks the stages, which would otherwise overwrite it; a world
        // with no stages is skipped because front() needs an element.
        prefs.setInt(world.listStage.front().nameKeyUnlock, 1);
        prefs.flush();
    }
}

void WorldMapUI::TestResetWorld() {
    PlaySoundClick();
    auto& prefs = engine::Services::of(scene()).prefs();
    // Saved progress stays as it is until the next showing, when CheckFirstPlay finds the 1.
    prefs.setInt(PrefsKey::First_Play_Map, 1);
    prefs.flush();
    if (auto* alert = AlertUIPanel::GetInstance())
        alert->ShowText(AlertMessages::kPleaseResetGame, nullptr, false);
    else
        Log::warning("WorldMapUI: no alert dialog to say the reset is armed");
}
