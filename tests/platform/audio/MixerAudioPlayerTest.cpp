// The SDL_mixer player on SDL's dummy audio driver, checked against what
// SDL_mixer itself reports about its channels and music stream.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioTestFiles.h"
#include "platform/audio/MixerAudioPlayer.h"
#include "platform/core/Log.h"

using engine::ClipFolder;
using engine::Log;
using engine::LogLevel;
using engine::MixerAudioPlayer;
using engine::MixerAudioSettings;
using engine::SoundId;

namespace {

// Lists the volumes of the busy channels in channel order, so one comparison checks both how many
// sounds play and how loud. The -1 arguments only query: they change neither the channel count nor
// a volume. A paused channel still counts as playing.
std::vector<int> playingChannelVolumes() {
    std::vector<int> v;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) v.push_back(Mix_Volume(ch, -1));
    return v;
}

// Reads the title tag of the track on the music stream, which writeWav() set to the clip name.
// Without music it gives an empty string, so comparing with a name also proves that something is
// playing.
std::string musicTitle() { return Mix_PlayingMusic() ? Mix_GetMusicTitle(nullptr) : std::string(); }

// Gives each test its own clip folder and at most one player in player_. The player is an optional
// so that a test picks the settings first, and can destroy the player and build another. clips_ is
// declared before it and so outlives it.
class MixerAudioPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. This has to happen
        // before a player opens the device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setPrinting(false);
        Log::clear();
        // Each clip lasts the default 4 seconds, long enough for a one-shot to be still playing
        // when a test looks at it. Names not listed here, such as "Spin", serve as missing clips.
        for (const char* clip : {"click", "feet", "Jump", "BG_Menu", "BG1"}) clips_.writeWav(clip);
    }
    void TearDown() override {
        // The player goes first, while printing is still off and its files still exist.
        player_.reset();
        Log::setPrinting(true);
    }
    // emplace() destroys the player held before it builds the new one, so two never overlap here,
    // and a reference from an earlier call is dead afterwards.
    MixerAudioPlayer& make(MixerAudioSettings settings = {}) {
        player_.emplace(ClipFolder(clips_.path()).resolver(), settings);
        return *player_;
    }
    // For tests that need a working device. The failure is recorded but does not end the test,
    // since a function that returns a value can't use the ASSERT macros.
    MixerAudioPlayer& open(MixerAudioSettings settings = {}) {
        auto& p = make(settings);
        if (p.isSilent()) ADD_FAILURE() << "the dummy audio driver did not open";
        return p;
    }

    vestro_test::TempClipFolder clips_;
    std::optional<MixerAudioPlayer> player_;
};

TEST_F(MixerAudioPlayerTest, OpensOnTheDummyDriverWithTheChannelsAsked) {
    MixerAudioSettings s;
    s.channels = 12;
    auto& p = open(s);
    EXPECT_EQ(p.channelCount(), 12);
    EXPECT_EQ(Mix_AllocateChannels(-1), 12);
}

TEST_F(MixerAudioPlayerTest, OneShotPlaysOnItsOwnChannel) {
    auto& p = open();
    SoundId id = p.playOnce("Jump");
    EXPECT_TRUE(p.instance(id));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(playingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME});
}

TEST_F(MixerAudioPlayerTest, OverlappingClicksDoNotCutEachOtherOff) {
    auto& p = open();
    std::vector<SoundId> ids{p.playOnce("click"), p.playOnce("click"), p.playOnce("click")};
    EXPECT_EQ(Mix_Playing(-1), 3);
    // All three channels are still busy, so update() must not retire any of the sounds.
    p.update();
    for (SoundId id : ids) EXPECT_TRUE(p.instance(id)) << id;
}

TEST_F(MixerAudioPlayerTest, ChannelsGrowWhenAllAreBusy) {
    MixerAudioSettings s;
    s.channels = 4;
    auto& p = open(s);
    std::vector<SoundId> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(p.playLoop("feet"));
    EXPECT_EQ(Mix_Playing(-1), 10);
    // At least 10, not exactly 10: the test leaves open how many channels are added at a time.
    EXPECT_GE(p.channelCount(), 10);
    EXPECT_EQ(Mix_AllocateChannels(-1), p.channelCount());
    for (SoundId id : ids) EXPECT_TRUE(p.instance(id));
}

