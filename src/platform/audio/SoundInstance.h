#pragma once
// A handle to one live sound (an effect or the background music) of an
// AudioPlayer, as returned by AudioPlayer::instance(). Cheap to copy.
//
// Fetch it again by id when you need it (AudioPlayer::instance) rather than
// keeping it across frames: once the sound has ended or was stopped every
// operation is a no-op and isPaused() reads false. A handle must not outlive
// the player that made it.
#include "platform/audio/SoundId.h"

namespace engine {

class AudioPlayer;

class SoundInstance {
public:
    SoundInstance(AudioPlayer& player, SoundId id) : player_(&player), id_(id) {}

    SoundId id() const { return id_; }
    // Still live in the player (not finished, not stopped, not replaced music).
    bool isAlive() const;
    // Paused by pause() on this sound. AudioPlayer::pauseAll() does not count:
    // it is the overlay's pause, not the game's.
    bool isPaused() const;
    // Starts the sound again from its beginning, unpausing it.
    void play() const;
    void pause() const;
    // Continues from where pause() left it.
    void resume() const;
    // Ends the sound; its id reads as gone from now on.
    void stop() const;

private:
    AudioPlayer* player_;
    SoundId id_;
};

}  // namespace engine
