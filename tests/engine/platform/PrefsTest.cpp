/*
 * Exercises a Prefs store on real files in a temporary directory: typed reads and writes, files it
 * cannot use, damaged pages, stores held in memory and writes the file refuses. Most tests write
 * through one Prefs, destroy it, then open the same path again, so the later checks judge what
 * reached the file rather than the cache. The fixture supplies the path and an open that expects
 * no notice, while the free helpers handle raw bytes, find stores set aside and compare values.
 * Damage is done with raw bytes or a separate SQLite connection, and only while no Prefs is open
 * on that file.
 */
#include "engine/platform/Prefs.h"

#include "tests/engine/platform/FileSizeCap.h"
#include "tests/engine/platform/RawDb.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode and stream buffer iterators keep NUL bytes, blanks and line ends, so two results can
// be compared byte for byte. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation drops the old content first, so a shorter text leaves no tail of the former file. The
// stream closes on return, before the caller opens the path again.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists the stores that were set aside, leaving out their -wal and -shm companions so that one
// kept store counts once however many files moved with it. Sorted because directory iteration has
// no fixed order.
std::vector<fs::path> KeptAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Compares the bit patterns because == is wrong for a round trip at both ends: it calls a NaN
// unequal to itself and takes -0.0 and 0.0 as equal.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The index check comes first, so an int 1 never matches a float 1, and std::get on b cannot throw
// because both hold the same alternative by then.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        return SameBits(*f, std::get<float>(b));
    }
    return a == b;
}

class PrefsTest : public ::testing::Test {
protected:
    fs::path File() const { return dir.path() / "prefs.db"; }

    // Opens the fixture's store and records a failure on any notice, so a test using it also
    // proves that the file needed no repair. It uses EXPECT because the ASSERT macros cannot be
    // used in a function that returns a value; after a failed open the caller still receives the
    // null.
    std::unique_ptr<Prefs> OpenClean() {
        std::string notice;
        auto prefs = Prefs::Open(File(), &notice);
        EXPECT_NE(prefs, nullptr) << notice;
        EXPECT_EQ(notice, "");
        return prefs;
    }

    // A new directory for each test. As a fixture member it outlives the locals of the test body,
    // so a store opened there is closed before the directory object is destroyed.
    TempDir dir;
};

// Writes one key of each type, then reads every key through all three getters. Only the getter of
// the stored type may give the value; the other two must hand back the caller's default.
TEST_F(PrefsTest, MissingAndWrongTypedKeysGiveTheCallersDefault) {
    {
        auto prefs = OpenClean();
        prefs->SetInt("i", 7);
        prefs->SetFloat("f", 2.5f);
        prefs->SetString("s", "text");
        // Without a default argument the getters fall back to zero or the empty text.
        EXPECT_EQ(prefs->GetInt("missing"), 0);
        EXPECT_EQ(prefs->GetFloat("missing"), 0.f);
        EXPECT_EQ(prefs->GetString("missing"), "");
    }
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // The defaults -11, -1.25 and "dflt" differ from the stored 7, 2.5 and "text", so a returned
    // default cannot be mistaken for a stored value.
    const Case cases[] = {
        {"i", 7, -1.25f, "dflt"},
        {"f", -11, 2.5f, "dflt"},
        {"s", -11, -1.25f, "text"},
        {"missing", -11, -1.25f, "dflt"},
    };
    // Once from the cache that took the writes, once from the file.
    for (int round = 0; round < 2; ++round) {
        // Opened anew in each round and closed at its end, so the second round reads the file as
        // the rewrite in the first one left it.
        auto prefs = OpenClean();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (round == 0 ? " (written)" : " (reopened)"));
            EXPECT_EQ(prefs->GetInt(c.key, -11), c.asInt);
            EXPECT_EQ(prefs->GetFloat(c.key, -1.25f), c.asFloat);
            EXPECT_EQ(prefs->GetString(c.key, "dflt"), c.asString);
        }
        if (round == 0) {
            prefs->SetInt("i", 7); // unchanged rewrite
        }
    }
}

