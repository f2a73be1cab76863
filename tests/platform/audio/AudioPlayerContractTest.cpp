// The rules every AudioPlayer keeps, run against each implementation: the
// recording player, the SDL_mixer player on the dummy driver, and the mixer
// player running silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "platform/audio/AudioTestFiles.h"
#include "platform/audio/ClipFolder.h"
#include "platform/audio/MixerAudioPlayer.h"
#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/core/Log.h"

using engine::AudioPlayer;
using engine::Log;
using engine::SoundId;

namespace {

// One implementation to run the contract against. The name becomes part of the test name, so it
// must be unique and made of letters and digits. A factory is stored instead of a player so that
// each test starts with a new one.
struct PlayerKind {
    const char* name;
    // Makes a player whose clips live in the folder; "nope" must be missing.
    std::function<std::unique_ptr<AudioPlayer>(const vestro_test::TempClipFolder&)> make;
};

// Lets GoogleTest print the parameter by name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const PlayerKind& k) { return out << k.name; }

const PlayerKind kKinds[] = {
    {"Recording",
     [](const vestro_test::TempClipFolder&) {
         auto p = std::make_unique<engine::RecordingAudioPlayer>();
         // This player is not given the folder, so the missing clip has to be declared. For the
         // mixer kinds "nope" is missing simply because SetUp never writes it.
         p->setMissing("nope");
         return std::unique_ptr<AudioPlayer>(std::move(p));
     }},
    {"Mixer",
     [](const vestro_test::TempClipFolder& f) {
         // The ClipFolder is a temporary that ends with this statement, so a resolver the player
         // keeps must not refer back to it.
         auto p = std::make_unique<engine::MixerAudioPlayer>(engine::ClipFolder(f.path()).resolver());
         // Without this check a player that fell back to silence could pass and merely repeat the
         // MixerSilent run. ADD_FAILURE is used because the fatal macros need a function returning
         // void.
         if (p->isSilent()) ADD_FAILURE() << "the dummy audio driver did not open";
         return std::unique_ptr<AudioPlayer>(std::move(p));
     }},
    {"MixerSilent",
     [](const vestro_test::TempClipFolder& f) {
         engine::MixerAudioSettings s;
         s.openDevice = false;
         return std::unique_ptr<AudioPlayer>(
             std::make_unique<engine::MixerAudioPlayer>(engine::ClipFolder(f.path()).resolver(), s));
     }},
};

class AudioPlayerContract : public testing::TestWithParam<PlayerKind> {
protected:
    void SetUp() override {
        // Must come before the player is made, since SDL reads the variable when it opens audio.
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Log::setPrinting(false);
        // The log is shared between tests, so errors left by an earlier one would satisfy the
        // checks that look for an error.
        Log::clear();
        for (const char* clip : {"click", "feet", "BG_Menu", "BG1"}) clips_.writeWav(clip);
        player_ = GetParam().make(clips_);
    }
    void TearDown() override {
        // The player goes first, while its clip files still exist and printing is still off.
        player_.reset();
        Log::setPrinting(true);
    }
    // A sound counts as live exactly when the player can still give a handle for its id.
    bool live(SoundId id) { return player_->instance(id).has_value(); }

