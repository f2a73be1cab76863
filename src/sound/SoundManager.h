#pragma once
// The game's one sound service. Every sound is asked for by name (a SoundName
// field); the service finds the clip in its clip table and hands it to the
// platform's AudioPlayer, keeps the runner's single footstep loop, switches
// the background music and sets the global volumes for the sound and music
// switches. Mixing, fades and volumes themselves are the player's.
//
// Reach it through SoundManager::instance (or GetInstance()); it reads none
// when no service lives. The first one created wins: a later copy destroys
// its own object without touching the player. The live one moves its object
// to the root of the scene and keeps it across scene changes.
//
// When created it loads the clip table named by `clipTable` (position = sound
// index) and applies the saved "sound" and "music" switches (1 = muted) to
// the player's volumes, so nothing is ever heard at full volume against the
// player's choice, music included.
//
// A name that is not in the table plays nothing and is an error in the log
// (once per name). Main thread only.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/AudioInfo.h"
#include "platform/assets/AssetRefs.h"
#include "platform/audio/SoundId.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentClass.h"

namespace engine {
class AudioPlayer;
}

namespace Vestro::Game::Manager {

class SoundManager : public engine::Component {
    ENGINE_COMPONENT(SoundManager)
public:
    // GetIndexSound's answer for a name that is not in the table.
    static constexpr int kNotFound = 999;
    // indexRun before the first footstep loop.
    static constexpr int kNoRunLoop = 9999;

    static engine::Handle<SoundManager> instance;
    static SoundManager* GetInstance() { return instance.get(); }

    // Authored: the content path of the clip table.
    engine::AssetPath clipTable{"sounds/clips.json"};

    // Position of the first entry whose clip name equals nameClip exactly
    // (case-sensitive), or kNotFound. With a table longer than kNotFound
    // entries the two can coincide; the play operations never confuse them.
    int GetIndexSound(std::string_view nameClip) const;

    // One overlapping one-shot per call. An empty name does nothing.
    void PlaySound(std::string_view nameClip);
    // Starts the clip looping at volume 1; the player's id of it, or
    // SoundId::None when the name is not in the table.
    engine::SoundId PlaySoundLoop(std::string_view nameClip);
    // Makes the track the background music. A request for the track this
    // service last started, while it still plays, changes nothing. An empty
    // or unknown name changes nothing.
    void PlayMusic(std::string_view name);

    // The footstep loop: started once, then paused (StopRunSound) and played
    // again from its start (PlayRunSound). There is never more than one; if
    // the player has lost it, PlayRunSound starts a new one. StopRunSound
    // before any loop does nothing.
    void PlayRunSound();
    void StopRunSound();

    // isActive is the muted flag: true sets the effects (resp. music) volume
    // to 0, false to 1. The other volume is left alone.
    void SwitchSound(bool isActive);
    void SwitchMusic(bool isActive);

    // --- read-only views, for tests and diagnostics
    const std::vector<Data::AudioInfo>& audioControls() const { return AudioControls; }
    int musicIndex() const { return indexMusicBG; }
    // The footstep loop's id in the player, SoundId::None before the first one.
    engine::SoundId runLoop() const { return runLoop_; }
    // The loop's id as an int (kNoRunLoop before the first); the service
    // itself goes by runLoop(), since a real id may equal kNoRunLoop.
    int runIndex() const { return indexRun; }

    static void describe(engine::ClassBuilder<SoundManager>& c);

    void onCreated() override;
    void onDestroyed() override;

private:
    engine::AudioPlayer& player() const;
    std::optional<std::size_t> indexOf(std::string_view name) const;
    // The entry (and its index), or null, logged once per name, when it is not in the table.
    const Data::AudioInfo* find(std::string_view name, std::size_t* index = nullptr);
    void loadTable();
    void applySavedSwitches();

    std::vector<Data::AudioInfo> AudioControls;
    int indexMusicBG = 0;
    int indexRun = kNoRunLoop;

    engine::SoundId runLoop_ = engine::SoundId::None;
    engine::SoundId music_ = engine::SoundId::None;  // the track this service last started
    bool registered_ = false;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace Vestro::Game::Manager