TEST_F(PrefsTest, SetOverwritesAndCanChangeTheType) {
    {
        auto prefs = OpenClean();
        prefs->SetInt("k", 1);
        prefs->SetInt("k", 2);
        EXPECT_EQ(prefs->GetInt("k"), 2);
        prefs->SetString("k", "two");
        // The old int must be gone once a text takes its place: the answer is the default -1, not
        // the earlier 2.
        EXPECT_EQ(prefs->GetInt("k", -1), -1);
        EXPECT_EQ(prefs->GetString("k"), "two");
        prefs->SetFloat("k", 0.75f);
    }
    auto prefs = OpenClean();
    EXPECT_EQ(prefs->GetString("k", "none"), "none");
    EXPECT_EQ(prefs->GetFloat("k"), 0.75f);
    const auto all = prefs->All();
    // Four writes of three types under one key must leave a single entry; a change of type
    // replaces the value and does not add a second one beside it.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "k");
    EXPECT_EQ(all[0].Type(), PrefType::Float);
}

TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAllReachTheFile) {
    {
        auto prefs = OpenClean();
        prefs->SetInt("a", 1);
        prefs->SetString("b", "");
        prefs->SetFloat("c", 0.f);
        EXPECT_TRUE(prefs->HasKey("b")); // an empty text is still a value
        EXPECT_FALSE(prefs->HasKey("z"));
        prefs->DeleteKey("a");
        prefs->DeleteKey("z"); // missing: nothing happens
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("a", 9), 9);
    }
    {
        auto prefs = OpenClean();
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_TRUE(prefs->HasKey("b"));
        EXPECT_TRUE(prefs->HasKey("c"));
        // The wipe and the write after it happen in one session, so the file must receive them in
        // that order: were they swapped, "after" would be lost too.
        prefs->DeleteAll();
        EXPECT_TRUE(prefs->All().empty());
        prefs->SetInt("after", 3);
        prefs->Save();
    }
    auto prefs = OpenClean();
    const auto all = prefs->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].key, "after");
    EXPECT_EQ(std::get<int>(all[0].value), 3);
}

TEST_F(PrefsTest, AwkwardKeysAndValuesSurviveReopen) {
    // The map's order matters: All() is later walked in step with it, so the store has to return
    // keys in the byte order of std::string. The texts holding a NUL give their length, 10 for
    // "nul\0inside" and 3 for "a\0b", since a plain literal would end at the NUL.
    const std::map<std::string, PrefValue> written = {
        {"", 1},
        {"it's", 2},
        {"say \"hi\"", std::string("\"quoted\" and 'single'")},
        {"x'); DROP TABLE prefs; --", 3},
        {"关卡", std::string("关卡 {0}")},
        {"emoji 🎯", std::string("🎯\n\t\\")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"big", std::string(200000, 'x')},
        {"intMin", INT_MIN},
        {"intMax", INT_MAX},
        {"tenth", 0.1f},
        {"negZero", -0.0f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"floatMax", std::numeric_limits<float>::max()},
    };
    {
        auto prefs = OpenClean();
        for (const auto& [key, value] : written) {
            if (const int* i = std::get_if<int>(&value)) {
                prefs->SetInt(key, *i);
            } else if (const float* f = std::get_if<float>(&value)) {
                prefs->SetFloat(key, *f);
            } else {
                prefs->SetString(key, std::get<std::string>(value));
            }
        }
    }
    auto prefs = OpenClean();
    const auto all = prefs->All();
    // Stops the test on a size mismatch, because the loop below advances both sequences together
    // and would otherwise run past the end of the map.
    ASSERT_EQ(all.size(), written.size());
    auto expected = written.begin();
    for (const auto& entry : all) {
        EXPECT_EQ(entry.key, expected->first);
        EXPECT_TRUE(SameValue(entry.value, expected->second)) << "key " << expected->first;
        ++expected;
    }
    // The typed getters are checked as well, with isnan and signbit, since == can confirm neither
    // a NaN nor the sign of a zero.
    EXPECT_TRUE(std::isnan(prefs->GetFloat("nan")));
    EXPECT_TRUE(std::signbit(prefs->GetFloat("negZero")));
}