    // Declared before player_ so that it is destroyed after it.
    vestro_test::TempClipFolder clips_;
    std::unique_ptr<AudioPlayer> player_;
};

TEST_P(AudioPlayerContract, EveryPlayReturnsAFreshLiveId) {
    std::set<SoundId> seen;
    for (int i = 0; i < 3; ++i) {
        SoundId id = player_->playOnce("click");
        EXPECT_TRUE(live(id)) << "click " << i;
        // insert() reports false in second when the id is already in the set, which exposes a
        // repeated id across one-shots, loops and music.
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
    }
    SoundId loop = player_->playLoop("feet");
    SoundId music = player_->playMusic("BG_Menu");
    EXPECT_TRUE(seen.insert(loop).second);
    EXPECT_TRUE(seen.insert(music).second);
    EXPECT_TRUE(live(loop));
    EXPECT_TRUE(live(music));
    EXPECT_FALSE(seen.count(SoundId::None));
}

TEST_P(AudioPlayerContract, UnknownIdsReadAsNone) {
    EXPECT_FALSE(live(SoundId::None));
    EXPECT_FALSE(live(static_cast<SoundId>(9999)));
    SoundId id = player_->playLoop("feet");
    // The id just after the newest one has not been handed out, so it must not resolve even if ids
    // are simply counted upwards.
    EXPECT_FALSE(live(static_cast<SoundId>(static_cast<std::uint64_t>(id) + 1)));
}

TEST_P(AudioPlayerContract, StoppedSoundIsGoneForGoodAndItsIdNeverComesBack) {
    SoundId first = player_->playLoop("feet");
    auto inst = player_->instance(first);
    ASSERT_TRUE(inst);
    inst->stop();
    EXPECT_FALSE(live(first));
    // The handle was taken before the stop and must notice it too, not only a new lookup by id.
    EXPECT_FALSE(inst->isAlive());
    // Every later sound gets another id, and the old one keeps reading gone.
    for (int i = 0; i < 5; ++i) {
        SoundId next = player_->playLoop("feet");
        EXPECT_NE(next, first);
        EXPECT_TRUE(live(next));
    }
    player_->update();
    EXPECT_FALSE(live(first));
}

TEST_P(AudioPlayerContract, HandleToAGoneSoundDoesNothing) {
    SoundId id = player_->playLoop("feet");
    // Copies the handle out of the optional so it can be used after the sound has gone; each call
    // below must then be harmless.
    auto inst = *player_->instance(id);
    inst.stop();
    inst.pause();
    EXPECT_FALSE(inst.isPaused());
    inst.play();
    inst.resume();
    inst.stop();
    EXPECT_FALSE(live(id));
}

TEST_P(AudioPlayerContract, PauseResumeAndPlayAgain) {
    SoundId id = player_->playLoop("feet");
    auto inst = *player_->instance(id);
    EXPECT_FALSE(inst.isPaused());
    inst.pause();
    EXPECT_TRUE(inst.isPaused());
    player_->update();  // a paused loop is still there next frame
    ASSERT_TRUE(live(id));
    // Reads the state through a new handle, so the pause must belong to the sound and not to the
    // handle that set it.
    EXPECT_TRUE(player_->instance(id)->isPaused());
    inst.resume();
    EXPECT_FALSE(inst.isPaused());
    inst.pause();
    inst.play();  // the footstep pattern: paused, then played again
    EXPECT_FALSE(inst.isPaused());
    EXPECT_TRUE(live(id));
}

TEST_P(AudioPlayerContract, NewMusicReplacesTheOldOne) {
    SoundId menu = player_->playMusic("BG_Menu");
    EXPECT_EQ(player_->currentMusic(), menu);
    SoundId level = player_->playMusic("BG1");
    EXPECT_EQ(player_->currentMusic(), level);
    // No update() runs in between: the old track's id reads as gone as soon as the new one is
    // asked for.
    EXPECT_FALSE(live(menu));
    EXPECT_TRUE(live(level));
    player_->instance(level)->stop();
    EXPECT_EQ(player_->currentMusic(), SoundId::None);
}

TEST_P(AudioPlayerContract, MissingClipLogsAndReadsAsGone) {
    SoundId a = player_->playOnce("nope");
    SoundId b = player_->playLoop("nope");
    SoundId m = player_->playMusic("nope");
    EXPECT_TRUE(Log::contains("'nope'", engine::LogLevel::Error));
    for (SoundId id : {a, b, m}) {
        // A failed play still returns an id of its own, distinct from None and from other
        // failures, so callers can keep it like any other and find the sound gone.
        EXPECT_NE(id, SoundId::None);
        EXPECT_FALSE(live(id));
    }
    EXPECT_EQ(std::set<SoundId>({a, b, m}).size(), 3u);
    player_->update();
}

TEST_P(AudioPlayerContract, MissingMusicKeepsTheCurrentTrack) {
    SoundId menu = player_->playMusic("BG_Menu");
    player_->playMusic("nope");
    // The failed request must not stop the running track or become the current one.
    EXPECT_EQ(player_->currentMusic(), menu);
    EXPECT_TRUE(live(menu));
}

TEST_P(AudioPlayerContract, EmptyClipNameIsRefused) {
    SoundId id = player_->playOnce("");
    EXPECT_FALSE(live(id));
    EXPECT_TRUE(Log::count(engine::LogLevel::Error) > 0);
}

TEST_P(AudioPlayerContract, VolumesAreSeparate) {
    player_->setEffectsVolume(0.0f);
    EXPECT_FLOAT_EQ(player_->effectsVolume(), 0.0f);
    // Relies on a new player starting with both volumes at 1.
    EXPECT_FLOAT_EQ(player_->musicVolume(), 1.0f);
    player_->setEffectsVolume(1.0f);
    player_->setMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(player_->effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player_->musicVolume(), 0.0f);
}

TEST_P(AudioPlayerContract, VolumesAreClampedAndNaNIsSilence) {
    struct Case {
        float in, out;
    };
    // Values are clamped to 0..1, so 7 reads back as 1 and -0.5 as 0. NaN needs its own rule
    // because every ordered comparison with it is false, so a plain clamp cannot be relied on to
    // give 0.
    const Case cases[] = {{-0.5f, 0.0f},
                          {0.25f, 0.25f},
                          {1.0f, 1.0f},
                          {7.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        player_->setEffectsVolume(c.in);
        player_->setMusicVolume(c.in);
        EXPECT_FLOAT_EQ(player_->effectsVolume(), c.out) << "in " << c.in;
        EXPECT_FLOAT_EQ(player_->musicVolume(), c.out) << "in " << c.in;
    }
}

// Zero volume is neither a stop nor a pause: both sounds must survive an update().
TEST_P(AudioPlayerContract, MutedSoundsKeepPlaying) {
    player_->setEffectsVolume(0.0f);
    player_->setMusicVolume(0.0f);
    SoundId loop = player_->playLoop("feet");
    SoundId music = player_->playMusic("BG_Menu");
    player_->update();
    EXPECT_TRUE(live(loop));
    EXPECT_TRUE(live(music));
}

TEST_P(AudioPlayerContract, ResumeAllLeavesWhatTheGamePausedPaused) {
    SoundId feet = player_->playLoop("feet");
    SoundId other = player_->playLoop("click");
    // The pause on one sound and the pause on the whole player are separate states. Here feet has
    // both and other has only the second, so resumeAll() frees other and leaves feet paused.
    player_->instance(feet)->pause();
    player_->pauseAll();
    EXPECT_TRUE(player_->isAllPaused());
    // The overlay's pause is not the game's: the other loop does not read paused.
    EXPECT_FALSE(player_->instance(other)->isPaused());
    player_->resumeAll();
    EXPECT_FALSE(player_->isAllPaused());
    EXPECT_TRUE(player_->instance(feet)->isPaused());
    EXPECT_FALSE(player_->instance(other)->isPaused());
}

TEST_P(AudioPlayerContract, SoundsAskedForWhileAllPausedAreKept) {
    player_->pauseAll();
    SoundId loop = player_->playLoop("feet");
    SoundId music = player_->playMusic("BG1");
    // An update while everything is paused must not take sounds that have not begun to be heard
    // for finished ones.
    player_->update();
    EXPECT_TRUE(live(loop));
    EXPECT_TRUE(live(music));
    player_->resumeAll();
    player_->update();
    EXPECT_TRUE(live(loop));
    EXPECT_EQ(player_->currentMusic(), music);
}

TEST_P(AudioPlayerContract, PauseAllIsNotCounted) {
    player_->pauseAll();
    player_->pauseAll();
    player_->resumeAll();
    // Two pauses and one resume leave nothing paused, so the state is a flag and not a depth.
    EXPECT_FALSE(player_->isAllPaused());
}

TEST_P(AudioPlayerContract, FadeLengthsOutOfRangeStillSwitchMusic) {
    const float fades[] = {-1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f};
    SoundId last = SoundId::None;
    for (float f : fades) {
        SoundId id = player_->playMusic("BG1", f);
        EXPECT_EQ(player_->currentMusic(), id) << "fade " << f;
        // On the first pass last is None, which is never live. After that it is the previous
        // track, which must read as gone at once, even under a fade of 1e9. Playing the same clip
        // again still gives a new id.
        EXPECT_FALSE(live(last));
        last = id;
    }
}

// Runs each test once per entry in kKinds and ends its name with the player's, as in
// PauseAllIsNotCounted/Mixer.
INSTANTIATE_TEST_SUITE_P(Players, AudioPlayerContract, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<PlayerKind>& i) { return std::string(i.param.name); });

}  // namespace
