/*
 * Plays effects on mixer channels and a track on the music stream, and keeps its own record of
 * each sound so that the same bookkeeping runs with or without a device. A start call takes an id,
 * finds or loads the clip in a cache, then starts the sound or leaves it waiting while everything
 * is paused. update() has to be called regularly: it drops sounds that have ended and starts a
 * track that waited for the old one to fade. Channel ownership is stored twice, in Effect::channel
 * and in channelOwner, and the two must change together.
 */
#include "platform/audio/MixerAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/audio/MixerLibrary.h"
#include "platform/audio/QuietStderr.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace engine {
namespace {

// Only reached once a device is open, which needs the library loaded.
const detail::MixerLibrary& lib() {
    std::string unused;
    return *detail::mixerLibrary(unused);
}

Mix_Chunk* decodeClip(std::string_view name, const std::filesystem::path& file) {
    // The final 1 hands the stream over to SDL_mixer, which closes it whether or not decoding
    // works. A file that does not open gives a null stream and so ends in the same error below.
    Mix_Chunk* c = lib().Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!c) Log::error("audio: clip '", name, "': cannot decode '", file.string(), "' (", SDL_GetError(), ")");
    return c;
}

Mix_Music* decodeMusic(std::string_view name, const std::filesystem::path& file) {
    Mix_Music* m = lib().Mix_LoadMUS(file.string().c_str());
    if (!m) Log::error("audio: music '", name, "': cannot decode '", file.string(), "' (", SDL_GetError(), ")");
    return m;
}

// SDL_mixer keeps one global mixer; this marks it taken.
bool gMixerTaken = false;

int mixVolume(float v) { return static_cast<int>(std::lround(clamp01(v) * MIX_MAX_VOLUME)); }
int milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }
// A power of two has a single bit set: 1024 & 1023 is 0, while 1000 & 999 is 992, so 1000 is
// refused.
bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The order of the first two checks matters, because maxChannels is compared with the corrected
// channels. With channels = 0 and maxChannels = 16, channels becomes 32 and maxChannels is then
// raised to 32.
MixerAudioSettings validated(MixerAudioSettings s) {
    const MixerAudioSettings d;
    if (s.channels < 1) {
        Log::warning("audio: setting 'channels' = ", s.channels, " must be at least 1, using ", d.channels);
        s.channels = d.channels;
    }
    if (s.maxChannels < s.channels) {
        Log::warning("audio: setting 'maxChannels' = ", s.maxChannels, " is below 'channels', using ", s.channels);
        s.maxChannels = s.channels;
    }
    if (s.frequency <= 0) {
        Log::warning("audio: setting 'frequency' = ", s.frequency, " Hz is not a rate, using ", d.frequency);
        s.frequency = d.frequency;
    }
    if (!powerOfTwo(s.bufferFrames)) {
        Log::warning("audio: setting 'bufferFrames' = ", s.bufferFrames, " is not a power of two, using ",
                     d.bufferFrames);
        s.bufferFrames = d.bufferFrames;
    }
    return s;
}

}  // namespace

// A sound is live while it has an entry in effects or is the current music; any other id reads as
// gone. Effects and music borrow their pointers from the two caches, which own the decoded data
// until closeDevice().
struct MixerAudioPlayer::Impl {
    // With a device open, started goes together with a channel of 0 or more. Started with channel
    // -1 occurs only while silent.
    struct Effect {
        std::string clip;
        Mix_Chunk* chunk = nullptr;  // cached, not owned; null when silent
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;   // by the game
        bool started = false;  // false: waiting for resumeAll() or resume()
        int channel = -1;      // the mixer channel it owns, when started with a device
    };
    struct Music {
        SoundId id = SoundId::None;
        std::string clip;
        Mix_Music* track = nullptr;  // cached, not owned; null when silent
        int fadeMs = 0;
        bool paused = false;
        bool started = false;  // on the music stream; false: waiting for the old fade, resumeAll() or resume()
    };
    // Loaded once per name; ok = false remembers a failure already logged.
    // The file is kept so that a device opened later decodes without
    // looking for it again.
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::filesystem::path file;
        bool ok = false;
    };
    struct Track {
        Mix_Music* track = nullptr;
        std::filesystem::path file;
        bool ok = false;
    };

    ClipResolver resolver;
    MixerAudioSettings settings;
    bool open = false;
    // True while this player holds its share of SDL's audio subsystem, which has to be given back
    // even if no device opened.
    bool sdlAudio = false;
    std::unordered_map<SoundId, Effect> effects;
    // The index is the channel number and the size is the number of channels allocated; None marks
    // a channel without an owner.
    std::vector<SoundId> channelOwner;  // per mixer channel
    std::optional<Music> music;
    bool oldMusicFading = false;  // a replaced track still fades out on the stream
    std::unordered_map<std::string, Chunk> chunks;
    std::unordered_map<std::string, Track> tracks;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    bool allPaused = false;

    void openDevice();
    void openHeldBackDevice();
    void closeDevice();

    std::filesystem::path fileOf(std::string_view clip);
    Effect* newEffect(std::string_view clip, SoundId id, float volume, bool loop);
    const Track* loadTrack(std::string_view clip);

    int freeChannel();
    bool startEffect(SoundId id, Effect& e);
    void release(Effect& e);
    void erase(SoundId id);
    void retire(bool frameEnded);

    void play(SoundId id, std::string_view clip, float volume, bool loop);

    void replaceMusic(int fadeMs);
    void tryStartMusic();
    // Leaves allPaused out, because pauseAll() and resumeAll() ask this to learn whether the
    // stream needs touching. A fading old track counts even when the new one is paused.
    bool musicStreamAudible() const { return oldMusicFading || (music && music->started && !music->paused); }
};