// Applies the same random operations to the store and to a std::map, then compares the two after a
// reopen. The fixed seed makes the engine yield the same numbers in every run.
TEST_F(PrefsTest, ManyWritesMatchAModelAfterReopen) {
    std::map<std::string, PrefValue> model;
    std::mt19937 rng(1234);
    {
        auto prefs = OpenClean();
        // 20000 steps over 400 keys give about 50 per key, so overwrites, changes of type and
        // deletes of both present and missing keys all come up.
        for (int n = 0; n < 20000; ++n) {
            const std::string key = "key" + std::to_string(rng() % 400);
            switch (rng() % 5) {
            case 0: {
                // The generator yields 32 unsigned bits, so about half of the values turn negative
                // here.
                const int v = static_cast<int>(rng());
                prefs->SetInt(key, v);
                model[key] = v;
                break;
            }
            case 1: {
                // Dividing by 7 gives mostly fractions that a short decimal text would not
                // preserve, which the bitwise comparison at the end would reveal.
                const float v = static_cast<float>(rng() % 100000) / 7.f;
                prefs->SetFloat(key, v);
                model[key] = v;
                break;
            }
            case 2: {
                // The length runs from 0 to 299, so empty texts occur. The two rng calls may run
                // in either order, which does no harm because the same v goes to the store and to
                // the model.
                const std::string v(rng() % 300, static_cast<char>('a' + rng() % 26));
                prefs->SetString(key, v);
                model[key] = v;
                break;
            }
            case 3:
                prefs->DeleteKey(key);
                model.erase(key);
                break;
            default:
                EXPECT_EQ(prefs->HasKey(key), model.count(key) == 1);
            }
        }
        // Thousands of commits must have made the worker fold the WAL back: keep writing
        // (each commit may ask for a checkpoint) until a commit finds the WAL restarted.
        bool restarted = false;
        // Waits at least 10 ms after each write and gives up after 1000 tries, so a checkpoint on
        // the worker has ten seconds or more to show. Each try must write, since the restart is
        // only noticed at a commit.
        for (int n = 0; n < 1000 && !restarted; ++n) {
            prefs->SetInt("probe", n);
            restarted = prefs->GetStats().walFrames < 100;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The probe key is in the store too, so the model needs its last value or the size check
        // after the reopen would be one short.
        model["probe"] = prefs->GetInt("probe");
        EXPECT_TRUE(restarted) << "WAL frames: " << prefs->GetStats().walFrames;
        EXPECT_GE(prefs->GetStats().checkpoints, 1u);
        EXPECT_EQ(prefs->GetStats().failedWrites, 0u);
    }
    auto prefs = OpenClean();
    const auto all = prefs->All();
    ASSERT_EQ(all.size(), model.size());
    auto expected = model.begin();
    for (const auto& entry : all) {
        ASSERT_EQ(entry.key, expected->first);
        EXPECT_TRUE(SameValue(entry.value, expected->second)) << "key " << entry.key;
        ++expected;
    }
    // Beyond the values themselves, SQLite's own check of the pages must find nothing; it answers
    // with the single row "ok" in that case.
    EXPECT_EQ(test::RawDb(File()).Text("PRAGMA integrity_check"), "ok");
}

// Files the store cannot use, each built in `file`.
struct UnusableCase {
    // Shown in the failure trace, to tell the cases of the shared loop apart.
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each one must close
    // whatever it opens before it returns: the test reads the file's bytes straight afterwards and
    // requires that no -wal file is left.
    void (*make)(const fs::path& file);
};

const UnusableCase kUnusable[] = {
    {"garbage bytes",
     [](const fs::path& file) {
         // A fixed seed, so the garbage is the same in every run.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) {
             c = static_cast<char>(rng());
         }
         WriteBytes(file, bytes);
     }},
    {"other program's database",
     [](const fs::path& file) {
         test::RawDb db(file);
         db.Exec(
             "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'ann');");
     }},
    {"other program's prefs table",
     [](const fs::path& file) {
         test::RawDb db(file);
         // The table has the store's own name but two columns, where the store's rows have three,
         // so a matching name alone must not make the file acceptable.
         db.Exec("CREATE TABLE prefs(key TEXT, value TEXT); INSERT INTO prefs VALUES('volume', 'loud');");
     }},
    {"damaged page",
     [](const fs::path& file) {
         {
             // This store lives in its own block so that it is closed, and its values are in the
             // main file, before the bytes are read below.
             auto prefs = Prefs::Open(file);
             for (int i = 0; i < 300; ++i) {
                 prefs->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
         }
         std::string bytes = ReadBytes(file);
         // 300 values of 100 bytes are 30000 bytes, well over three blocks of 4096, so the range
         // filled next lies inside the file.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287. The first 4096 stay intact, so the file still starts
         // with a valid SQLite header and the damage lies further in.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xff');
         WriteBytes(file, bytes);
     }},
};

TEST_F(PrefsTest, UnusableFileIsKeptAsideAndTheStoreStartsFresh) {
    for (const UnusableCase& c : kUnusable) {
        SCOPED_TRACE(c.name);
        // One directory per case, so that the count of kept files below covers this case alone.
        TempDir caseDir;
        const fs::path file = caseDir.path() / "prefs.db";
        c.make(file);
        // With a log left beside it the main file might lack some of the data, and the byte
        // comparison further down would not cover the whole store.
        ASSERT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
        const std::string original = ReadBytes(file);

        std::string notice;
        auto prefs = Prefs::Open(file, &notice);
        ASSERT_NE(prefs, nullptr) << notice;
        EXPECT_NE(notice.find("kept it as"), std::string::npos) << notice;
        EXPECT_TRUE(prefs->All().empty());
        prefs->SetInt("fresh", 1);
        // Closes the fresh store before the directory is examined and the path is opened again.
        prefs.reset();

        const auto aside = KeptAside(caseDir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(notice.find(aside[0].string()), std::string::npos) << notice;
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not kilobytes
        // of binary data.
        EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the kept file differs from the original";

        prefs = Prefs::Open(file, &notice);
        ASSERT_NE(prefs, nullptr);
        // The string still held the first notice when it was passed in, so an empty one also shows
        // that a clean open clears it.
        EXPECT_EQ(notice, "");
        EXPECT_EQ(prefs->GetInt("fresh"), 1);
    }
}

// A crash can leave the journal files beside a damaged store: they go aside with it, so the
// fresh store never replays another file's log into itself.
TEST_F(PrefsTest, ADamagedStoreGoesAsideWithItsJournalFiles) {
    const std::string wal = "left by a crash, not a valid log";
    const std::string shm(32768, '\x5a');
    WriteBytes(File(), "garbage where the store should be....");
    WriteBytes(fs::path(File().string() + "-wal"), wal);
    WriteBytes(fs::path(File().string() + "-shm"), shm);
    std::string notice;
    auto prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr) << notice;
    // Neither the garbage nor the stray log may have put anything into the fresh store.
    EXPECT_TRUE(prefs->All().empty());
    prefs->SetInt("fresh", 1);
    prefs.reset();

    const auto aside = KeptAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), "garbage where the store should be....");
    // The log has to arrive byte for byte, because in a real crash it may hold commits that the
    // main file lacks.
    EXPECT_EQ(ReadBytes(fs::path(aside[0].string() + "-wal")), wal);
    // The shared-memory index is SQLite's own and rebuilt at will; it only has to move along.
    EXPECT_TRUE(fs::exists(aside[0].string() + "-shm"));
    prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(notice, "");
    EXPECT_EQ(prefs->GetInt("fresh"), 1);
}