TEST_F(MixerAudioPlayerTest, BeyondTheChannelCapASoundIsDroppedWithAWarning) {
    MixerAudioSettings s;
    s.channels = 2;
    s.maxChannels = 3;
    auto& p = open(s);
    // The third loop makes the player grow from 2 channels to its cap of 3. With all of them
    // looping, none comes free for the click.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.instance(p.playLoop("feet")));
    SoundId dropped = p.playOnce("click");
    EXPECT_FALSE(p.instance(dropped));
    EXPECT_TRUE(Log::contains("'click' dropped", LogLevel::Warning));
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(MixerAudioPlayerTest, EndedSoundsAreRetiredAtUpdate) {
    auto& p = open();
    SoundId once = p.playOnce("Jump");
    SoundId loop = p.playLoop("feet");
    // As if both clips had run out on the audio thread.
    Mix_HaltChannel(-1);
    p.update();
    EXPECT_FALSE(p.instance(once));
    EXPECT_FALSE(p.instance(loop));
}

// With a single channel the second sound must reuse the one the first has just left. If the player
// still tied that channel to the old id, pausing or updating could act on the wrong sound.
TEST_F(MixerAudioPlayerTest, AChannelFreedBehindOurBackIsNotTakenForANewerSound) {
    MixerAudioSettings s;
    s.channels = 1;
    auto& p = open(s);
    SoundId first = p.playOnce("Jump");
    Mix_HaltChannel(-1);  // the clip ends between two frames
    SoundId second = p.playOnce("click");
    EXPECT_FALSE(p.instance(first));
    ASSERT_TRUE(p.instance(second));
    p.instance(second)->pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    p.update();
    EXPECT_TRUE(p.instance(second));
}

TEST_F(MixerAudioPlayerTest, LoopPauseResumeAndStopReachTheChannel) {
    auto& p = open();
    SoundId feet = p.playLoop("feet");
    // The instance is copied out of the optional and used for the whole test, so each call must
    // reach the channel that feet holds at that moment.
    auto inst = *p.instance(feet);
    inst.pause();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_Playing(-1), 1);  // paused still holds its channel
    inst.resume();
    EXPECT_EQ(Mix_Paused(-1), 0);
    inst.pause();
    // play() on a paused sound continues it on the channel it already has; a second channel would
    // make the count below 2.
    inst.play();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    inst.stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
    // stop() retires the id at once, with no update() in between.
    EXPECT_FALSE(p.instance(feet));
}

TEST_F(MixerAudioPlayerTest, ChannelVolumeIsSoundVolumeTimesEffectsVolume) {
    struct Case {
        float sound, effects;
        int channel;
    };
    // The last column is sound x effects x 128, SDL_mixer's full volume: 0.5 x 0.5 x 128 = 32. A
    // volume of zero still expects an entry, as the sound keeps playing unheard.
    const Case cases[] = {{1.0f, 1.0f, 128}, {0.5f, 1.0f, 64}, {0.5f, 0.5f, 32}, {1.0f, 0.0f, 0}, {0.0f, 1.0f, 0}};
    for (const Case& c : cases) {
        auto& p = open();
        p.setEffectsVolume(c.effects);
        p.playLoop("feet", c.sound);
        EXPECT_EQ(playingChannelVolumes(), std::vector<int>{c.channel}) << c.sound << " x " << c.effects;
        // Ends this case's loop, so that the next list holds one volume again.
        player_.reset();
    }
}

TEST_F(MixerAudioPlayerTest, EffectsVolumeReachesSoundsAlreadyPlaying) {
    auto& p = open();
    p.playLoop("feet", 0.5f);
    p.playOnce("click");
    p.setEffectsVolume(0.5f);
    auto v = playingChannelVolumes();
    // Sorted because the test does not fix which sound gets which channel: the loop gives 0.5 x
    // 0.5 x 128 = 32, the click 1 x 0.5 x 128 = 64.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{32, 64}));
}

