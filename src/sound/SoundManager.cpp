#include "sound/SoundManager.h"

#include <optional>

#include "data/PrefsKey.h"
#include "platform/app/Services.h"
#include "platform/assets/Fields.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SoleInstance.h"
#include "platform/prefs/PrefsStore.h"
#include "sound/ClipTableLoader.h"
#include "sound/SoundName.h"

namespace Vestro::Game::Manager {

engine::Handle<SoundManager> SoundManager::instance;

void SoundManager::describe(engine::ClassBuilder<SoundManager>& c) {
    c.field("clipTable", &SoundManager::clipTable);
    c.method("PlayRunSound", &SoundManager::PlayRunSound);
    c.method("StopRunSound", &SoundManager::StopRunSound);
}

void SoundManager::onCreated() {
    registered_ = engine::claimSoleInstance(instance, *this);
    if (!registered_) return;
    loadTable();
    applySavedSwitches();
}

void SoundManager::onDestroyed() {
    if (!registered_) return;
    // Nobody could reach the footstep loop any more, so it would play forever.
    if (runLoop_ != engine::SoundId::None)
        if (auto loop = player().instance(runLoop_)) loop->stop();
}

engine::AudioPlayer& SoundManager::player() const { return engine::Services::of(scene()).audio(); }

void SoundManager::loadTable() {
    if (clipTable.empty()) {
        engine::Log::error("SoundManager on '", gameObject().name(),
                           "': field 'clipTable' is empty, no sound will play");
        return;
    }
    auto result = ClipTableLoader::load(engine::Services::of(scene()).templates().content(), clipTable.path);
    for (const auto& e : result.errors) engine::Log::error(e);
    AudioControls = std::move(result.clips);
}

void SoundManager::applySavedSwitches() {
    // Same reading as the switches on the menus: exactly 1 means muted.
    auto& prefs = engine::Services::of(scene()).prefs();
    SwitchSound(prefs.getInt(PrefsKey::SOUND, 0) == 1);
    SwitchMusic(prefs.getInt(PrefsKey::MUSIC, 0) == 1);
}

std::optional<std::size_t> SoundManager::indexOf(std::string_view name) const {
    // An empty clip name marks an unreadable table entry; it matches nothing.
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < AudioControls.size(); ++i)
        if (AudioControls[i].audioclip == name) return i;
    return std::nullopt;
}

int SoundManager::GetIndexSound(std::string_view nameClip) const {
    auto i = indexOf(nameClip);
    return i ? static_cast<int>(*i) : kNotFound;
}

const Data::AudioInfo* SoundManager::find(std::string_view name, std::size_t* index) {
    if (auto i = indexOf(name)) {
        if (index) *index = *i;
        return &AudioControls[*i];
    }
    if (reportedMissing_.insert(std::string(name)).second)
        engine::Log::error("SoundManager: no clip named '", name, "' in the clip table '", clipTable.path,
                           "'; it plays nothing");
    return nullptr;
}

void SoundManager::PlaySound(std::string_view nameClip) {
    if (nameClip.empty()) return;
    if (auto entry = find(nameClip)) player().playOnce(entry->audioclip);
}

engine::SoundId SoundManager::PlaySoundLoop(std::string_view nameClip) {
    auto entry = find(nameClip);
    if (!entry) return engine::SoundId::None;
    return player().playLoop(entry->audioclip, 1.0f);
}

void SoundManager::PlayMusic(std::string_view name) {
    if (name.empty()) return;
    std::size_t index = 0;
    auto entry = find(name, &index);
    if (!entry) return;
    auto& audio = player();
    // "Already playing" needs the track to be ours and still the player's
    // music; an index alone would also swallow the very first request for the
    // track at position 0.
    if (static_cast<int>(index) == indexMusicBG && music_ != engine::SoundId::None && audio.instance(music_)) return;
    indexMusicBG = static_cast<int>(index);
    // Nothing ever stores a playing handle in an entry's `audio`, so a track
    // always starts through the player, replacing whatever music plays.
    music_ = audio.playMusic(entry->audioclip);
}

void SoundManager::PlayRunSound() {
    auto& audio = player();
    if (runLoop_ != engine::SoundId::None)
        if (auto loop = audio.instance(runLoop_)) {
            if (loop->isPaused()) loop->play();
            return;
        }
    // No loop yet, or the player no longer has ours: start the one loop.
    runLoop_ = PlaySoundLoop(SoundName::SOUND_PLAYER_RUN);
    indexRun = runLoop_ == engine::SoundId::None ? kNoRunLoop : static_cast<int>(runLoop_);
}

void SoundManager::StopRunSound() {
    if (runLoop_ == engine::SoundId::None) return;
    if (auto loop = player().instance(runLoop_)) loop->pause();
}

void SoundManager::SwitchSound(bool isActive) { player().setEffectsVolume(isActive ? 0.0f : 1.0f); }

void SoundManager::SwitchMusic(bool isActive) { player().setMusicVolume(isActive ? 0.0f : 1.0f); }

ENGINE_REGISTER_COMPONENT(SoundManager, engine::Component);

}  // namespace Vestro::Game::Manager