// One damaged page in a large store costs only the values on it: the rest is read back into
// the fresh store, and the player is to be told once.
TEST_F(PrefsTest, ADamagedPageCostsOnlyTheValuesOnIt) {
    constexpr int kCount = 3000;
    // The value can be worked out from the key's number: i = 27 gives a hundred 'b' followed by
    // "27". A value recovered under the wrong key would therefore be noticed.
    auto valueOf = [](int i) {
        return std::string(100, static_cast<char>('a' + i % 26)) + std::to_string(i);
    };
    {
        auto prefs = OpenClean();
        prefs->Transaction([&] {
            for (int i = 0; i < kCount; ++i) {
                // Adding 10000 gives every number five digits, so the keys sort as text in the
                // same order as i and neighbours lie together in the table.
                prefs->SetString("key" + std::to_string(10000 + i), valueOf(i));
            }
        });
    }
    std::string bytes = ReadBytes(File());
    const std::size_t pages = bytes.size() / 4096;
    // 3000 values of more than 100 bytes come to over 300000 bytes, or more than 73 pages, so a
    // file below 50 would mean the data is not all there.
    ASSERT_GT(pages, 50u);
    const std::size_t damaged = pages / 2; // a leaf: the table's few inner pages sit elsewhere
    // Wipes one whole page: in a file of 80 pages that is page index 40, bytes 163840 to 167935.
    std::fill(bytes.begin() + damaged * 4096, bytes.begin() + (damaged + 1) * 4096, '\xff');
    WriteBytes(File(), bytes);

    std::string notice;
    auto prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr) << notice;
    EXPECT_NE(notice.find("kept it as"), std::string::npos) << notice;
    EXPECT_NE(notice.find("that could still be read"), std::string::npos) << notice;
    EXPECT_NE(prefs->playerNotice(), "");
    const auto kept = prefs->All();
    EXPECT_LT(kept.size(), static_cast<std::size_t>(kCount)) << "the damaged page held some";
    // An entry takes at least 109 bytes, 8 for the key and 101 for the value, so a page of 4096
    // holds at most 37. Two lost pages cost no more than 74 entries, which is within the 80
    // allowed.
    EXPECT_GT(kept.size(), static_cast<std::size_t>(kCount - 80)) << "no more than a page or two lost";
    for (const auto& entry : kept) {
        // Reverses the key format: "key11234" gives 11234 and so i = 1234.
        const int i = std::stoi(entry.key.substr(3)) - 10000;
        EXPECT_EQ(std::get<std::string>(entry.value), valueOf(i)) << entry.key;
    }
    prefs.reset();
    EXPECT_EQ(KeptAside(dir.path()).size(), 1u);
    prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(notice, "");
    // The second open has no notice and the same count, so the rescued values were written to the
    // new file and not just held by the store that rescued them.
    EXPECT_EQ(prefs->All().size(), kept.size()) << "what was kept is in the file now";
}

