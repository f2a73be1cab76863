// The sound service over the recording player: one-shots, music switching,
// the footstep loop, the switches, unknown names and registration.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "data/PrefsKey.h"
#include "sound/SoundName.h"

namespace soundtest {
namespace {

// Each case starts with a running service and an empty event list, so the counts in the tests
// cover only what the test itself asks for.
class SoundManagerTest : public SoundFixture {
protected:
    void SetUp() override {
        SoundFixture::SetUp();
        manager = makeManager();
        ASSERT_NE(manager, nullptr);
        audio.clearEvents();  // the start-up volumes have their own tests
    }

    // Picks the looping sounds that are not music, so background music never counts as a footstep
    // loop.
    std::vector<engine::SoundId> liveLoops() const {
        std::vector<engine::SoundId> loops;
        for (auto id : audio.liveSounds())
            if (audio.isLooping(id) && !audio.isMusic(id)) loops.push_back(id);
        return loops;
    }

    SoundManager* manager = nullptr;
};

// --- one-shots

TEST_F(SoundManagerTest, EachRequestStartsItsOwnOneShot) {
    for (int i = 0; i < 3; ++i) manager->PlaySound(SoundName::SOUND_CLICK);
    ASSERT_EQ(audio.count(Action::PlayOnce, "click"), 3u);
    // Also makes sure that the three indexed reads below are within the list.
    ASSERT_EQ(audio.events().size(), 3u);
    // Each request has an id of its own, so quick clicks overlap instead of restarting one shared
    // sound.
    EXPECT_NE(audio.events()[0].id, audio.events()[1].id);
    EXPECT_NE(audio.events()[1].id, audio.events()[2].id);
    for (const auto& e : audio.events()) {
        EXPECT_TRUE(audio.isSounding(e.id));
        EXPECT_FALSE(audio.isLooping(e.id));
        EXPECT_FLOAT_EQ(e.value, 1.0f);
    }
}

TEST_F(SoundManagerTest, AnEmptyNamePlaysNothingAndIsNoError) {
    // An empty name means "no sound chosen" and stays silent in the log, unlike a name that is
    // missing from the table.
    manager->PlaySound("");
    manager->PlayMusic("");
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, PlaySoundLoopLoopsAtFullVolumeAndReturnsTheId) {
    engine::SoundId id = manager->PlaySoundLoop(SoundName::SOUND_PLAYER_RUN);
    ASSERT_NE(id, engine::SoundId::None);
    EXPECT_TRUE(audio.isLooping(id));
    EXPECT_FALSE(audio.isMusic(id));
    EXPECT_FLOAT_EQ(audio.volumeOf(id), 1.0f);
    EXPECT_EQ(audio.clipOf(id), "feet");
}

// --- music

TEST_F(SoundManagerTest, TheSameTrackTwiceStartsOnce) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    // The service compares the request with the track it is already playing, so asking again does
    // not restart the music.
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    EXPECT_EQ(audio.musicHistory(), std::vector<std::string>{"BG_Menu"});
    EXPECT_EQ(audio.clipOf(audio.currentMusic()), "BG_Menu");
    EXPECT_EQ(manager->musicIndex(), manager->GetIndexSound("BG_Menu"));
}

TEST_F(SoundManagerTest, SwitchingTracksAndBackStartsEachChange) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);        // menu
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_WORLD_1);  // a stage chosen
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_WORLD_1);  // the next stage
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);        // back to the map
    // Four requests give three starts, because the repeated world track in the middle is skipped.
    // The menu track is started afresh on the way back.
    EXPECT_EQ(audio.musicHistory(), (std::vector<std::string>{"BG_Menu", "BG1", "BG_Menu"}));
    EXPECT_EQ(audio.clipOf(audio.currentMusic()), "BG_Menu");
    EXPECT_EQ(manager->musicIndex(), manager->GetIndexSound("BG_Menu"));
}

