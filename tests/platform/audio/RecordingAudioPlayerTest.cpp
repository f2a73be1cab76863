/*
 * Checks the player that records calls as events for other tests to read. Each test makes calls on
 * player_, then compares the event list, or the queries about a single id, with what was asked.
 * Sounds end here only when told to, by stop(), finish() or a new piece of music, so results do
 * not depend on time. Errors go to the shared log, which is emptied before each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/RecordingAudioPlayer.h"
#include "platform/core/Log.h"

using engine::Log;
using engine::RecordingAudioPlayer;
using engine::SoundId;
using Action = RecordingAudioPlayer::Action;

namespace {

// A new player is built for each test, so event lists start empty. The log is shared by the whole
// program and has to be cleared by hand.
class RecordingAudioPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        Log::setPrinting(false);
        Log::clear();
    }
    void TearDown() override { Log::setPrinting(true); }
    RecordingAudioPlayer player_;
};

TEST_F(RecordingAudioPlayerTest, RecordsClipsVolumesAndLoops) {
    SoundId click = player_.playOnce("click");
    SoundId feet = player_.playLoop("feet", 0.5f);
    SoundId music = player_.playMusic("BG_Menu", 2.0f);

    // ASSERT, because the lines below index the list and must not run if it is shorter.
    ASSERT_EQ(player_.events().size(), 3u);
    const auto& e = player_.events();
    EXPECT_EQ(e[0].action, Action::PlayOnce);
    EXPECT_EQ(e[0].clip, "click");
    EXPECT_EQ(e[0].id, click);
    EXPECT_EQ(e[1].action, Action::PlayLoop);
    // What value holds depends on the action: the volume for a loop, the fade in seconds for
    // music.
    EXPECT_FLOAT_EQ(e[1].value, 0.5f);
    EXPECT_EQ(e[2].action, Action::PlayMusic);
    EXPECT_FLOAT_EQ(e[2].value, 2.0f);

    EXPECT_EQ(player_.clipOf(feet), "feet");
    EXPECT_FLOAT_EQ(player_.volumeOf(feet), 0.5f);
    EXPECT_FLOAT_EQ(player_.volumeOf(click), 1.0f);
    EXPECT_TRUE(player_.isLooping(feet));
    EXPECT_FALSE(player_.isLooping(click));
    EXPECT_TRUE(player_.isMusic(music));
    EXPECT_FALSE(player_.isMusic(feet));
}

TEST_F(RecordingAudioPlayerTest, ThreeQuickClicksAreThreeOverlappingSounds) {
    SoundId a = player_.playOnce("click");
    SoundId b = player_.playOnce("click");
    SoundId c = player_.playOnce("click");
    EXPECT_EQ(player_.count(Action::PlayOnce, "click"), 3u);
    // Live ids come in the order the sounds were started.
    EXPECT_EQ(player_.liveSounds(), (std::vector<SoundId>{a, b, c}));
}

TEST_F(RecordingAudioPlayerTest, InstanceOperationsAreRecordedInOrder) {
    SoundId feet = player_.playLoop("feet");
    auto inst = *player_.instance(feet);
    inst.pause();
    inst.play();
    inst.pause();
    inst.resume();
    inst.stop();
    // The list starts with the loop itself, so five calls on the instance give six events. play()
    // on a paused sound is recorded as Play, not as Resume.
    std::vector<Action> actions;
    for (const auto& e : player_.events()) {
        actions.push_back(e.action);
        EXPECT_EQ(e.clip, "feet");
        EXPECT_EQ(e.id, feet);
    }
    EXPECT_EQ(actions, (std::vector<Action>{Action::PlayLoop, Action::Pause, Action::Play, Action::Pause,
                                            Action::Resume, Action::Stop}));
}

TEST_F(RecordingAudioPlayerTest, OperationsOnGoneIdsAreNotRecorded) {
    SoundId feet = player_.playLoop("feet");
    auto inst = *player_.instance(feet);
    inst.stop();
    // Drops the loop and its stop, so that whatever is left at the end came from calls on a dead
    // id.
    player_.clearEvents();
    inst.pause();
    inst.play();
    inst.resume();
    inst.stop();
    player_.finish(feet);
    // An id this player never handed out is ignored just like one that has ended.
    player_.finish(static_cast<SoundId>(12345));
    EXPECT_TRUE(player_.events().empty());
}

TEST_F(RecordingAudioPlayerTest, FinishEndsASoundAsItsClipWouldEnd) {
    SoundId click = player_.playOnce("click");
    SoundId feet = player_.playLoop("feet");
    player_.finish(click);
    EXPECT_FALSE(player_.instance(click));
    // Ending one sound leaves the others alone.
    EXPECT_TRUE(player_.instance(feet));
    EXPECT_EQ(player_.count(Action::Finish, "click"), 1u);
    // What is known about the id stays readable after it ended.
    EXPECT_EQ(player_.clipOf(click), "click");
}

TEST_F(RecordingAudioPlayerTest, FinishedMusicLeavesNoCurrentMusic) {
    SoundId music = player_.playMusic("BG1");
    player_.finish(music);
    // The finished track does not linger as the current one, just as after a stop.
    EXPECT_EQ(player_.currentMusic(), SoundId::None);
}

// Each request enters the history, a repeated track included. Only the newest piece stays live, so
// three requests leave one live sound.
TEST_F(RecordingAudioPlayerTest, MusicHistoryAndFades) {
    player_.playMusic("BG_Menu");
    player_.playMusic("BG1", 0.0f);
    player_.playMusic("BG_Menu", 3.0f);
    EXPECT_EQ(player_.musicHistory(), (std::vector<std::string>{"BG_Menu", "BG1", "BG_Menu"}));
    // No fade was passed for the first track, so the event must hold the default rather than zero.
    EXPECT_FLOAT_EQ(player_.events()[0].value, engine::AudioPlayer::kDefaultMusicFadeSeconds);
    EXPECT_EQ(player_.liveSounds().size(), 1u);
}

TEST_F(RecordingAudioPlayerTest, GlobalChangesAreRecorded) {
    player_.setEffectsVolume(0.0f);
    player_.setMusicVolume(2.0f);
    player_.pauseAll();
    player_.resumeAll();
    const auto& e = player_.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].action, Action::EffectsVolume);
    EXPECT_FLOAT_EQ(e[0].value, 0.0f);
    EXPECT_EQ(e[1].action, Action::MusicVolume);
    EXPECT_FLOAT_EQ(e[1].value, 1.0f);  // clamped before it is recorded
    EXPECT_EQ(e[2].action, Action::PauseAll);
    EXPECT_EQ(e[3].action, Action::ResumeAll);
    // These calls concern no single sound, so their events carry no id.
    for (const auto& ev : e) EXPECT_EQ(ev.id, SoundId::None);
}

// A sound is heard only if neither pause holds it. The feet get their own pause during pauseAll(),
// so resumeAll() brings back the click but not the feet.
TEST_F(RecordingAudioPlayerTest, SoundingFollowsBothPauses) {
    SoundId feet = player_.playLoop("feet");
    SoundId click = player_.playOnce("click");
    EXPECT_TRUE(player_.isSounding(feet));
    player_.pauseAll();
    EXPECT_FALSE(player_.isSounding(feet));
    EXPECT_FALSE(player_.isSounding(click));
    player_.instance(feet)->pause();
    player_.resumeAll();
    EXPECT_FALSE(player_.isSounding(feet));
    EXPECT_TRUE(player_.isSounding(click));
}

TEST_F(RecordingAudioPlayerTest, MissingClipIsAnErrorAndNotPlayed) {
    player_.setMissing("Spin");
    SoundId id = player_.playOnce("Spin");
    EXPECT_FALSE(player_.instance(id));
    EXPECT_TRUE(Log::contains("'Spin'", engine::LogLevel::Error));
    // A failed request leaves an error in the log but no event, so counting events never counts a
    // sound that did not start.
    EXPECT_EQ(player_.count(Action::PlayOnce), 0u);
    // The id of a failed request is unknown to the player, unlike that of a sound that played and
    // ended, whose clip stays readable.
    EXPECT_EQ(player_.clipOf(id), "");
}

// Unlike the mixer player without a device, where a one-shot ends at the next update(), this one
// keeps it until finish() or stop().
TEST_F(RecordingAudioPlayerTest, UpdateIsCountedAndEndsNothing) {
    SoundId click = player_.playOnce("click");
    player_.update();
    player_.update();
    EXPECT_EQ(player_.updates(), 2);
    EXPECT_TRUE(player_.instance(click));
}

}  // namespace