// When no store can be made on disk the game still runs: it starts from what a read-only look
// gives, keeps changes in memory, and says why at close; the file is left as it was.
TEST_F(PrefsTest, AStoreInMemoryStartsFromTheFileAndNeverWritesIt) {
    {
        auto prefs = OpenClean();
        prefs->SetInt("level", 7);
        prefs->SetString("name", "ann");
    }
    // Declared outside the block because the store reports while it is being destroyed, and its
    // handler must still find the vector alive.
    std::vector<std::string> log;
    {
        std::string notice;
        auto prefs = Prefs::OpenInMemory(File(), "the data folder is read-only", &notice);
        ASSERT_NE(prefs, nullptr);
        prefs->SetLogHandler([&](std::string_view m) { log.emplace_back(m); });
        // The two values are "level" and "name", written by the first block.
        EXPECT_NE(notice.find("2 saved value(s) could still be read"), std::string::npos) << notice;
        EXPECT_EQ(prefs->unsavedReason(), "the data folder is read-only");
        EXPECT_EQ(prefs->GetInt("level"), 7);
        prefs->SetInt("level", 8);
        // Transactions must work without a file as well, since callers do not know which kind of
        // store they hold.
        prefs->Transaction([&] { prefs->SetInt("coins", 5); });
        EXPECT_EQ(prefs->GetInt("level"), 8);
        EXPECT_EQ(prefs->GetInt("coins"), 5);
    }
    // One message covers the whole session, although two keys were changed.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not saved"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("read-only"), std::string::npos) << log[0];
    auto prefs = OpenClean();
    // Still 7 and not the 8 set in memory: the changed value never reached the file.
    EXPECT_EQ(prefs->GetInt("level"), 7);
    EXPECT_FALSE(prefs->HasKey("coins"));

    // A folder where the file should be gives nothing to read, and still a working store.
    fs::create_directories(dir.path() / "sub" / "prefs.db");
    auto empty = Prefs::OpenInMemory(dir.path() / "sub" / "prefs.db", "a folder is in the way");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->All().empty());
    empty->SetInt("x", 1);
    EXPECT_EQ(empty->GetInt("x"), 1);
}