TEST_F(SoundManagerTest, ATrackThePlayerNoLongerPlaysIsStartedAgain) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    // The service still remembers this track when the player has dropped it. Remembering the index
    // is not enough: the service also has to notice that the sound is gone, or the music would
    // stay silent.
    audio.finish(audio.currentMusic());  // e.g. stopped from outside the service
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    EXPECT_EQ(audio.musicHistory(), (std::vector<std::string>{"BG_Menu", "BG_Menu"}));
    EXPECT_EQ(audio.clipOf(audio.currentMusic()), "BG_Menu");
}

TEST_F(SoundManagerTest, MusicHeldByAnAdOverlayStillCountsAsPlaying) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    // Paused is not the same as finished. If a held track counted as gone, this request would
    // start it a second time.
    audio.pauseAll();
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    EXPECT_EQ(audio.count(Action::PlayMusic), 1u);
}

// --- the footstep loop

TEST_F(SoundManagerTest, StopRunSoundBeforeAnyLoopDoesNothing) {
    // The character may leave the ground before any footsteps have started, so stopping without a
    // loop must be harmless, also when repeated.
    manager->StopRunSound();
    manager->StopRunSound();
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(manager->runLoop(), engine::SoundId::None);
    EXPECT_EQ(manager->runIndex(), SoundManager::kNoRunLoop);
}

TEST_F(SoundManagerTest, PlayRunSoundTwiceKeepsOneLoop) {
    manager->PlayRunSound();
    manager->PlayRunSound();
    EXPECT_EQ(audio.count(Action::PlayLoop, "feet"), 1u);
    EXPECT_EQ(audio.count(Action::Play), 0u);  // a loop that plays is left alone
    ASSERT_EQ(liveLoops().size(), 1u);
    EXPECT_EQ(liveLoops()[0], manager->runLoop());
    // runIndex is the same id as a plain number, so the two must always agree.
    EXPECT_EQ(manager->runIndex(), static_cast<int>(manager->runLoop()));
}

TEST_F(SoundManagerTest, LandingAgainPlaysThePausedLoopFromItsStart) {
    manager->PlayRunSound();  // lands
    const engine::SoundId loop = manager->runLoop();
    // Stopping pauses the loop and keeps its id. The next landing plays that same sound again, so
    // the player never collects more than one footstep loop.
    manager->StopRunSound();  // leaves the ground
    EXPECT_FALSE(audio.isSounding(loop));
    manager->PlayRunSound();  // lands again
    EXPECT_TRUE(audio.isSounding(loop));
    EXPECT_EQ(manager->runLoop(), loop);
    EXPECT_EQ(audio.count(Action::PlayLoop), 1u);
    EXPECT_EQ(audio.count(Action::Pause), 1u);
    // One start, one pause and one resume in all: the second landing goes through Play and not
    // through another PlayLoop.
    EXPECT_EQ(audio.count(Action::Play), 1u);
    EXPECT_EQ(liveLoops(), std::vector<engine::SoundId>{loop});
}

TEST_F(SoundManagerTest, ALoopThePlayerLostIsReplacedByExactlyOne) {
    manager->PlayRunSound();
    const engine::SoundId first = manager->runLoop();
    audio.finish(first);
    // The remembered loop no longer exists in the player, so this must not send it a pause.
    manager->StopRunSound();  // nothing left to pause
    EXPECT_EQ(audio.count(Action::Pause), 0u);
    manager->PlayRunSound();
    // The first call replaces the lost loop and the second finds the new one playing, which makes
    // two PlayLoop events in the whole test.
    manager->PlayRunSound();
    EXPECT_NE(manager->runLoop(), first);
    EXPECT_EQ(audio.count(Action::PlayLoop), 2u);
    EXPECT_EQ(liveLoops(), std::vector<engine::SoundId>{manager->runLoop()});
}

