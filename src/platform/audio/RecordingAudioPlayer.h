#pragma once
// An AudioPlayer that plays nothing and records every request, for tests.
// Follows the same id, pause and music rules as MixerAudioPlayer; sounds only
// end when stopped, replaced (music) or finished by the test with finish().
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioPlayer.h"

namespace engine {

class RecordingAudioPlayer : public AudioPlayer {
public:
    enum class Action {
        PlayOnce,   // clip, value = 1 (volume)
        PlayLoop,   // clip, value = volume
        PlayMusic,  // clip, value = fade seconds
        Play,       // restart of a live sound
        Pause,
        Resume,
        Stop,
        Finish,         // the test ended the sound with finish()
        EffectsVolume,  // value = new volume
        MusicVolume,    // value = new volume
        PauseAll,
        ResumeAll,
    };
    struct Event {
        Action action;
        SoundId id = SoundId::None;  // None for the global actions
        std::string clip;            // the sound's clip, empty for the global actions
        float value = 0.0f;
    };

    SoundId currentMusic() const override { return music_; }
    float effectsVolume() const override { return effectsVolume_; }
    float musicVolume() const override { return musicVolume_; }
    void pauseAll() override;
    void resumeAll() override;
    bool isAllPaused() const override { return allPaused_; }
    void update() override { ++updates_; }

    // --- for tests ---
    // Every request that had an effect, oldest first. Operations on ids that
    // are not live are not recorded.
    const std::vector<Event>& events() const { return events_; }
    // How many events of this action, for this clip (empty: any clip).
    std::size_t count(Action action, std::string_view clip = {}) const;
    void clearEvents() { events_.clear(); }

    // Ends a live sound as if its clip had played out (any sound, loops too).
    void finish(SoundId id);
    // Makes plays of this clip fail as a missing file would: an error in the
    // log and an id that reads as gone.
    void setMissing(std::string clip) { missing_.insert(std::move(clip)); }

    // About any id ever issued for a played clip ("" / 0 / false otherwise).
    std::string clipOf(SoundId id) const;
    float volumeOf(SoundId id) const;
    bool isLooping(SoundId id) const;
    bool isMusic(SoundId id) const;
    // Live, not paused by the game and not held by pauseAll().
    bool isSounding(SoundId id) const;
    std::vector<SoundId> liveSounds() const;
    // The clips started as music, in order, since the last clearEvents().
    std::vector<std::string> musicHistory() const;
    int updates() const { return updates_; }

protected:
    SoundId startOnce(std::string_view clip) override;
    SoundId startLoop(std::string_view clip, float volume) override;
    SoundId startMusic(std::string_view clip, float fadeSeconds) override;
    void applyEffectsVolume(float volume) override;
    void applyMusicVolume(float volume) override;
    bool isLive(SoundId id) const override { return live_.count(id) != 0; }
    bool isInstancePaused(SoundId id) const override;
    void playInstance(SoundId id) override;
    void pauseInstance(SoundId id) override;
    void resumeInstance(SoundId id) override;
    void stopInstance(SoundId id) override;

private:
    struct Sound {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        bool music = false;
    };
    SoundId start(Action action, std::string_view clip, float value, Sound sound);
    void record(Action action, SoundId id, float value = 0.0f);
    void end(SoundId id, Action action);

    std::unordered_map<SoundId, Sound> sounds_;  // every id issued for a played clip
    std::unordered_map<SoundId, bool> live_;     // live id -> paused by the game
    std::unordered_set<std::string> missing_;
    std::vector<Event> events_;
    SoundId music_ = SoundId::None;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool allPaused_ = false;
    int updates_ = 0;
};

}  // namespace engine