// The report at close names the file's own error, not the "not an error" of a later call.
TEST_F(PrefsTest, ChangesLostAtCloseAreReportedWithTheRealReason) {
    auto prefs = OpenClean();
    std::vector<std::string> log;
    prefs->SetLogHandler([&](std::string_view m) { log.emplace_back(m); });
    // Forty texts of 4000 bytes need 160000 bytes, far above this limit of 65536. The cap stays in
    // force to the end of the test, so the attempt at close fails as well.
    test::FileSizeCap cap(64 * 1024);
    for (int i = 0; i < 40; ++i) {
        prefs->SetString("item" + std::to_string(i), std::string(4000, 'p'));
    }
    // Closed by hand while the log still exists; the vector is declared after prefs and would
    // otherwise be destroyed before it.
    prefs.reset();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("could not be saved"), std::string::npos) << log.back();
    EXPECT_EQ(log.back().find("not an error"), std::string::npos) << log.back();
}

TEST_F(PrefsTest, KeepingAsideNeverOverwritesAnEarlierCopy) {
    WriteBytes(File(), "first garbage, certainly not a database");
    // The returned store is a temporary that dies at the end of this statement, so the path is
    // closed again when the next garbage is written over the fresh store.
    EXPECT_NE(Prefs::Open(File()), nullptr);
    WriteBytes(File(), "second garbage, also not a database....");
    EXPECT_NE(Prefs::Open(File()), nullptr);

    const auto aside = KeptAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // The names of the kept files need not follow the order in which they were made, so the
    // contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "first garbage, certainly not a database");
    EXPECT_EQ(contents[1], "second garbage, also not a database....");
}