TEST_F(SoundManagerTest, ALoopWhoseIdIs9999IsKeptLikeAnyOther) {
    // The player's ids are counters: use up 9998 of them.
    while (static_cast<int>(audio.playOnce("click")) < 9998) {
    }
    // Drops the thousands of one-shots just played, so that the counts below start from zero.
    audio.clearEvents();
    manager->PlayRunSound();
    // The last one-shot had id 9998, so the loop gets the next one. Stopping here if that fails
    // keeps the test from passing on an ordinary id.
    ASSERT_EQ(static_cast<int>(manager->runLoop()), 9999);
    EXPECT_EQ(manager->runIndex(), 9999);
    manager->PlayRunSound();
    manager->StopRunSound();
    EXPECT_EQ(audio.count(Action::PlayLoop), 1u);
    EXPECT_EQ(audio.count(Action::Pause), 1u);
    EXPECT_FALSE(audio.isSounding(manager->runLoop()));
    manager->PlayRunSound();
    EXPECT_TRUE(audio.isSounding(manager->runLoop()));
    EXPECT_EQ(audio.count(Action::PlayLoop), 1u);
}

TEST_F(SoundManagerTest, AFailedLoopIsTriedAgainAtTheNextLanding) {
    // From here on the player can't play this clip, so starting the loop fails and gives no id to
    // keep.
    audio.setMissing("feet");
    engine::Log::clear();
    manager->PlayRunSound();
    manager->StopRunSound();
    manager->PlayRunSound();
    EXPECT_TRUE(liveLoops().empty());
    EXPECT_TRUE(audio.events().empty());
    std::size_t attempts = 0;
    for (const auto& line : engine::Log::lines())
        if (line.text.find("cannot play clip 'feet'") != std::string::npos) ++attempts;
    // Two landings make two attempts. The stop between them has no loop to act on, and a failed
    // start must not block the later one.
    EXPECT_EQ(attempts, 2u);
}

TEST_F(SoundManagerTest, TheServiceGoingStopsItsLoop) {
    manager->PlayRunSound();
    const engine::SoundId loop = manager->runLoop();
    // The loop lives in the audio player and not in the scene, so the service has to stop it when
    // it is destroyed, or the footsteps would go on.
    scene->destroy(manager->gameObject());
    frame();
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_FALSE(audio.instance(loop).has_value());
    EXPECT_EQ(audio.count(Action::Stop), 1u);
}

// --- switches

TEST_F(SoundManagerTest, EachSwitchSetsItsOwnVolumeOnly) {
    // An empty optional means that the switch is not pressed in that case. True mutes, so it goes
    // with volume 0, and false goes with volume 1.
    struct Case {
        std::optional<bool> sound, music;
        float effects, musicVolume;
    };
    const Case cases[] = {
        {true, std::nullopt, 0.0f, 1.0f},  {std::nullopt, true, 1.0f, 0.0f},  {true, true, 0.0f, 0.0f},
        {false, std::nullopt, 1.0f, 1.0f}, {std::nullopt, false, 1.0f, 1.0f}, {true, false, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // Both switches are put back to audible first, because the same service is used for every
        // case.
        manager->SwitchSound(false);
        manager->SwitchMusic(false);
        if (c.sound) manager->SwitchSound(*c.sound);
        if (c.music) manager->SwitchMusic(*c.music);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effects);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.musicVolume);
    }
}

TEST_F(SoundManagerTest, MutingSoundsLeavesTheMusicPlaying) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    const engine::SoundId music = audio.currentMusic();
    manager->SwitchSound(true);
    EXPECT_TRUE(audio.isSounding(music));
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    // Muting works through the volume alone. Nothing is stopped or paused, so sound can come back
    // without being started again.
    EXPECT_EQ(audio.count(Action::Stop) + audio.count(Action::Pause), 0u);
    // Muted effects are still asked for, silently.
    manager->PlaySound(SoundName::SOUND_CLICK);
    EXPECT_EQ(audio.count(Action::PlayOnce, "click"), 1u);
}

TEST_F(SoundManagerTest, PressingASwitchTwiceRestoresTheVolume) {
    manager->SwitchMusic(true);
    manager->SwitchMusic(false);
    manager->SwitchSound(true);
    manager->SwitchSound(false);
    // Switching back must give the full volume again, not the 0 that muting left behind.
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
}