// Each early return leaves open false, and that alone puts the player in its silent mode. The
// mixer library is loaded before SDL audio starts, so a missing library leaves nothing to undo.
void MixerAudioPlayer::Impl::openDevice() {
    if (!settings.openDevice) {
        Log::info("audio: no audio device requested, sound is silent");
        return;
    }
    if (gMixerTaken) {
        Log::error("audio: another MixerAudioPlayer holds the mixer, this one is silent");
        return;
    }
    if (std::string why; !detail::mixerLibrary(why)) {
        Log::error("audio: ", why, ", sound is silent");
        return;
    }

    // Sound libraries under SDL print their own errors when no device is
    // there (a screen of ALSA lines); what failed is said once, below.
    int opened = 0;
    {
        // The outcome is kept in a number and logged after this block, since stderr goes nowhere
        // while quiet lives. -1 means the subsystem did not start; -2 means it did and must be
        // shut down again.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
            opened = -1;
        else if (lib().Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.bufferFrames) < 0)
            opened = -2;
    }
    if (opened == -1) {
        Log::error("audio: SDL audio unavailable (", SDL_GetError(), "), sound is silent");
        return;
    }
    sdlAudio = true;
    if (opened == -2) {
        Log::error("audio: no audio device opens (", SDL_GetError(), "), sound is silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio = false;
        return;
    }
    open = true;
    gMixerTaken = true;
    // Sized from the count SDL_mixer returns, not the one asked for, so that the indexes match
    // channels that exist.
    channelOwner.assign(static_cast<std::size_t>(lib().Mix_AllocateChannels(settings.channels)), SoundId::None);
    // A music volume set while silent was only stored, so the new device has to be told.
    lib().Mix_VolumeMusic(mixVolume(musicVolume));
}

void MixerAudioPlayer::Impl::openHeldBackDevice() {
    // Cleared before the attempt, so a device that fails to open is not tried again by a later
    // openDevice() call.
    settings.openLater = false;
    openDevice();
    if (!open) return;
    // The clips asked for while silent were found but not decoded.
    for (auto& [name, c] : chunks)
        if (c.ok) c.ok = (c.chunk = decodeClip(name, c.file)) != nullptr;
    // Until now ok meant only that the file was found. An entry that fails to decode here turns
    // not ok, and later requests for it are refused.
    for (auto& [name, t] : tracks)
        if (t.ok) t.ok = (t.track = decodeMusic(name, t.file)) != nullptr;
    // Collected here and started after the loop, because a failed start erases from effects while
    // this loop is still walking it.
    std::vector<SoundId> due;
    for (auto it = effects.begin(); it != effects.end();) {
        Effect& e = it->second;
        // This lookup adds nothing: newEffect() makes the cache entry before it makes an effect.
        Mix_Chunk* chunk = chunks[e.clip].chunk;
        // A one-shot started in silence is dropped, under pauseAll() too. One that was paused on
        // its own, or asked for while all was paused, is kept and later plays from the top.
        const bool hadItsTurn = e.started && !e.loop && !e.paused;
        if (!chunk || hadItsTurn) {
            it = effects.erase(it);
            continue;
        }
        e.chunk = chunk;
        e.channel = -1;
        e.started = false;  // resumes start it from the top
        if (!e.paused && !allPaused) due.push_back(it->first);
        ++it;
    }
    // The map has no useful order; after sorting, lower ids get their channels first should these
    // run short.
    std::sort(due.begin(), due.end());
    for (SoundId id : due)
        if (!startEffect(id, effects.at(id))) erase(id);
    oldMusicFading = false;
    if (music) {
        // The track was asked for without a device, so its pointer is still null; take the one
        // decoded above. If that failed, the music is dropped.
        music->track = tracks[music->clip].track;
        music->started = false;
        if (!music->track) music.reset();
    }
    tryStartMusic();
}

