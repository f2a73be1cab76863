#pragma once
// The sound playback service the game reaches through: one-shot effects,
// looping effects, one background music track, global effect and music
// volumes, and a global pause for overlays. Clips are named; how a name maps
// to a file is up to the implementation's owner.
//
// Main thread only. Implementations: MixerAudioPlayer (SDL_mixer) and
// RecordingAudioPlayer (tests).
//
// Ids: every play call returns a fresh id, even when the clip could not be
// played; such an id, like one whose sound has ended, reads as gone
// (instance() returns none). Ids are never reused.
#include <optional>
#include <string_view>

#include "platform/audio/SoundId.h"
#include "platform/audio/SoundInstance.h"

namespace engine {

class AudioPlayer {
public:
    // How long the old track fades out, and the new one then fades in, when
    // the background music changes.
    static constexpr float kDefaultMusicFadeSeconds = 0.5f;
    static constexpr float kMaxMusicFadeSeconds = 60.0f;

    virtual ~AudioPlayer() = default;
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Plays the clip once at full volume (times the effects volume).
    SoundId playOnce(std::string_view clip) { return startOnce(clip); }
    // Plays the clip looping until stopped; volume 0..1, clamped.
    SoundId playLoop(std::string_view clip, float volume = 1.0f) { return startLoop(clip, validVolume(volume)); }
    // Makes the clip the background music, looping. Whatever music plays fades
    // out over fadeSeconds (0..kMaxMusicFadeSeconds; 0 switches at once), then this one fades in.
    // The previous music's id reads as gone from this call on.
    SoundId playMusic(std::string_view clip, float fadeSeconds = kDefaultMusicFadeSeconds) {
        return startMusic(clip, validFade(fadeSeconds));
    }

    // The live sound under this id, or none when it never existed, has ended,
    // was stopped, or was music since replaced.
    std::optional<SoundInstance> instance(SoundId id) {
        if (!isLive(id)) return std::nullopt;
        return SoundInstance(*this, id);
    }
    // The id of the current background music, or SoundId::None.
    virtual SoundId currentMusic() const = 0;

    // Global volumes, 0..1 (clamped), independent of each other: the effects
    // volume scales every effect, the music volume the music only. A sound
    // at volume 0 still plays (and loops), silently.
    void setEffectsVolume(float volume) { applyEffectsVolume(validVolume(volume)); }
    void setMusicVolume(float volume) { applyMusicVolume(validVolume(volume)); }
    virtual float effectsVolume() const = 0;
    virtual float musicVolume() const = 0;

    // Holds all of the game's audio (effects and music), e.g. while a
    // full-screen ad shows. Sounds started while held begin at resumeAll().
    // resumeAll() brings back only what pauseAll() held: a sound the game
    // paused itself stays paused. Not counted: one resumeAll() undoes any
    // number of pauseAll() calls.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual bool isAllPaused() const = 0;

    // Call once per frame: retires finished sounds (a one-shot whose clip
    // ended reads as gone from the next update() on) and starts music that
    // waits for the old track's fade-out to end.
    virtual void update() = 0;

protected:
    virtual SoundId startOnce(std::string_view clip) = 0;
    virtual SoundId startLoop(std::string_view clip, float volume) = 0;
    virtual SoundId startMusic(std::string_view clip, float fadeSeconds) = 0;
    virtual void applyEffectsVolume(float volume) = 0;
    virtual void applyMusicVolume(float volume) = 0;

    // Per-sound operations behind SoundInstance; each is a no-op (false) for an
    // id that is not live.
    virtual bool isLive(SoundId id) const = 0;
    virtual bool isInstancePaused(SoundId id) const = 0;
    virtual void playInstance(SoundId id) = 0;
    virtual void pauseInstance(SoundId id) = 0;
    virtual void resumeInstance(SoundId id) = 0;
    virtual void stopInstance(SoundId id) = 0;

    // The next never-used id.
    SoundId nextId() { return static_cast<SoundId>(++lastId_); }

private:
    friend class SoundInstance;
    static float validVolume(float volume);
    static float validFade(float seconds);

    std::uint64_t lastId_ = 0;
};

}  // namespace engine