// --- names that are not in the table

TEST_F(SoundManagerTest, AnUnknownNameIsLoggedAndPlaysNothing) {
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    // Clears the start of the menu music, so an empty event list below means that none of the
    // three unknown names did anything.
    audio.clearEvents();
    engine::Log::clear();

    manager->PlaySound("Jumpp");
    // The table has "feet", so this also shows that upper and lower case matter.
    EXPECT_EQ(manager->PlaySoundLoop("Feet"), engine::SoundId::None);
    manager->PlayMusic("BG7");

    EXPECT_TRUE(audio.events().empty());
    EXPECT_TRUE(engine::Log::contains("'Jumpp'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::contains("'Feet'", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::contains("'BG7'", engine::LogLevel::Error));
    // The menu music plays on and still counts as the current track.
    EXPECT_EQ(audio.clipOf(audio.currentMusic()), "BG_Menu");
    EXPECT_EQ(manager->musicIndex(), manager->GetIndexSound("BG_Menu"));
    // Asking for the track that is already playing must start nothing. If "BG7" had replaced the
    // remembered track, the menu music would start again here.
    manager->PlayMusic(SoundName::SOUND_MUSIC_BG_1);
    EXPECT_TRUE(audio.events().empty());
}

TEST_F(SoundManagerTest, AnUnknownNameIsLoggedOncePerName) {
    engine::Log::clear();
    for (int i = 0; i < 5; ++i) manager->PlaySound("nope");
    manager->PlaySound("other");
    // Five requests for "nope" give one error and "other" gives the second, so a sound asked for
    // every frame can't flood the log.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(audio.events().empty());
}

// --- registration

TEST_F(SoundManagerTest, TheFirstServiceWinsAndALaterCopyRemovesItself) {
    ASSERT_EQ(SoundManager::instance.get(), manager);
    ASSERT_EQ(SoundManager::GetInstance(), manager);
    // Saved after the first service has read its switches. If the copy applied this value too, the
    // effects volume would fall to 0, and the last check would see it.
    prefs.setInt(PrefsKey::SOUND, 1);  // a copy must not apply anything
    SoundManager* copy = makeManager();
    ASSERT_NE(copy, nullptr);
    // A handle is kept because the copy's object is gone after the next frame. A handle then reads
    // as empty, where a plain pointer would dangle.
    engine::Handle<engine::GameObject> copyObject = &copy->gameObject();
    EXPECT_EQ(SoundManager::instance.get(), manager);
    // The copy is only marked at this point and still exists until the frame below, but it must
    // already have given up without touching the audio.
    EXPECT_TRUE(copyObject->markedForDestroy());
    EXPECT_TRUE(audio.events().empty());
    frame();
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(SoundManager::instance.get(), manager);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
}

TEST_F(SoundManagerTest, TheServiceOutlivesASceneChange) {
    manager->PlayRunSound();
    // An ordinary object next to the service. Its disappearance proves that the scene change
    // really cleared something.
    auto& other = scene->createObject("Level");
    engine::Handle<engine::GameObject> level = &other;
    scene->changeScene();
    frame();
    EXPECT_FALSE(level);
    ASSERT_EQ(SoundManager::instance.get(), manager);
    // The loop started before the change must still be known to the service afterwards, so this
    // finds it and pauses it.
    manager->StopRunSound();
    EXPECT_EQ(audio.count(Action::Pause), 1u);
}

TEST_F(SoundManagerTest, ANewServiceRegistersOnceTheOldOneIsGone) {
    scene->destroy(manager->gameObject());
    // The old service leaves with this frame. A new one created earlier would still find it
    // registered and remove itself.
    frame();
    ASSERT_FALSE(SoundManager::instance);
    SoundManager* next = makeManager();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(SoundManager::instance.get(), next);
    EXPECT_FALSE(next->gameObject().markedForDestroy());
}

// Has no service at the start, because the test creates its own below a parent.
class SoundManagerNestedTest : public SoundFixture {};

TEST_F(SoundManagerNestedTest, NestedInTheSceneItKeepsOnlyItselfAcrossSceneChanges) {
    auto& root = scene->createObject("Scene");
    engine::Handle<engine::GameObject> rootHandle = &root;
    SoundManager* m = makeManager(&root.transform());
    ASSERT_NE(m, nullptr);
    // The service leaves its parent when it starts. Marking the whole tree to survive would also
    // keep the old scene's root alive.
    EXPECT_EQ(m->transform().parent(), nullptr);
    EXPECT_TRUE(m->gameObject().survivesSceneChange());
    EXPECT_FALSE(root.survivesSceneChange());
    EXPECT_FALSE(engine::Log::contains("is not a root object"));
    scene->changeScene();
    frame();
    EXPECT_FALSE(rootHandle);
    EXPECT_EQ(SoundManager::instance.get(), m);
}

// --- saved switches at start-up

class SoundStartupTest : public SoundFixture {};

TEST_F(SoundStartupTest, SavedSwitchesApplyWhenTheServiceStarts) {
    struct Case {
        std::optional<int> sound, music;
        float effects, musicVolume;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1.0f, 1.0f},  // first launch: both on
        {0, 0, 1.0f, 1.0f},
        {1, 0, 0.0f, 1.0f},
        {0, 1, 1.0f, 0.0f},
        {1, 1, 0.0f, 0.0f},
        {2, -1, 1.0f, 1.0f},  // only 1 means muted, as the menu reads it
    };
    for (const auto& c : cases) {
        // Keys from the previous case are removed, since an empty optional has to mean a missing
        // key and not an old value.
        prefs.deleteKey(PrefsKey::SOUND);
        prefs.deleteKey(PrefsKey::MUSIC);
        if (c.sound) prefs.setInt(PrefsKey::SOUND, *c.sound);
        if (c.music) prefs.setInt(PrefsKey::MUSIC, *c.music);
        audio.setEffectsVolume(0.5f);  // neither value, so the service must set both
        audio.setMusicVolume(0.5f);
        SoundManager* m = makeManager();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effects) << "sound " << c.sound.value_or(-99);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.musicVolume) << "music " << c.music.value_or(-99);
        // The next case needs a service that really starts and reads the switches, and it would
        // give way to this one if it were still registered.
        scene->destroy(m->gameObject());
        frame();
    }
}