// Undoes openDevice() in reverse: stop the mixing, free the data, close the mixer, then leave SDL
// audio. The caches still hold the freed pointers afterwards, so this belongs at the end of the
// player's life, where the destructor calls it.
void MixerAudioPlayer::Impl::closeDevice() {
    if (open) {
        // Nothing may still be mixing a chunk or track when it is freed.
        lib().Mix_HaltChannel(-1);
        lib().Mix_HaltMusic();
        for (auto& [name, c] : chunks)
            if (c.chunk) lib().Mix_FreeChunk(c.chunk);
        for (auto& [name, t] : tracks)
            if (t.track) lib().Mix_FreeMusic(t.track);
        lib().Mix_CloseAudio();
        gMixerTaken = false;
        open = false;
    }
    if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio = false;
}

// Returns a path only if it names a regular file at this moment, and an empty one after logging
// any failure. Exceptions derived from std::exception count as a missing file. Both callers cache
// the result, so a file added after the first request for its name is not picked up.
std::filesystem::path MixerAudioPlayer::Impl::fileOf(std::string_view clip) {
    if (clip.empty()) {
        Log::error("audio: cannot play a clip with an empty name");
        return {};
    }
    std::filesystem::path path;
    try {
        if (resolver) path = resolver(clip);
    } catch (const std::exception& e) {
        Log::error("audio: clip '", clip, "': no file (", e.what(), ")");
        return {};
    }
    if (path.empty()) {
        Log::error("audio: clip '", clip, "': no file for this name");
        return {};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::error("audio: clip '", clip, "': no file '", path.string(), "'");
        return {};
    }
    return path;
}

// Adds the effect under id but does not start it. Null means that no effect was added, so the id
// reads as gone.
MixerAudioPlayer::Impl::Effect* MixerAudioPlayer::Impl::newEffect(std::string_view clip, SoundId id, float volume,
                                                                  bool loop) {
    auto [it, fresh] = chunks.try_emplace(std::string(clip));
    Chunk& c = it->second;
    if (fresh) {
        c.file = fileOf(clip);
        if (!c.file.empty()) {
            if (open) c.chunk = decodeClip(clip, c.file);
            // With a device, ok means decoded. Without one, a file that was found is enough, and
            // decoding waits for openHeldBackDevice().
            c.ok = !open || c.chunk;
        }
    }
    if (!c.ok) return nullptr;
    Effect& e = effects[id];
    e.clip = std::string(clip);
    e.chunk = c.chunk;
    e.volume = volume;
    e.loop = loop;
    return &e;
}

// The returned pointer stays valid as the cache grows, because unordered_map keeps its elements in
// place and nothing here erases from tracks.
const MixerAudioPlayer::Impl::Track* MixerAudioPlayer::Impl::loadTrack(std::string_view clip) {
    auto [it, fresh] = tracks.try_emplace(std::string(clip));
    Track& t = it->second;
    if (fresh) {
        t.file = fileOf(clip);
        if (!t.file.empty()) {
            if (open) t.track = decodeMusic(clip, t.file);
            t.ok = !open || t.track;
        }
    }
    return t.ok ? &t : nullptr;
}

