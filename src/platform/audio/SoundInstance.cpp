/*
 * Forwards each operation to the player together with the stored id, so the handle keeps no
 * playback state and its copies all act on the same sound.
 */
#include "platform/audio/SoundInstance.h"

#include "platform/audio/AudioPlayer.h"

namespace engine {

bool SoundInstance::isAlive() const { return player_->isLive(id_); }
bool SoundInstance::isPaused() const { return player_->isInstancePaused(id_); }
void SoundInstance::play() const { player_->playInstance(id_); }
void SoundInstance::pause() const { player_->pauseInstance(id_); }
void SoundInstance::resume() const { player_->resumeInstance(id_); }
void SoundInstance::stop() const { player_->stopInstance(id_); }

}  // namespace engine
