/*
 * Checks that grouped writes to a Prefs store take effect or vanish as one, in the cache as well
 * as in the file. The tests change the store through a PrefsTransaction object or the Transaction
 * call and compare two views: Contents, what the getters return, and FileContents, what a second
 * SQLite connection reads. The views may differ while a group is open or while the file refuses
 * it. They must agree again once the group is committed, rolled back or saved later.
 */
#include "engine/platform/Prefs.h"

#include "tests/engine/platform/FileSizeCap.h"
#include "tests/engine/platform/RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// What the getters return, as one line.
std::string Contents(const Prefs& prefs) {
    std::string out;
    for (const auto& entry : prefs.All()) {
        out += entry.key + "=";
        std::visit(
            [&](const auto& v) {
                // The branch is chosen at compile time because std::to_string has no overload for
                // std::string. Texts are quoted, so the text '5' and the int 5 look different, and
                // a float shows six decimals, as in 2.500000.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    out += "'" + v + "'";
                } else {
                    out += std::to_string(v);
                }
            },
            entry.value);
        out += ";";
    }
    return out;
}

// What another connection sees committed in the file.
std::string FileContents(const fs::path& file) {
    // A connection of its own sees only committed data, so writes of an open transaction do not
    // show here.
    test::RawDb raw(file);
    // The inner select sorts by key before the rows are joined. An empty table makes group_concat
    // return NULL, which ifnull turns into an empty text. A row reads key=type:value, so the float
    // 4 under "c" becomes c=1:4.0.
    return raw
        .Text("SELECT ifnull(group_concat(key || '=' || type || ':' || quote(value), ';'), '') "
              "FROM (SELECT * FROM prefs ORDER BY key)")
        .value_or("<unreadable>");
}

class PrefsTransactionTest : public ::testing::Test {
protected:
    fs::path File() const { return dir.path() / "prefs.db"; }

    // Seeds only when "a" is missing, so a reopened store keeps what the test wrote. A test that
    // removes "a" must not reopen through here, or the seeds would come back.
    std::unique_ptr<Prefs> OpenSeeded() {
        std::string notice;
        auto prefs = Prefs::Open(File(), &notice);
        EXPECT_NE(prefs, nullptr) << notice;
        EXPECT_EQ(notice, "");
        if (prefs && !prefs->HasKey("a")) {
            prefs->SetInt("a", 1);
            prefs->SetString("b", "bee");
            prefs->SetFloat("c", 2.5f);
        }
        return prefs;
    }

    TempDir dir;
};

TEST_F(PrefsTransactionTest, GroupedWritesReachTheFileTogetherAtCommit) {
    auto prefs = OpenSeeded();
    const std::string fileBefore = FileContents(File());
    // Taken after the seeding, so the checks below count only the commits of this test.
    const auto commitsBefore = prefs->GetStats().commits;
    {
        // Leaving the block commits, with no explicit call.
        PrefsTransaction transaction(*prefs);
        prefs->SetInt("a", 2);
        prefs->SetString("d", "new");
        prefs->DeleteKey("b");
        {
            // The end of the nested object writes nothing by itself: its change to "c" waits for
            // the outer commit, which is why the count rises by one and not two.
            PrefsTransaction nested(*prefs);
            prefs->SetFloat("c", 4.f);
        }
        // The getters see the group at once; the file only once it is committed.
        EXPECT_EQ(Contents(*prefs), "a=2;c=4.000000;d='new';");
        EXPECT_EQ(FileContents(File()), fileBefore);
    }
    EXPECT_EQ(FileContents(File()), "a=0:2;c=1:4.0;d=2:'new'");
    EXPECT_EQ(prefs->GetStats().commits, commitsBefore + 1);

    // Order counts within a group: the wipe removes the 3 just written to "a" and the older
    // entries, while "e", set afterwards, stays.
    EXPECT_TRUE(prefs->Transaction([&] {
        prefs->SetInt("a", 3);
        prefs->DeleteAll();
        prefs->SetInt("e", 5);
    }));
    EXPECT_EQ(FileContents(File()), "e=0:5");
    EXPECT_EQ(prefs->GetStats().commits, commitsBefore + 2);
    EXPECT_TRUE(prefs->Transaction([] {})); // nothing to write
    EXPECT_EQ(prefs->GetStats().commits, commitsBefore + 2);
}