int MixerAudioPlayer::Impl::freeChannel() {
    // Channels are handed out here rather than by SDL_mixer's "first free
    // channel": a channel whose sound just ended still belongs to its sound
    // until retire() sees it, so it can never be mistaken for a newer one.
    for (std::size_t i = 0; i < channelOwner.size(); ++i)
        if (channelOwner[i] == SoundId::None && !lib().Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    // No channel is free, so double the count up to the cap: 32 grows to 64, 128 and 256 with the
    // default settings, and after that the answer is -1. The old count is also the index of the
    // first new channel.
    int have = static_cast<int>(channelOwner.size());
    if (have >= settings.maxChannels) return -1;
    int got = lib().Mix_AllocateChannels(std::min(std::max(have * 2, 1), settings.maxChannels));
    if (got <= have) return -1;
    channelOwner.resize(static_cast<std::size_t>(got), SoundId::None);
    return have;
}

// On false the effect has been given no channel, and the caller is expected to erase it. In
// silence only the started flag changes.
bool MixerAudioPlayer::Impl::startEffect(SoundId id, Effect& e) {
    if (!open) {
        e.started = true;
        return true;
    }
    int ch = freeChannel();
    if (ch < 0) {
        Log::warning("audio: all ", channelOwner.size(), " channels busy, clip '", e.clip, "' dropped");
        return false;
    }
    // A channel keeps the volume of its last user, so the new one is set before the chunk starts.
    lib().Mix_Volume(ch, mixVolume(e.volume * effectsVolume));
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (lib().Mix_PlayChannelTimed(ch, e.chunk, e.loop ? -1 : 0, -1) < 0) {
        Log::error("audio: clip '", e.clip, "' does not play (", SDL_GetError(), ")");
        return false;
    }
    channelOwner[static_cast<std::size_t>(ch)] = id;
    e.channel = ch;
    e.started = true;
    return true;
}

// Clears both sides of the ownership but does not halt the channel; a caller that cuts a sound
// short halts it first.
void MixerAudioPlayer::Impl::release(Effect& e) {
    if (e.channel >= 0) channelOwner[static_cast<std::size_t>(e.channel)] = SoundId::None;
    e.channel = -1;
}

void MixerAudioPlayer::Impl::erase(SoundId id) {
    auto it = effects.find(id);
    if (it == effects.end()) return;
    release(it->second);
    effects.erase(it);
}

// With a device, a sound has ended when its channel no longer plays; SDL_mixer counts a paused
// channel as playing, so paused sounds survive. Only update() passes frameEnded = true, so in
// silence a one-shot stays live while others start in the same frame.
void MixerAudioPlayer::Impl::retire(bool frameEnded) {
    for (auto it = effects.begin(); it != effects.end();) {
        Effect& e = it->second;
        bool ended;
        if (open)
            ended = e.started && e.channel >= 0 && !lib().Mix_Playing(e.channel);
        else  // silent: a one-shot lasts until the end of the frame it sounded in
            ended = frameEnded && e.started && !e.loop && !e.paused && !allPaused;
        if (ended) {
            release(e);
            it = effects.erase(it);
        } else {
            ++it;
        }
    }
}

void MixerAudioPlayer::Impl::play(SoundId id, std::string_view clip, float volume, bool loop) {
    // Gives back the channels of sounds that have ended, so they are reused before more are
    // allocated.
    retire(false);
    Effect* e = newEffect(clip, id, volume, loop);
    // Under pauseAll() the effect stays in the map unstarted, and resumeAll() starts it.
    if (!e || allPaused) return;
    if (!startEffect(id, *e)) erase(id);
}

// fadeMs belongs to the new track and serves both fades, one after the other. With 500, the old
// track fades out for 500 ms and the new one fades in for 500 ms, from the first update() that
// finds the stream free.
void MixerAudioPlayer::Impl::replaceMusic(int fadeMs) {
    if (open && music && music->started) {
        // A paused track would never finish its fade; cut it instead.
        if (fadeMs > 0 && !lib().Mix_PausedMusic() && lib().Mix_FadeOutMusic(fadeMs))
            oldMusicFading = true;
        else
            lib().Mix_HaltMusic();
    }
    // A track still waiting for an earlier fade is simply forgotten here, and that fade runs on.
    music.reset();
}

// Does nothing unless a track is waiting and no pause holds it, so callers need not check the
// state first.
void MixerAudioPlayer::Impl::tryStartMusic() {
    if (!music || music->started || music->paused || allPaused) return;
    if (open) {
        // Starting music while the old track fades out would block this
        // thread inside SDL_mixer until the fade ends; wait for update().
        if (lib().Mix_PlayingMusic()) {
            if (oldMusicFading) return;
            lib().Mix_HaltMusic();
        }
        oldMusicFading = false;
        // -1 repeats the track without end, which is why update() can take an idle stream to mean
        // that the music is over.
        int rc = music->fadeMs > 0 ? lib().Mix_FadeInMusic(music->track, -1, music->fadeMs)
                                   : lib().Mix_PlayMusic(music->track, -1);
        if (rc < 0) {
            Log::error("audio: music '", music->clip, "' does not play (", SDL_GetError(), ")");
            music.reset();
            return;
        }
    }
    music->started = true;
}

MixerAudioPlayer::MixerAudioPlayer(ClipResolver resolver, MixerAudioSettings settings)
    : impl_(std::make_unique<Impl>()) {
    impl_->resolver = std::move(resolver);
    impl_->settings = validated(settings);
    if (!impl_->settings.openLater) impl_->openDevice();
}

MixerAudioPlayer::~MixerAudioPlayer() { impl_->closeDevice(); }

bool MixerAudioPlayer::isSilent() const { return !impl_->open; }
void MixerAudioPlayer::openDevice() {
    if (impl_->settings.openLater) impl_->openHeldBackDevice();
}
int MixerAudioPlayer::channelCount() const { return static_cast<int>(impl_->channelOwner.size()); }
SoundId MixerAudioPlayer::currentMusic() const { return impl_->music ? impl_->music->id : SoundId::None; }
float MixerAudioPlayer::effectsVolume() const { return impl_->effectsVolume; }
float MixerAudioPlayer::musicVolume() const { return impl_->musicVolume; }
bool MixerAudioPlayer::isAllPaused() const { return impl_->allPaused; }

// The id is returned even when the clip cannot play; then no effect carries it and isLive() is
// false.
SoundId MixerAudioPlayer::startOnce(std::string_view clip) {
    SoundId id = nextId();
    impl_->play(id, clip, 1.0f, false);
    return id;
}

SoundId MixerAudioPlayer::startLoop(std::string_view clip, float volume) {
    SoundId id = nextId();
    impl_->play(id, clip, volume, true);
    return id;
}

SoundId MixerAudioPlayer::startMusic(std::string_view clip, float fadeSeconds) {
    SoundId id = nextId();
    auto& m = *impl_;
    const Impl::Track* track = m.loadTrack(clip);
    // A track that cannot load leaves the current music playing.
    if (!track) return id;
    int fadeMs = milliseconds(fadeSeconds);
    m.replaceMusic(fadeMs);
    // The new track is current from here on, even while it waits for the old one to fade.
    m.music = Impl::Music{id, std::string(clip), track->track, fadeMs, false, false};
    m.tryStartMusic();
    return id;
}

void MixerAudioPlayer::applyEffectsVolume(float volume) {
    auto& m = *impl_;
    m.effectsVolume = volume;
    if (!m.open) return;
    // Effects without a channel need nothing now, because startEffect() applies the stored volume
    // later. A loop at 0.8 under an effects volume of 0.5 gets 0.4 * 128 = 51.2, rounded to 51.
    for (auto& [id, e] : m.effects)
        if (e.channel >= 0) lib().Mix_Volume(e.channel, mixVolume(e.volume * volume));
}

void MixerAudioPlayer::applyMusicVolume(float volume) {
    impl_->musicVolume = volume;
    if (impl_->open) lib().Mix_VolumeMusic(mixVolume(volume));
}

void MixerAudioPlayer::pauseAll() {
    auto& m = *impl_;
    if (m.allPaused) return;
    if (m.open) {
        for (auto& [id, e] : m.effects)
            if (e.channel >= 0 && !e.paused) lib().Mix_Pause(e.channel);
        if (m.musicStreamAudible()) lib().Mix_PauseMusic();
    }
    // The paused flags of the sounds are left alone, so resumeAll() can tell those the game paused
    // itself from those held only by this call.
    m.allPaused = true;
}

void MixerAudioPlayer::resumeAll() {
    auto& m = *impl_;
    if (!m.allPaused) return;
    // Cleared first, because tryStartMusic() refuses to start anything while it is set.
    m.allPaused = false;
    if (m.open) {
        for (auto& [id, e] : m.effects)
            if (e.channel >= 0 && !e.paused) lib().Mix_Resume(e.channel);
        if (m.musicStreamAudible()) lib().Mix_ResumeMusic();
    }
    // Sounds asked for while held start now, oldest first.
    std::vector<SoundId> held;
    for (auto& [id, e] : m.effects)
        if (!e.started && !e.paused) held.push_back(id);
    std::sort(held.begin(), held.end());
    for (SoundId id : held)
        if (!m.startEffect(id, m.effects.at(id))) m.erase(id);
    m.tryStartMusic();
}

// A finished fade is noticed before tryStartMusic() runs, so the waiting track starts in the same
// call.
void MixerAudioPlayer::update() {
    auto& m = *impl_;
    m.retire(true);
    if (m.open) {
        if (m.oldMusicFading && !lib().Mix_PlayingMusic()) m.oldMusicFading = false;
        // Looping music only leaves the stream when something else ended it.
        if (m.music && m.music->started && !lib().Mix_PlayingMusic()) m.music.reset();
    }
    m.tryStartMusic();
}

bool MixerAudioPlayer::isLive(SoundId id) const {
    return impl_->effects.count(id) != 0 || (impl_->music && impl_->music->id == id);
}

// Reports only the sound's own pause: false under pauseAll() alone, and false for an id that is
// gone.
bool MixerAudioPlayer::isInstancePaused(SoundId id) const {
    auto& m = *impl_;
    if (m.music && m.music->id == id) return m.music->paused;
    auto it = m.effects.find(id);
    return it != m.effects.end() && it->second.paused;
}

// Plays a live sound from its beginning and clears its own pause. Under pauseAll() the sound goes
// back to waiting, and resumeAll() starts it.
void MixerAudioPlayer::playInstance(SoundId id) {
    auto& m = *impl_;
    if (m.music && m.music->id == id) {
        Impl::Music& mu = *m.music;
        mu.paused = false;
        if (mu.started) {
            // From the top, at once: a restart is not a change of track.
            if (m.open) lib().Mix_HaltMusic();
            // Marks the track as waiting again so that tryStartMusic() accepts it; the zero fade
            // skips the fade-in.
            mu.started = false;
            mu.fadeMs = 0;
        }
        m.tryStartMusic();
        return;
    }
    auto it = m.effects.find(id);
    if (it == m.effects.end()) return;
    Impl::Effect& e = it->second;
    e.paused = false;
    if (m.allPaused) {
        // Restarting now would sound through the pause, so the channel is halted and given up. A
        // channel of 0 or more exists only with a device open, so lib() can be used here.
        if (e.channel >= 0) lib().Mix_HaltChannel(e.channel);
        m.release(e);
        e.started = false;
        return;
    }
    // This also covers a one-shot that has ended but was not yet retired: it still owns its
    // channel and plays again there.
    if (e.channel >= 0) {
        // Playing a chunk on its own channel restarts it and clears the pause.
        if (lib().Mix_PlayChannelTimed(e.channel, e.chunk, e.loop ? -1 : 0, -1) < 0) {
            Log::error("audio: clip '", e.clip, "' does not play (", SDL_GetError(), ")");
            m.erase(id);
        }
        return;
    }
    if (!m.startEffect(id, e)) m.erase(id);
}

void MixerAudioPlayer::pauseInstance(SoundId id) {
    auto& m = *impl_;
    if (m.music && m.music->id == id) {
        // While this track waits, the stream may still hold the old one fading out, which is left
        // to finish. The paused flag then keeps tryStartMusic() from starting this one.
        if (m.open && m.music->started && !m.music->paused && !m.allPaused) lib().Mix_PauseMusic();
        m.music->paused = true;
        return;
    }
    auto it = m.effects.find(id);
    if (it == m.effects.end()) return;
    it->second.paused = true;
    if (it->second.channel >= 0) lib().Mix_Pause(it->second.channel);
}

void MixerAudioPlayer::resumeInstance(SoundId id) {
    auto& m = *impl_;
    if (m.music && m.music->id == id) {
        Impl::Music& mu = *m.music;
        if (!mu.paused) return;
        mu.paused = false;
        if (!mu.started)
            m.tryStartMusic();
        else if (m.open && !m.allPaused)
            lib().Mix_ResumeMusic();
        return;
    }
    auto it = m.effects.find(id);
    if (it == m.effects.end() || !it->second.paused) return;
    Impl::Effect& e = it->second;
    e.paused = false;
    // Clearing the flag is enough here: resumeAll() resumes the channel or starts the sound if it
    // was waiting.
    if (m.allPaused) return;
    if (e.started) {
        if (e.channel >= 0) lib().Mix_Resume(e.channel);
    } else if (!m.startEffect(id, e)) {
        m.erase(id);
    }
}

void MixerAudioPlayer::stopInstance(SoundId id) {
    auto& m = *impl_;
    if (m.music && m.music->id == id) {
        // If the track had not started, whatever is on the stream is the old track's fade, and
        // that runs on.
        if (m.open && m.music->started) lib().Mix_HaltMusic();
        m.music.reset();
        return;
    }
    auto it = m.effects.find(id);
    if (it == m.effects.end()) return;
    if (it->second.channel >= 0) lib().Mix_HaltChannel(it->second.channel);
    m.erase(id);
}

}  // namespace engine
