/*
 * Plays nothing: it writes down what was asked for as a list of events and keeps enough state to
 * tell what would be sounding. A sound stays live until it is stopped, finished or, for music,
 * replaced, as no time passes here. Ended sounds leave live_ but keep their entry in sounds_, so
 * their clip and volume can still be asked for. Calls on an id that is not live change nothing and
 * leave no event.
 */
#include "platform/audio/RecordingAudioPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

// A refused clip still uses up an id, but gets no entry and no event, so the id reads as gone.
SoundId RecordingAudioPlayer::start(Action action, std::string_view clip, float value, Sound sound) {
    SoundId id = nextId();
    if (clip.empty() || missing_.count(std::string(clip))) {
        Log::error("audio: cannot play clip '", clip, "': no such clip");
        return id;
    }
    sound.clip = std::string(clip);
    // Entered before record() is called, which looks up the clip name here.
    sounds_.emplace(id, std::move(sound));
    // The value is the sound's own paused flag.
    live_.emplace(id, false);
    record(action, id, value);
    return id;
}

SoundId RecordingAudioPlayer::startOnce(std::string_view clip) {
    return start(Action::PlayOnce, clip, 1.0f, Sound{{}, 1.0f, false, false});
}

SoundId RecordingAudioPlayer::startLoop(std::string_view clip, float volume) {
    return start(Action::PlayLoop, clip, volume, Sound{{}, volume, true, false});
}

SoundId RecordingAudioPlayer::startMusic(std::string_view clip, float fadeSeconds) {
    SoundId old = music_;
    SoundId id = start(Action::PlayMusic, clip, fadeSeconds, Sound{{}, 1.0f, true, true});
    // A track that failed to load leaves the current one playing, as the mixer does.
    if (!isLive(id)) return id;
    // The replaced track leaves no Stop event; the PlayMusic event of the new one marks the
    // change.
    if (old != SoundId::None) live_.erase(old);
    music_ = id;
    return id;
}

void RecordingAudioPlayer::applyEffectsVolume(float volume) {
    effectsVolume_ = volume;
    record(Action::EffectsVolume, SoundId::None, volume);
}

void RecordingAudioPlayer::applyMusicVolume(float volume) {
    musicVolume_ = volume;
    record(Action::MusicVolume, SoundId::None, volume);
}

void RecordingAudioPlayer::pauseAll() {
    allPaused_ = true;
    record(Action::PauseAll, SoundId::None);
}

void RecordingAudioPlayer::resumeAll() {
    allPaused_ = false;
    record(Action::ResumeAll, SoundId::None);
}

bool RecordingAudioPlayer::isInstancePaused(SoundId id) const {
    auto it = live_.find(id);
    return it != live_.end() && it->second;
}

void RecordingAudioPlayer::playInstance(SoundId id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second = false;
    record(Action::Play, id);
}

void RecordingAudioPlayer::pauseInstance(SoundId id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second = true;
    record(Action::Pause, id);
}

void RecordingAudioPlayer::resumeInstance(SoundId id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    it->second = false;
    record(Action::Resume, id);
}

void RecordingAudioPlayer::stopInstance(SoundId id) { end(id, Action::Stop); }

void RecordingAudioPlayer::finish(SoundId id) { end(id, Action::Finish); }

// Stop and Finish differ only in the event written. Ending the same id twice records it once.
void RecordingAudioPlayer::end(SoundId id, Action action) {
    if (!live_.erase(id)) return;
    if (music_ == id) music_ = SoundId::None;
    record(action, id);
}

void RecordingAudioPlayer::record(Action action, SoundId id, float value) {
    auto it = sounds_.find(id);
    events_.push_back({action, id, it == sounds_.end() ? std::string() : it->second.clip, value});
}

// An empty clip counts the action whatever its clip.
std::size_t RecordingAudioPlayer::count(Action action, std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.action == action && (clip.empty() || e.clip == clip);
    }));
}

std::string RecordingAudioPlayer::clipOf(SoundId id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? std::string() : it->second.clip;
}

// The volume given at the start, without the effects volume: a loop started at 0.8 reads 0.8 even
// when effects are at 0.5. An unknown id gives 0.
float RecordingAudioPlayer::volumeOf(SoundId id) const {
    auto it = sounds_.find(id);
    return it == sounds_.end() ? 0.0f : it->second.volume;
}

bool RecordingAudioPlayer::isLooping(SoundId id) const {
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second.loop;
}

bool RecordingAudioPlayer::isMusic(SoundId id) const {
    auto it = sounds_.find(id);
    return it != sounds_.end() && it->second.music;
}

bool RecordingAudioPlayer::isSounding(SoundId id) const { return isLive(id) && !isInstancePaused(id) && !allPaused_; }

std::vector<SoundId> RecordingAudioPlayer::liveSounds() const {
    std::vector<SoundId> ids;
    for (const auto& [id, paused] : live_) ids.push_back(id);
    // Sorted so that the result does not depend on the order of live_.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Lists tracks in the order they were started, repeats included; those that failed to load are
// absent because start() records nothing for them.
std::vector<std::string> RecordingAudioPlayer::musicHistory() const {
    std::vector<std::string> clips;
    for (const auto& e : events_)
        if (e.action == Action::PlayMusic) clips.push_back(e.clip);
    return clips;
}

}  // namespace engine