TEST_F(PrefsTest, MalformedRowsAreIgnoredAndReported) {
    OpenClean()->SetInt("good", 5);
    {
        test::RawDb db(File());
        // In these rows type 0 is an int, 1 a float and 2 a text. Three cannot be used: 'abc' as
        // an int, 1099511627776 (2 to the power of 40) which exceeds a 32-bit int, and type 9. The
        // other two are accepted after conversion: the blob 6869 reads as "hi" and the integer 3
        // as 3.0.
        ASSERT_TRUE(db.Exec("INSERT INTO prefs VALUES('textAsInt', 0, 'abc'), ('hugeInt', 0, 1099511627776), "
                            "('unknownType', 9, 1), ('blobText', 2, x'6869'), ('intAsFloat', 1, 3)"));
    }
    std::string notice;
    auto prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr);
    EXPECT_NE(notice.find("ignored 3 malformed entries"), std::string::npos) << notice;
    EXPECT_EQ(prefs->GetInt("good"), 5);
    EXPECT_EQ(prefs->GetInt("textAsInt", -1), -1);
    EXPECT_FALSE(prefs->HasKey("hugeInt"));
    EXPECT_FALSE(prefs->HasKey("unknownType"));
    EXPECT_EQ(prefs->GetString("blobText"), "hi");
    EXPECT_EQ(prefs->GetFloat("intAsFloat"), 3.f);
    // A write replaces a malformed row like any other.
    prefs->SetInt("textAsInt", 8);
    prefs.reset();
    prefs = Prefs::Open(File(), &notice);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("textAsInt"), 8);
    // The rewrite repaired one of the three. The other two are still in the file, so ignoring a
    // malformed row does not delete it, and each open reports it again.
    EXPECT_NE(notice.find("ignored 2 malformed entries"), std::string::npos) << notice;
}

TEST_F(PrefsTest, OpenCreatesFoldersAndFailsWithoutMovingAFolderInTheWay) {
    // Neither "a" nor "b" exists yet, so Open has to create both levels.
    const fs::path nested = dir.path() / "a" / "b" / "prefs.db";
    auto prefs = Prefs::Open(nested);
    ASSERT_NE(prefs, nullptr);
    prefs->SetInt("x", 1);
    prefs.reset();
    EXPECT_TRUE(fs::is_regular_file(nested));

    fs::create_directories(File());
    std::string notice;
    // Unlike a garbage file, a folder is not set aside for a fresh store: the open fails with a
    // notice and leaves the folder where it is.
    EXPECT_EQ(Prefs::Open(File(), &notice), nullptr);
    EXPECT_NE(notice, "");
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(KeptAside(dir.path()).empty());
}

TEST_F(PrefsTest, WriteFailuresKeepValuesReportOnceAndAreRetried) {
    auto prefs = OpenClean();
    std::vector<std::string> log;
    prefs->SetLogHandler([&](std::string_view message) { log.emplace_back(message); });
    prefs->SetInt("before", 1);
    prefs->SetString("gone", "soon");

    const std::string payload(4000, 'p');
    {
        // The hundred texts need over 400000 bytes and the limit is 262144, so the first ones fit
        // and later ones are refused.
        test::FileSizeCap cap(256 * 1024);
        for (int i = 0; i < 100; ++i) {
            prefs->SetString("item" + std::to_string(i), payload + std::to_string(i));
        }
        // A delete and an overwrite of values already in the file. If the later save dropped them,
        // the old "soon" and 1 would come back on reopening.
        prefs->DeleteKey("gone");
        prefs->SetInt("before", 2);
        EXPECT_GT(prefs->GetStats().failedWrites, 0u);
        // Many writes may fail in the loop, yet only the first failure is logged.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("could not save"), std::string::npos) << log[0];
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(prefs->GetString("item" + std::to_string(i)), payload + std::to_string(i));
        }
        EXPECT_FALSE(prefs->HasKey("gone"));
        EXPECT_EQ(prefs->GetInt("before"), 2);
        // The limit has to go before Save, which then writes everything still pending and logs the
        // recovery.
        cap.Lift();
        prefs->Save();
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("saved again"), std::string::npos) << log[1];
    prefs.reset();

    // Opened from the file alone, so the retried values, the delete and the overwrite must all
    // have been saved.
    prefs = OpenClean();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(prefs->GetString("item" + std::to_string(i)), payload + std::to_string(i));
    }
    EXPECT_FALSE(prefs->HasKey("gone"));
    EXPECT_EQ(prefs->GetInt("before"), 2);
    prefs.reset();
    EXPECT_EQ(test::RawDb(File()).Text("PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace engine
