#include "engine/platform/Prefs.h"

#include "tests/engine/platform/RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A child writing to the store, with its acknowledgements read from a pipe.
class KillChild {
public:
    KillChild(const std::filesystem::path& db, bool grouped) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string program = PREFS_KILL_CHILD;
        std::string arg = db.string();
        std::string mode = "grouped";
        char* argv[] = {program.data(), arg.data(), grouped ? mode.data() : nullptr, nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~KillChild() {
        Kill();
        if (out_ >= 0) {
            close(out_);
        }
    }

    bool Started() const { return pid_ > 0 && out_ >= 0; }

    // Reads acknowledgements until `deadline`; false once the pipe is closed.
    bool ReadUntil(Clock::time_point deadline) {
        for (;;) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) {
                return true;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) {
                continue;
            }
            if (!ReadSome()) {
                return false;
            }
        }
    }

    // Kills at once and takes every acknowledgement written before death.
    void Kill() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGKILL);
        while (ReadSome()) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        killedBySignal_ = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        pid_ = -1;
    }

    int LastAck() const { return lastAck_; }
    int Acks() const { return acks_; }
    bool KilledBySignal() const { return killedBySignal_; }
    const std::string& Notices() const { return notices_; }

private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
        std::size_t end;
        while ((end = pending_.find('\n')) != std::string::npos) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (!line.empty() && line[0] == '!') {
                notices_ += line + "\n";
            } else {
                lastAck_ = std::stoi(line);
                ++acks_;
            }
        }
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string notices_;
    int lastAck_ = 0;
    int acks_ = 0;
    bool killedBySignal_ = false;
};

int ToInt(const std::optional<std::string>& text) {
    return text ? std::stoi(*text) : 0;
}

// Kill -9 at random moments, including while the store is being created, recovered or
// checkpointed: every acknowledged value must be there and the file must stay sound. Grouped
// rounds must also be whole: all three keys from the same round.
void KillAtRandom(bool grouped, int trials, std::uint32_t seed, int minAcks) {
    TempDir dir;
    const auto db = dir.path() / "prefs.db";
    std::mt19937 rng(seed);
    int stored = 0;
    int totalAcks = 0;
    int earlyKills = 0;

    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        KillChild child(db, grouped);
        ASSERT_TRUE(child.Started());
        const int previous = stored;
        if (trial % 3 == 0) {
            // Soon after start: often still opening or recovering the store.
            child.ReadUntil(Clock::now() + milliseconds(std::uniform_int_distribution<int>(0, 30)(rng)));
        } else {
            const auto giveUp = Clock::now() + std::chrono::seconds(10);
            while (child.Acks() == 0 && Clock::now() < giveUp &&
                   child.ReadUntil(Clock::now() + milliseconds(5))) {
            }
            ASSERT_GT(child.Acks(), 0) << "the child never acknowledged a write; " << child.Notices();
            child.ReadUntil(Clock::now() + milliseconds(std::uniform_int_distribution<int>(0, 40)(rng)));
        }
        child.Kill();
        ASSERT_TRUE(child.KilledBySignal()) << "the child ended by itself; " << child.Notices();
        EXPECT_EQ(child.Notices(), "");
        earlyKills += child.Acks() == 0 ? 1 : 0;
        totalAcks += child.Acks();
        const int mustHave = std::max(previous, child.LastAck());

        if (!std::filesystem::exists(db)) {
            ASSERT_EQ(mustHave, 0);
            continue;
        }
        if (trial % 8 == 7) {
            // Through the store itself: it must open cleanly, with no notice.
            std::string notice;
            auto prefs = Prefs::Open(db, &notice);
            ASSERT_NE(prefs, nullptr) << notice;
            EXPECT_EQ(notice, "");
            stored = prefs->GetInt("k");
        } else {
            // Leaves the WAL hot, so the next child starts with a recovery.
            test::RawDb raw(db, true);
            ASSERT_TRUE(raw.IsOpen());
            ASSERT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
            stored = ToInt(raw.Text("SELECT value FROM prefs WHERE key = 'k'"));
            // "last" is written before "k" in each round, so it is never behind.
            const int last = ToInt(raw.Text("SELECT value FROM prefs WHERE key = 'last'"));
            if (grouped) {
                EXPECT_EQ(last, stored);
                if (stored > 0) {
                    const auto pad = raw.Text("SELECT value FROM prefs WHERE key = 'pad" +
                                              std::to_string(stored % 64) + "'");
                    EXPECT_EQ(pad, std::string(300, 'x') + std::to_string(stored));
                }
            } else {
                EXPECT_TRUE(last == stored || last == stored + 1) << "last " << last << ", k " << stored;
            }
        }
        // At most the one write that was committed but not yet acknowledged may be extra.
        EXPECT_GE(stored, mustHave);
        EXPECT_LE(stored, mustHave + 1);
    }
    std::printf("%d kills (%d before the first acknowledgement), %d acknowledged rounds, final k = %d\n",
                trials, earlyKills, totalAcks, stored);
    EXPECT_GT(totalAcks, minAcks);
}

TEST(PrefsDurability, KillNineLosesNothingAcknowledged) {
    KillAtRandom(false, 64, 20261223, 1000);
}

TEST(PrefsDurability, KillNineLeavesTransactionsWhole) {
    KillAtRandom(true, 32, 20270101, 500);
}

} // namespace
} // namespace engine