// Each case writes, then throws out of the transaction.
struct RollbackCase {
    const char* name;
    std::function<void(Prefs&)> writes;
};

// Every case starts from a = 1, b = "bee" and c = 2.5, and the test must find exactly these again.
const RollbackCase kRollbacks[] = {
    {"overwrite and add",
     [](Prefs& p) {
         p.SetInt("a", 5);
         p.SetString("new", "n");
     }},
    {"one key many times, changing type",
     [](Prefs& p) {
         // Five changes to one key: the rollback has to return to the 1 from before the group, not
         // to one of the values in between.
         p.SetInt("a", 5);
         p.SetString("a", "five");
         p.SetFloat("a", 1.f);
         p.DeleteKey("a");
         p.SetInt("a", 6);
     }},
    {"delete and add back",
     [](Prefs& p) {
         p.DeleteKey("b");
         p.SetString("b", "again");
         p.DeleteKey("c");
     }},
    {"delete all between writes",
     [](Prefs& p) {
         // The wipes hit both old keys and ones born in the group. Afterwards a, b and c must be
         // back, while "x" and "z" must not exist.
         p.SetInt("x", 1);
         p.DeleteAll();
         p.SetInt("a", 9);
         p.DeleteAll();
         p.SetInt("z", 3);
     }},
    {"nested group committed inside",
     [](Prefs& p) {
         p.SetInt("a", 7);
         // The inner group ends normally, but the exception thrown afterwards undoes its writes
         // together with the outer ones.
         p.Transaction([&] {
             p.SetString("b", "inner");
             p.DeleteKey("c");
         });
     }},
};

TEST_F(PrefsTransactionTest, ExceptionRollsBackTheCacheAndTheFile) {
    for (const RollbackCase& c : kRollbacks) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const fs::path file = caseDir.path() / "prefs.db";
        auto prefs = Prefs::Open(file);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("a", 1);
        prefs->SetString("b", "bee");
        prefs->SetFloat("c", 2.5f);
        const std::string before = Contents(*prefs);
        const std::string fileBefore = FileContents(file);

        // Transaction has to undo the group and still let the exception through to its caller.
        EXPECT_THROW(prefs->Transaction([&] {
            c.writes(*prefs);
            throw std::runtime_error("interrupted");
        }),
                     std::runtime_error);
        EXPECT_EQ(Contents(*prefs), before);
        EXPECT_EQ(FileContents(file), fileBefore);
        // A rollback is asked for and must not count as a failed write.
        EXPECT_EQ(prefs->GetStats().failedWrites, 0u);

        // Later writes and a reopen agree with what the getters said.
        prefs->SetInt("after", 1);
        prefs->SetInt("a", 1); // unchanged: skipped only if the cache is right about the file
        // Taken from the cache before closing and compared with the reopened file, which exposes
        // any difference the rollback left between the two.
        const std::string expected = Contents(*prefs);
        prefs.reset();
        prefs = Prefs::Open(file);
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(Contents(*prefs), expected);
    }
}

TEST_F(PrefsTransactionTest, InnerRollbackUndoesOnlyItsOwnWrites) {
    auto prefs = OpenSeeded();
    // The outer group still commits and returns true, although two groups inside it were undone.
    EXPECT_TRUE(prefs->Transaction([&] {
        prefs->SetInt("a", 10);
        try {
            prefs->Transaction([&] {
                // Undoing this must bring back the outer group's 10, not the seeded 1.
                prefs->SetInt("a", 20);
                prefs->DeleteKey("b");
                throw std::runtime_error("inner");
            });
        } catch (const std::runtime_error&) {
        }
        {
            PrefsTransaction abandoned(*prefs);
            prefs->DeleteAll();
            // After an explicit rollback the end of the block must not commit, so the seeds
            // survive the DeleteAll.
            abandoned.Rollback();
        }
        prefs->SetInt("d", 4);
    }));
    EXPECT_EQ(Contents(*prefs), "a=10;b='bee';c=2.500000;d=4;");
    EXPECT_EQ(FileContents(File()), "a=0:10;b=2:'bee';c=1:2.5;d=0:4");
}

