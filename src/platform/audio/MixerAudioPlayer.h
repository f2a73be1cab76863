#pragma once
// The AudioPlayer of the desktop build, on SDL_mixer: effects on mixer
// channels (grown when all are busy), the music on SDL_mixer's music stream.
// Works with SDL's dummy audio driver. When no audio device opens, or
// settings.openDevice is false, it logs once and runs silent: ids, pauses
// and music changes behave as usual, one-shots end at the next update().
// With settings.openLater it runs silent the same way until openDevice().
//
// SDL_mixer is one global mixer, so only one MixerAudioPlayer may exist at a
// time; a second one runs silent. It initialises SDL's audio subsystem itself
// and shuts it down when destroyed. Main thread only.
#include <memory>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/ClipFolder.h"

namespace engine {

struct MixerAudioSettings {
    int channels = 32;        // effect channels opened at start, >= 1
    int maxChannels = 256;    // growth cap, >= channels; a sound beyond it is dropped with a warning
    int frequency = 44100;    // output rate, Hz
    int bufferFrames = 1024;  // sample frames per mixing buffer (latency), power of two
    bool openDevice = true;   // false: run silent (headless runs)
    bool openLater = false;   // true: silent until openDevice() (a browser starts sound only after a gesture)
};

class MixerAudioPlayer : public AudioPlayer {
public:
    // resolver maps each clip name to its file; clips load on first use and
    // stay cached until the player is destroyed. A clip whose file is missing
    // or undecodable is an error in the log (once per clip) and plays as an
    // id that reads as gone. Invalid settings are logged and corrected.
    explicit MixerAudioPlayer(ClipResolver resolver, MixerAudioSettings settings = {});
    ~MixerAudioPlayer() override;

    // No device: nothing is heard, the bookkeeping still runs.
    bool isSilent() const;
    // Opens the device that settings.openLater held back. What should be
    // sounding then starts on it: the music (from its start) and every
    // loop not paused; one-shots that already had their turn stay unheard.
    // Does nothing when the device was not held back or was opened already.
    void openDevice();
    // Mixer channels allocated now (grows with overlapping effects).
    int channelCount() const;

    SoundId currentMusic() const override;
    float effectsVolume() const override;
    float musicVolume() const override;
    void pauseAll() override;
    void resumeAll() override;
    bool isAllPaused() const override;
    void update() override;

protected:
    SoundId startOnce(std::string_view clip) override;
    SoundId startLoop(std::string_view clip, float volume) override;
    SoundId startMusic(std::string_view clip, float fadeSeconds) override;
    void applyEffectsVolume(float volume) override;
    void applyMusicVolume(float volume) override;
    bool isLive(SoundId id) const override;
    bool isInstancePaused(SoundId id) const override;
    void playInstance(SoundId id) override;
    void pauseInstance(SoundId id) override;
    void resumeInstance(SoundId id) override;
    void stopInstance(SoundId id) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
