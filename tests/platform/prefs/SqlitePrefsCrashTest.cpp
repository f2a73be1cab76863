// A process killed with SIGKILL: what was flushed survives, what was not is
// lost, and the file is never damaged, even when the kill lands inside a flush.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsDatabase.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePrefsStore.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::SqlitePrefsStore;

// Runs `body` in a forked child that must end by SIGKILL; returns false otherwise.
template <class Body>
bool runKilledChild(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(3);  // the body was meant to be killed
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SqlitePrefsCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setPrinting(false);
    }
    void TearDown() override { Log::setPrinting(true); }
    // A store opened after the crash must find a sound file: nothing set aside.
    void expectSoundFile() {
        EXPECT_FALSE(Log::contains("prefs", LogLevel::Warning));
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    prefs_test::TempFolder folder;
};

TEST_F(SqlitePrefsCrashTest, KillBeforeFlushLosesOnlyTheUnflushed) {
    {
        SqlitePrefsStore earlier(folder.path());
        earlier.setInt("lvSkill2", 3);
    }
    const bool killed = runKilledChild([&] {
        SqlitePrefsStore store(folder.path());
        store.setInt("Coin", 100);
        store.setInt("Bonus0", 1);
        store.flush();
        store.setInt("Coin", 250);  // none of these reach the file
        store.setInt("countspin", 2);
        store.deleteKey("Bonus0");
        store.deleteKey("lvSkill2");
        raise(SIGKILL);
    });
    ASSERT_TRUE(killed);
    SqlitePrefsStore store(folder.path());
    EXPECT_EQ(store.getInt("Coin", 0), 100);
    EXPECT_EQ(store.getInt("Bonus0", 0), 1);
    EXPECT_EQ(store.getInt("lvSkill2", 1), 3);
    EXPECT_FALSE(store.hasKey("countspin"));
    expectSoundFile();
}

TEST_F(SqlitePrefsCrashTest, KillBeforeTheFirstFlushLeavesAnEmptyStore) {
    ASSERT_TRUE(runKilledChild([&] {
        SqlitePrefsStore store(folder.path());
        store.setInt("Coin", 100);
        raise(SIGKILL);
    }));
    SqlitePrefsStore store(folder.path());
    EXPECT_FALSE(store.hasKey("Coin"));
    EXPECT_TRUE(store.isPersistent());
    expectSoundFile();
}

// A child rewrites every key with a new generation number in each flush and
// is killed at a varying moment. After each kill the file opens cleanly and
// holds exactly one generation: the last completed flush, never a mix.
TEST_F(SqlitePrefsCrashTest, KillDuringFlushLeavesOldOrNewSetNeverAMix) {
    constexpr int kKeys = 3000;
    constexpr int kTrials = 12;
    int lastGeneration = 0;
    int cutShort = 0;  // kills that left a journal behind, i.e. landed inside a flush
    for (int trial = 0; trial < kTrials; ++trial) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            SqlitePrefsStore store(folder.path());
            int generation = store.getInt("generation", 0);
            for (;;) {
                ++generation;
                for (int i = 0; i < kKeys; ++i) store.setInt("k" + std::to_string(i), generation);
                store.setInt("generation", generation);
                store.flush();
                if (ready[1] >= 0) {
                    (void)!write(ready[1], "x", 1);
                    close(ready[1]);
                    ready[1] = -1;
                }
            }
        }
        ASSERT_GT(pid, 0);
        close(ready[1]);
        char byte = 0;
        const bool childFlushed = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        // Not a timing check: only spreads the kills over the flush loop.
        std::this_thread::sleep_for(std::chrono::microseconds(700 * trial));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(childFlushed) << "child died before its first flush";
        ASSERT_TRUE(WIFSIGNALED(status));
        if (fs::exists(folder / "prefs.db-journal")) ++cutShort;

        SqlitePrefsStore store(folder.path());
        const int generation = store.getInt("generation", 0);
        EXPECT_GT(generation, lastGeneration) << "trial " << trial;
        int mismatches = 0;
        for (int i = 0; i < kKeys; ++i) mismatches += store.getInt("k" + std::to_string(i), -1) != generation;
        EXPECT_EQ(mismatches, 0) << "trial " << trial << ", generation " << generation;
        lastGeneration = generation;
        expectSoundFile();
        if (HasFailure()) break;
    }
    // Where the kills fall depends on the machine's load; the exact
    // mid-flush kills are pinned by the test below.
    std::cout << "[ info ] " << cutShort << " kills left a journal behind\n";
}

// Killed at exact points inside one flush: after the first change, half way,
// and with every change written but the commit not yet done. Each time the
// file still holds the previous flush whole.
TEST_F(SqlitePrefsCrashTest, KillAtExactPointsInsideAFlushKeepsThePreviousFlush) {
    constexpr std::size_t kKeys = 400;
    for (std::size_t killAt : {std::size_t{1}, kKeys / 2, kKeys + 1}) {
        ASSERT_TRUE(runKilledChild([&] {
            SqlitePrefsStore store(folder.path());
            for (std::size_t i = 0; i < kKeys; ++i) store.setInt("k" + std::to_string(i), 1);
            store.setInt("generation", 1);
            store.flush();
            for (std::size_t i = 0; i < kKeys; ++i) store.setInt("k" + std::to_string(i), 2);
            store.setInt("generation", 2);
            engine::PrefsDatabase::crashProbeForTests = [killAt](std::size_t written) {
                if (written == killAt) raise(SIGKILL);
            };
            store.flush();
        })) << "kill at "
            << killAt;
        SqlitePrefsStore store(folder.path());
        EXPECT_EQ(store.getInt("generation", 0), 1) << "kill at " << killAt;
        int mismatches = 0;
        for (std::size_t i = 0; i < kKeys; ++i) mismatches += store.getInt("k" + std::to_string(i), -1) != 1;
        EXPECT_EQ(mismatches, 0) << "kill at " << killAt;
        expectSoundFile();
        std::filesystem::remove(folder / "prefs.db");
    }
}

}  // namespace