TEST_F(PrefsTransactionTest, GroupTheFileRefusesStaysInMemoryAndIsSavedAsOne) {
    auto prefs = OpenSeeded();
    std::vector<std::string> log;
    prefs->SetLogHandler([&](std::string_view message) { log.emplace_back(message); });
    const std::string fileBefore = FileContents(File());
    const std::string payload(4000, 'p');
    {
        test::FileSizeCap cap(256 * 1024);
        // A hundred texts of 4000 bytes are 400000 bytes against a limit of 262144, so the commit
        // cannot fit and the call returns false.
        EXPECT_FALSE(prefs->Transaction([&] {
            prefs->DeleteKey("b");
            for (int i = 0; i < 100; ++i) {
                prefs->SetString("item" + std::to_string(i), payload);
            }
        }));
        ASSERT_EQ(log.size(), 1u);
        // 101 is the delete of "b" plus the hundred items.
        EXPECT_NE(log[0].find("could not save a group of 101"), std::string::npos) << log[0];
        EXPECT_EQ(FileContents(File()), fileBefore) << "part of the group reached the file";
        EXPECT_EQ(prefs->GetString("item99"), payload);
        EXPECT_FALSE(prefs->HasKey("b"));
        cap.Lift();
        // With the limit lifted, Save writes the group that was kept in memory.
        prefs->Save();
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("saved again"), std::string::npos) << log[1];
    const std::string expected = Contents(*prefs);
    prefs.reset();
    // Adds no seeds, because "a" was not part of the group and is still in the file.
    prefs = OpenSeeded();
    EXPECT_EQ(Contents(*prefs), expected);
    EXPECT_EQ(test::RawDb(File()).Text("PRAGMA integrity_check"), "ok");
}

// The file refuses the group part-way, inside a nested transaction that then throws: the inner
// writes are undone in memory, the outer ones wait, and the next save brings the file up to
// exactly what the getters show.
TEST_F(PrefsTransactionTest, InnerExceptionAfterTheFileRefusesKeepsOnlyTheOuterWrites) {
    auto prefs = OpenSeeded();
    prefs->SetLogHandler([](std::string_view) {});
    // Enough to spill the page cache, so the file refuses inside the inner transaction.
    const std::string payload(40000, 'p');
    {
        test::FileSizeCap cap(256 * 1024);
        EXPECT_FALSE(prefs->Transaction([&] {
            prefs->SetInt("a", 10);
            // Removes the seeds and the 10 just written, so only "b" and "d" from the outer group
            // may remain at the end.
            prefs->DeleteAll();
            prefs->SetString("b", "outer");
            try {
                // Destroyed by the unwinding before the catch block runs, so its writes are
                // already undone when the outer group goes on to set "d".
                PrefsTransaction inner(*prefs);
                for (int i = 0; i < 100; ++i) {
                    prefs->SetString("item" + std::to_string(i), payload);
                }
                throw std::runtime_error("inner");
            } catch (const std::runtime_error&) {
            }
            prefs->SetInt("d", 4);
        }));
        EXPECT_EQ(Contents(*prefs), "b='outer';d=4;");
        cap.Lift();
        prefs->Save();
    }
    EXPECT_EQ(FileContents(File()), "b=2:'outer';d=0:4");
    prefs.reset();
    // Opened directly and not through OpenSeeded, which would find "a" missing and write the seeds
    // again.
    prefs = Prefs::Open(File());
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(Contents(*prefs), "b='outer';d=4;");
}

} // namespace
} // namespace engine