TEST_F(MixerAudioPlayerTest, MutingEffectsLeavesMusicAndTheReverse) {
    auto& p = open();
    p.playLoop("feet");
    p.playMusic("BG_Menu", 0.0f);
    p.setEffectsVolume(0.0f);
    EXPECT_EQ(playingChannelVolumes(), std::vector<int>{0});
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_TRUE(Mix_PlayingMusic());

    p.setEffectsVolume(1.0f);
    p.setMusicVolume(0.0f);
    EXPECT_EQ(playingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME});
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_TRUE(Mix_PlayingMusic());  // muted, not stopped
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioPlayerTest, MusicVolumeSetBeforeAnyMusicApplies) {
    auto& p = open();
    p.setMusicVolume(0.0f);
    p.playMusic("BG_Menu", 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(MixerAudioPlayerTest, MissingClipLogsItsNameAndFileOnce) {
    auto& p = open();
    SoundId a = p.playOnce("Spin");
    SoundId b = p.playOnce("Spin");
    EXPECT_FALSE(p.instance(a));
    EXPECT_FALSE(p.instance(b));
    auto file = (clips_.path() / "Spin.wav").string();
    EXPECT_TRUE(Log::contains("'Spin'", LogLevel::Error));
    EXPECT_TRUE(Log::contains(file, LogLevel::Error));
    // Two failed requests but one error: a clip that could not be loaded is reported the first
    // time only.
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(p.instance(p.playOnce("click")));  // the player carries on
}

TEST_F(MixerAudioPlayerTest, UndecodableClipLogsItsNameAndFile) {
    // The same bad file is asked for as an effect and as music, and must fail both ways.
    auto bad = clips_.writeGarbage("Reward");
    auto& p = open();
    EXPECT_FALSE(p.instance(p.playOnce("Reward")));
    EXPECT_FALSE(p.instance(p.playMusic("Reward")));
    EXPECT_TRUE(Log::contains("'Reward'", LogLevel::Error));
    EXPECT_TRUE(Log::contains(bad.string(), LogLevel::Error));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioPlayerTest, NameThatWouldLeaveTheFolderIsAMissingClip) {
    std::filesystem::create_directories(clips_.path() / "inner");
    // Built by hand, since make() would use the outer folder, where the clips are. The inner one
    // is empty.
    auto& p = player_.emplace(ClipFolder(clips_.path() / "inner").resolver());
    // click.wav exists one level up; the name must not reach it.
    EXPECT_FALSE(p.instance(p.playOnce("../click")));
    EXPECT_TRUE(Log::contains("'../click'", LogLevel::Error));
}

TEST_F(MixerAudioPlayerTest, ClipsAreLoadedOnceAndCached) {
    auto& p = open();
    EXPECT_TRUE(p.instance(p.playOnce("click")));
    // With the file gone, the second request can only succeed from what the player kept in memory.
    std::filesystem::remove(clips_.path() / "click.wav");
    EXPECT_TRUE(p.instance(p.playOnce("click")));
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

TEST_F(MixerAudioPlayerTest, ResolverIsAskedWithTheClipName) {
    std::vector<std::string> asked;
    player_.emplace([&](std::string_view clip) {
        asked.emplace_back(clip);
        return clips_.path() / "click.wav";
    });
    player_->playOnce("Item_Gold");
    player_->playOnce("Item_Gold");
    player_->playLoop("feet");
    // The cache goes by clip name, not by file: the second "Item_Gold" asks nothing, while "feet"
    // is asked for although it leads to the same click.wav.
    EXPECT_EQ(asked, (std::vector<std::string>{"Item_Gold", "feet"}));
    EXPECT_EQ(Mix_Playing(-1), 3);
}

TEST_F(MixerAudioPlayerTest, ResolverThatThrowsIsAMissingClip) {
    player_.emplace([](std::string_view) -> std::filesystem::path { throw std::runtime_error("no table"); });
    // The exception must not escape playOnce(); its text ends up in the log instead.
    EXPECT_FALSE(player_->instance(player_->playOnce("click")));
    EXPECT_TRUE(Log::contains("no table", LogLevel::Error));
}

TEST_F(MixerAudioPlayerTest, MusicLoopsOnTheMusicStream) {
    auto& p = open();
    SoundId id = p.playMusic("BG_Menu", 0.0f);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(musicTitle(), "BG_Menu");
    EXPECT_EQ(Mix_Playing(-1), 0);  // no effect channel taken
    p.update();
    EXPECT_EQ(p.currentMusic(), id);
}

// The new id is current as soon as it is requested, while SDL_mixer still plays the old track. The
// new track starts in the first update() that finds the stream free, so skipping update() would
// leave silence after the fade. Halting the music stands in for the end of the fade and spares the
// test the wait.
TEST_F(MixerAudioPlayerTest, NewMusicWaitsForTheOldOneToFadeOut) {
    auto& p = open();
    SoundId menu = p.playMusic("BG_Menu", 0.0f);
    SoundId level = p.playMusic("BG1", 0.5f);
    EXPECT_FALSE(p.instance(menu));
    EXPECT_EQ(p.currentMusic(), level);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_EQ(musicTitle(), "BG_Menu");
    p.update();
    EXPECT_EQ(musicTitle(), "BG_Menu");  // still fading
    Mix_HaltMusic();                     // the fade reaches silence
    p.update();
    EXPECT_EQ(musicTitle(), "BG1");
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

TEST_F(MixerAudioPlayerTest, MusicFadesFromOneTrackToAnother) {
    auto& p = open();
    p.playMusic("BG_Menu", 0.0f);
    p.playMusic("BG1", 0.05f);
    // Real fades on the dummy device; the bound only guards a stuck fade.
    for (int i = 0; i < 1000 && musicTitle() != "BG1"; ++i) {
        SDL_Delay(5);
        p.update();
    }
    EXPECT_EQ(musicTitle(), "BG1");
    EXPECT_EQ(Log::count(LogLevel::Warning), 0u);
}

TEST_F(MixerAudioPlayerTest, SwitchingAgainDuringAFadeKeepsOnlyTheLastRequest) {
    auto& p = open();
    p.playMusic("BG_Menu", 0.0f);
    p.playMusic("BG1", 0.5f);
    // The same clip as the one fading out, but a new request with its own id. Had the requests
    // queued up, BG1 would be playing after the update below.
    SoundId last = p.playMusic("BG_Menu", 0.5f);
    Mix_HaltMusic();
    p.update();
    EXPECT_EQ(p.currentMusic(), last);
    EXPECT_EQ(musicTitle(), "BG_Menu");
}

TEST_F(MixerAudioPlayerTest, PausedMusicIsCutRatherThanFaded) {
    auto& p = open();
    SoundId menu = p.playMusic("BG_Menu", 0.0f);
    p.instance(menu)->pause();
    // No update() follows before the check, so the new track has to start inside this call in
    // spite of the 0.5 second fade.
    p.playMusic("BG1", 0.5f);
    EXPECT_EQ(musicTitle(), "BG1");
}

TEST_F(MixerAudioPlayerTest, MusicPauseResumeStopAndRestart) {
    auto& p = open();
    auto music = *p.instance(p.playMusic("BG_Menu", 0.0f));
    music.pause();
    EXPECT_TRUE(Mix_PausedMusic());
    music.resume();
    EXPECT_FALSE(Mix_PausedMusic());
    music.pause();
    music.play();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(musicTitle(), "BG_Menu");
    music.stop();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(p.currentMusic(), SoundId::None);
}

// A sound can be held by its own pause() and by pauseAll(), and the two are kept apart. Both loops
// are paused under pauseAll(); resumeAll() frees the click and leaves the feet, whose own pause
// still stands.
TEST_F(MixerAudioPlayerTest, PauseAllHoldsEffectsAndMusicAndGivesBackOnlyWhatItHeld) {
    auto& p = open();
    SoundId feet = p.playLoop("feet");
    p.playLoop("click");
    p.playMusic("BG_Menu", 0.0f);
    p.instance(feet)->pause();  // the runner left the ground

    p.pauseAll();
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_TRUE(Mix_PausedMusic());

    p.resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 1);  // the footsteps stay paused
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_TRUE(p.instance(feet)->isPaused());
}

TEST_F(MixerAudioPlayerTest, SoundsAskedForDuringPauseAllStartAtResumeAll) {
    auto& p = open();
    p.pauseAll();
    SoundId click = p.playOnce("click");
    p.playMusic("BG1", 0.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    // The sound has a valid id and can be controlled although no channel plays it yet.
    EXPECT_TRUE(p.instance(click));
    p.resumeAll();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(musicTitle(), "BG1");
}

TEST_F(MixerAudioPlayerTest, GameResumeDuringPauseAllWaitsForResumeAll) {
    auto& p = open();
    auto feet = *p.instance(p.playLoop("feet"));
    feet.pause();
    p.pauseAll();
    feet.resume();
    // isPaused() tells of the sound's own pause only, so it is false here while the channel is
    // still held by pauseAll().
    EXPECT_FALSE(feet.isPaused());
    EXPECT_EQ(Mix_Paused(-1), 1);  // still held by the overlay
    p.resumeAll();
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(MixerAudioPlayerTest, NoDeviceMeansASilentPlayerThatStillKeepsTheRules) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv() below may invalidate the pointer that getenv() returned.
    std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "vestro-no-such-driver", 1);
    auto& p = make();
    // Put back as soon as the player has tried its device, so the checks and later tests run with
    // the former setting. A variable that was not set is removed, not set to empty.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    EXPECT_TRUE(p.isSilent());
    EXPECT_TRUE(Log::contains("sound is silent", LogLevel::Error));
    SoundId feet = p.playLoop("feet");
    SoundId jump = p.playOnce("Jump");
    SoundId music = p.playMusic("BG1");
    EXPECT_TRUE(p.instance(jump));
    p.update();
    EXPECT_FALSE(p.instance(jump));  // a one-shot lasts one frame
    EXPECT_TRUE(p.instance(feet));
    EXPECT_EQ(p.currentMusic(), music);
    // Clips are looked up without a device too, so a wrong name shows even where there is no
    // sound.
    EXPECT_FALSE(p.instance(p.playOnce("nope")));
    EXPECT_TRUE(Log::contains("'nope'", LogLevel::Error));
}

// Without a device no clip ever runs out, so update() ends one-shots itself. It must pass over a
// paused one, which then ends at the first update() after its resume.
TEST_F(MixerAudioPlayerTest, SilentOneShotPausedBeforeTheFrameEndsStays) {
    MixerAudioSettings s;
    s.openDevice = false;
    auto& p = make(s);
    SoundId jump = p.playOnce("Jump");
    p.instance(jump)->pause();
    p.update();
    ASSERT_TRUE(p.instance(jump));
    p.instance(jump)->resume();
    p.update();
    EXPECT_FALSE(p.instance(jump));
}

TEST_F(MixerAudioPlayerTest, ASecondPlayerAtOnceRunsSilent) {
    auto& first = open();
    MixerAudioPlayer second(ClipFolder(clips_.path()).resolver());
    EXPECT_TRUE(second.isSilent());
    EXPECT_TRUE(Log::contains("another MixerAudioPlayer", LogLevel::Error));
    second.playLoop("feet");
    // SDL_mixer's channels are shared by the whole process, so a sound leaking from the silent
    // player would be counted here.
    EXPECT_EQ(Mix_Playing(-1), 0);
    first.playLoop("feet");
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioPlayerTest, ReopensAfterThePreviousPlayerIsGone) {
    open();
    // Destroying the player must also give up its claim on the device, or the next one would run
    // silent like a second player.
    player_.reset();
    auto& p = open();
    EXPECT_TRUE(p.instance(p.playOnce("click")));
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerAudioPlayerTest, BadSettingsAreLoggedByNameAndCorrected) {
    struct Case {
        MixerAudioSettings settings;
        const char* field;
    };
    // Each case spoils one field and leaves the others at their defaults. The log is cleared every
    // time, so a warning from an earlier case can't satisfy a later one.
    std::vector<Case> cases(4);
    cases[0].settings.channels = 0;
    cases[0].field = "'channels'";
    cases[1].settings.maxChannels = 4;
    cases[1].field = "'maxChannels'";
    cases[2].settings.frequency = -5;
    cases[2].field = "'frequency'";
    cases[3].settings.bufferFrames = 1000;
    cases[3].field = "'bufferFrames'";
    for (const Case& c : cases) {
        Log::clear();
        auto& p = open(c.settings);
        EXPECT_TRUE(Log::contains(c.field, LogLevel::Warning)) << c.field;
        EXPECT_TRUE(p.instance(p.playOnce("click"))) << c.field;
        player_.reset();
    }
}

}  // namespace

TEST_F(MixerAudioPlayerTest, AHeldBackDeviceStartsWhatIsDueWhenItOpens) {
    MixerAudioSettings s;
    s.openLater = true;
    auto& p = make(s);
    EXPECT_TRUE(p.isSilent());
    SoundId loop = p.playLoop("feet", 0.5f);
    SoundId pausedLoop = p.playLoop("feet");
    p.instance(pausedLoop)->pause();
    SoundId once = p.playOnce("Jump");
    // Set before the device exists, so the player has to remember it and apply it on opening: 0.25
    // x 128 = 32.
    p.setMusicVolume(0.25f);
    SoundId music = p.playMusic("BG_Menu", 0.0f);

    p.openDevice();
    ASSERT_FALSE(p.isSilent()) << "the dummy audio driver did not open";
    // The loop sounds at its volume; the one-shot had its turn unheard.
    EXPECT_EQ(playingChannelVolumes(), std::vector<int>{MIX_MAX_VOLUME / 2});
    EXPECT_TRUE(p.instance(loop));
    EXPECT_FALSE(p.instance(once));
    EXPECT_EQ(p.currentMusic(), music);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    p.instance(pausedLoop)->resume();
    EXPECT_EQ(Mix_Playing(-1), 2);
    // A second call must not start the loops again, which would raise the count above 2.
    p.openDevice();  // once only
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(MixerAudioPlayerTest, AHeldBackDeviceOpenedWhilePausedWaitsForTheResume) {
    MixerAudioSettings s;
    s.openLater = true;
    auto& p = make(s);
    p.playLoop("feet");
    p.playMusic("BG_Menu", 0.0f);
    // The pause comes before the device, so opening must not start what is due; that is left to
    // resumeAll().
    p.pauseAll();
    p.openDevice();
    ASSERT_FALSE(p.isSilent()) << "the dummy audio driver did not open";
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(Mix_PlayingMusic());
    p.resumeAll();
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(Mix_PlayingMusic());
}