TEST_F(SoundStartupTest, MutedMusicIsNeverHeardAtFullVolume) {
    prefs.setInt(PrefsKey::MUSIC, 1);
    SoundManager* m = makeManager();
    ASSERT_NE(m, nullptr);
    m->PlayMusic(SoundName::SOUND_MUSIC_BG_1);  // the menu starts its music
    // Hold the positions of the first volume change and the first music start in the event list,
    // and stay empty if there was none.
    std::optional<std::size_t> volumeAt, musicAt;
    for (std::size_t i = 0; i < audio.events().size(); ++i) {
        const auto& e = audio.events()[i];
        if (e.action == Action::MusicVolume && !volumeAt) volumeAt = i;
        if (e.action == Action::PlayMusic && !musicAt) musicAt = i;
    }
    ASSERT_TRUE(volumeAt && musicAt);
    // Order matters here: music started before the volume reaches 0 would be heard for a moment at
    // full volume.
    EXPECT_LT(*volumeAt, *musicAt);
    EXPECT_FLOAT_EQ(audio.events()[*volumeAt].value, 0.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    // Reading the switches writes and flushes nothing.
    EXPECT_EQ(prefs.flushCount(), 0u);
    // The sound switch was never saved, and reading its default must not create the key.
    EXPECT_FALSE(prefs.hasKey(PrefsKey::SOUND));
    EXPECT_EQ(prefs.getInt(PrefsKey::MUSIC, -1), 1);
}

}  // namespace
}  // namespace soundtest
