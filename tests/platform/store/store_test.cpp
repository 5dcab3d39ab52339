/*
 * Checks the behaviour of an open Store: typed reads, change detection, observers, transactions,
 * failed writes and moves. Values go in through the setters, are readable at once, and reach the
 * file on a flush, a save or destruction; tests that care about the file open it a second time to
 * see what arrived. The fixture supplies a file of its own for each test and can record the SQL
 * run on the store's connection. A second SQLite connection that holds the write lock stands for
 * another program and makes flushes wait or fail.
 */
#include "platform/store/store.h"

#include "temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace velorin {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// What SQLite did on the store's own connection. The hooks reach that connection through an
// auto extension, which SQLite runs for each connection opened while it is registered.
struct SqlActivity {
    int commits = 0;
    std::vector<std::string> statements;
};

// An auto extension is called without any argument of the caller's, so the target travels through
// this global. Each connection takes the pointer when it opens; changing it later doesn't redirect
// hooks already set.
SqlActivity* watched = nullptr;

// Returning 0 lets the commit go on; any other value would make SQLite roll it back.
int countCommit(void* activity) {
    ++static_cast<SqlActivity*>(activity)->commits;
    return 0;
}

// For a statement event the last argument is the SQL as it was prepared, with parameters still
// shown as placeholders. Bound keys and values therefore don't appear in the recorded text. The
// text is copied because SQLite owns the pointer.
int recordStatement(unsigned /*event*/, void* activity, void* /*statement*/, void* sql) {
    static_cast<SqlActivity*>(activity)->statements.emplace_back(static_cast<const char*>(sql));
    return 0;
}

// Must return SQLITE_OK, since an error from an auto extension makes the opening of the connection
// fail.
int watchConnection(sqlite3* db, char** /*error*/, const sqlite3_api_routines* /*api*/) {
    sqlite3_commit_hook(db, countCommit, watched);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, recordStatement, watched);
    return SQLITE_OK;
}

// Equality covers the type held as well as the value, so an int 500 and a float 500 are different
// changes.
struct Change {
    std::string key;
    StoreValue value;
    bool operator==(const Change&) const = default;
};

// Keeps a copy of each key and value, since the arguments are only lent for the call. Changes stay
// in the order they were reported.
class RecordingObserver : public StoreObserver {
public:
    void valueChanged(std::string_view key, const StoreValue& value) override {
        changes.push_back({std::string(key), value});
    }
    void saved() override { ++saves; }

    std::vector<Change> changes;
    int saves = 0;
};

class StoreTest : public ::testing::Test {
protected:
    // May be called while another Store has the file open; the two then have separate connections
    // and separate values in memory. Several tests use that to see what has really reached the
    // file.
    Store openFile() {
        Result<Store> store = Store::open(file_);
        EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
        return std::move(store).value();
    }

    // Opens the file with its SQL activity recorded from here on.
    Store openWatched() {
        // Has to be set before the file is opened, because the hooks take the pointer at that
        // moment.
        watched = &activity_;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
        Store store = openFile();
        // Cancelled at once so that later connections, such as a reopened store, aren't recorded.
        // The hooks already set on this one stay.
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
        // Drops the statements that opening itself ran. The object is assigned in place, so the
        // address held by the hooks stays good.
        activity_ = {};
        return store;
    }

    // Declared before file_, whose initialiser uses it. Stores that are local to a test body are
    // destroyed before the fixture, so their last writes happen while the folder still exists.
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "progress.db";
    SqlActivity activity_;
};

TEST(StoreDefaults, MissingKeysReadAsTheirTypesDefault) {
    const Store store = Store::openInMemory();
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getFloat("Music"), 0.0f);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_TRUE(store.path().empty());
}

// The writes to make and what each getter must then return. The label also serves as the key, so
// the cases can share one store without touching each other.
struct TypedCase {
    const char* what;
    std::function<void(Store&, std::string_view)> write;
    int asInt;
    float asFloat;
    std::string asString;
};

TEST_F(StoreTest, AKeyReadsOnlyAsTheTypeLastWritten) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr int kLowest = std::numeric_limits<int>::min();
    // Reads don't convert: after an int 7 and then the string "7", getInt gives 0 and not 7. A
    // getter of another type than the last one written gives that type's default.
    const std::vector<TypedCase> cases = {
        {"int", [](Store& s, std::string_view k) { s.setInt(k, 500); }, 500, 0.0f, ""},
        {"float", [](Store& s, std::string_view k) { s.setFloat(k, 0.75f); }, 0, 0.75f, ""},
        {"string", [](Store& s, std::string_view k) { s.setString(k, "Ana"); }, 0, 0.0f, "Ana"},
        {"float then int", [](Store& s, std::string_view k) { s.setFloat(k, 1.0f); s.setInt(k, 7); }, 7, 0.0f, ""},
        {"int then string", [](Store& s, std::string_view k) { s.setInt(k, 7); s.setString(k, "7"); }, 0, 0.0f, "7"},
        {"string then float", [](Store& s, std::string_view k) { s.setString(k, "x"); s.setFloat(k, -2.5f); }, 0,
         -2.5f, ""},
        {"lowest int", [](Store& s, std::string_view k) { s.setInt(k, kLowest); }, kLowest, 0.0f, ""},
        {"infinite float", [](Store& s, std::string_view k) { s.setFloat(k, -kInfinity); }, 0, -kInfinity, ""},
    };
    // Run twice, first on the store that took the writes and then on one that had to load them
    // from the file.
    const auto check = [&](const Store& store, const char* when) {
        for (const TypedCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + when);
            EXPECT_EQ(store.getInt(c.what), c.asInt);
            EXPECT_EQ(store.getFloat(c.what), c.asFloat);
            EXPECT_EQ(store.getString(c.what), c.asString);
        }
    };
    {
        Store store = openFile();
        for (const TypedCase& c : cases) {
            c.write(store, c.what);
        }
        check(store, "before reopening");
    }
    check(openFile(), "after reopening");
}

TEST_F(StoreTest, WritesAreReadableAtOnceAndSurviveReopenAfterSaveFlushOrClose) {
    {
        Store store = openFile();
        store.setString("name", "Ana");
        EXPECT_EQ(store.getString("name"), "Ana");
        // Three values leave by three ways: the name by save, the coins by flush, and the volume
        // when the store is destroyed.
        store.save();
        store.setInt("coins", 1000);
        store.flush();
        store.setFloat("Music", 0.25f);  // left to the destructor
        EXPECT_TRUE(store.hasPendingWrites());
    }
    const Store reopened = openFile();
    EXPECT_EQ(reopened.getString("name"), "Ana");
    EXPECT_EQ(reopened.getInt("coins"), 1000);
    EXPECT_EQ(reopened.getFloat("Music"), 0.25f);
    EXPECT_EQ(reopened.path(), file_);
    EXPECT_FALSE(reopened.recoveryNotice().has_value());
}

TEST_F(StoreTest, EachFlushIsOneTransactionWhateverTheNumberOfChanges) {
    Store store = openWatched();
    for (int count : {1, 100}) {
        activity_ = {};
        for (int i = 0; i < count; ++i) {
            // The value is the round's count, so Level0 goes from 1 to 100 in the second round. A
            // value equal to i would be 0 both times, and that write wouldn't count as a change.
            store.setInt("Level" + std::to_string(i), count);
        }
        store.flush();
        EXPECT_EQ(activity_.commits, 1) << count << " changes";
        EXPECT_FALSE(store.hasPendingWrites());
    }
}

TEST_F(StoreTest, FlushRunsNoSqlWhenNothingChanged) {
    Store store = openWatched();
    store.flush();
    EXPECT_THAT(activity_.statements, IsEmpty());

    store.setInt("coins", 500);
    store.setString("name", "Ana");
    store.flush();
    EXPECT_THAT(activity_.statements, Not(IsEmpty()));
    activity_ = {};
    // The same values as the ones just flushed, so they must leave nothing pending and the flush
    // after them must run no statement at all, not even an empty transaction.
    store.setInt("coins", 500);
    store.setString("name", "Ana");
    EXPECT_FALSE(store.hasPendingWrites());
    store.flush();
    EXPECT_THAT(activity_.statements, IsEmpty());
    EXPECT_EQ(activity_.commits, 0);
}

// Two writes to one key; the flag says whether the second must be reported and left pending.
struct RewriteCase {
    const char* what;
    StoreValue first;
    StoreValue second;
    bool changes;
};

void writeValue(Store& store, std::string_view key, const StoreValue& value) {
    std::visit([&](const auto& held) {
        using T = std::decay_t<decltype(held)>;
        // The test is for the exact type held, because an int would also be accepted by setFloat
        // and would then be stored as another type.
        if constexpr (std::is_same_v<T, int>) {
            store.setInt(key, held);
        } else if constexpr (std::is_same_v<T, float>) {
            store.setFloat(key, held);
        } else {
            store.setString(key, held);
        }
    }, value);
}

TEST(StoreObserverTest, OnlyWritesThatChangeTheValueOrItsTypeAreReported) {
    // Plain == would get two cases wrong: NaN is unequal to itself, so writing it again would look
    // like a change, while 0.0f equals -0.0f, so that change would be missed.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<RewriteCase> cases = {
        {"same int", 1, 1, false},
        {"other int", 1, 2, true},
        {"same float", 0.5f, 0.5f, false},
        {"NaN again", nan, nan, false},
        {"zero to negative zero", 0.0f, -0.0f, true},
        {"same string", std::string("Ana"), std::string("Ana"), false},
        {"other string", std::string("Ana"), std::string("Bo"), true},
        {"int zero to float zero", 0, 0.0f, true},
        {"empty string to int zero", std::string(), 0, true},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Store store = Store::openInMemory();
        RecordingObserver observer;
        store.setObserver(&observer);
        writeValue(store, "key", c.first);
        // Clears the first write, so that what is pending afterwards can only come from the
        // second.
        store.flush();
        writeValue(store, "key", c.second);
        // The first write always counts, even an int 0 or an empty string that equals what a
        // missing key reads as. Hence 1 report at least, and 2 when the second write changes
        // something.
        EXPECT_EQ(observer.changes.size(), c.changes ? 2u : 1u);
        EXPECT_EQ(store.hasPendingWrites(), c.changes);
    }
}

TEST(StoreObserverTest, HearsEveryChangeInOrderAndEachExplicitSave) {
    Store store = Store::openInMemory();
    RecordingObserver observer;
    store.setObserver(&observer);
    store.setInt("coins", 500);
    store.setFloat("Music", 0.5f);
    store.setString("name", "Ana");
    store.setInt("coins", 1000);
    store.flush();
    // A flush has just written the changes, yet only save() counts as an explicit save.
    EXPECT_EQ(observer.saves, 0);
    store.save();
    store.save();  // also with nothing to write
    EXPECT_EQ(observer.saves, 2);
    // The coins appear twice, first 500 and then 1000: changes are reported as they are made and
    // not merged up to the next flush.
    EXPECT_THAT(observer.changes, ElementsAre(Change{"coins", 500}, Change{"Music", 0.5f},
                                              Change{"name", std::string("Ana")}, Change{"coins", 1000}));

    store.setObserver(nullptr);
    store.setInt("coins", 0);
    store.save();
    EXPECT_EQ(observer.changes.size(), 4u);
}

TEST_F(StoreTest, OddKeysAndValuesRoundTripAndNeverBecomeSql) {
    const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "'; DROP TABLE store_values; --",
        "Ünïcödé 運転 🚗",
        std::string(1024, 'k'),
        "",
        "%s %n ?1 :name",
    };
    {
        Store store = openWatched();
        for (const std::string& text : texts) {
            store.setString(text, text + "|value");
        }
        // The explicit length keeps the NUL inside the value. Values may hold one, whereas keys
        // may not.
        store.setString("nul in value", std::string("a\0b", 3));
        store.flush();
        for (const std::string& sql : activity_.statements) {
            for (const std::string& text : texts) {
                // An empty text is found in every string, so searching for it would fail whatever
                // the SQL was.
                if (!text.empty()) {
                    EXPECT_EQ(sql.find(text), std::string::npos) << sql;
                }
            }
        }
    }
    const Store reopened = openFile();
    for (const std::string& text : texts) {
        EXPECT_EQ(reopened.getString(text), text + "|value");
    }
    EXPECT_EQ(reopened.getString("nul in value"), std::string("a\0b", 3));
}

TEST(StoreKeys, AKeyWithANulByteIsRefused) {
    Store store = Store::openInMemory();
    RecordingObserver observer;
    store.setObserver(&observer);
    // The length of 7 takes in "coins", the NUL and the 'x'. Reading "coins" afterwards shows that
    // the key was refused whole and not cut short at the NUL.
    const std::string key("coins\0x", 7);
    store.setInt(key, 5);
    EXPECT_EQ(store.getInt(key), 0);
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_THAT(observer.changes, IsEmpty());
}

TEST_F(StoreTest, AFailedFlushKeepsTheChangesAndTheNextOneWritesThem) {
    Store store = openFile();
    store.setInt("coins", 500);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without changing anything, and holds it until the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.flush();
    ASSERT_TRUE(store.writeError().has_value());
    EXPECT_THAT(store.writeError()->message, ::testing::HasSubstr(file_.string()));
    EXPECT_TRUE(store.hasPendingWrites());
    // A failed flush leaves the value readable in memory as well as pending for the next attempt.
    EXPECT_EQ(store.getInt("coins"), 500);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.flush();
    EXPECT_FALSE(store.writeError().has_value());
    EXPECT_FALSE(store.hasPendingWrites());
    EXPECT_EQ(openFile().getInt("coins"), 500);
}

// Another connection holding the write lock, as another program reading the store would.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Two copies would hold the same handle and both would close it.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock() { release(); }
    // May be called more than once: after the first call the handle is null, the COMMIT is
    // skipped, and closing a null handle does nothing. The destructor relies on this after an
    // explicit release.
    void release() {
        if (db_ != nullptr) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(StoreTest, AShortLockCostsNoFlush) {
    Store store = openFile();
    store.setInt("coins", 500);
    WriteLock lock(file_);
    // Lets go of the lock after 40 milliseconds while the flush is under way, so the flush must
    // wait a while for it instead of failing at once.
    std::thread releaser([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        lock.release();
    });
    store.flush();
    // The thread uses the lock object, and a thread destroyed without being joined would end the
    // program.
    releaser.join();
    EXPECT_FALSE(store.writeError().has_value()) << store.writeError()->message;
    EXPECT_FALSE(store.hasPendingWrites());
}

TEST_F(StoreTest, AFailureIsToldOnceWhenItBeginsAndTheRetriesWriteEverythingLater) {
    Store store = openFile();
    std::vector<std::string> told;
    store.setWriteFailureListener([&told](const Error& error) { told.push_back(error.message); });
    WriteLock lock(file_);
    // Five flushes fail in a row, but only the first is told. The coins go through 0, 100, 200,
    // 300 and 400, and the flush after the release writes the last of them.
    for (int frame = 0; frame < 5; ++frame) {
        store.setInt("coins", 100 * frame);
        store.flush();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], ::testing::HasSubstr(file_.string()));
    EXPECT_THAT(told[0], ::testing::HasSubstr("not saved yet"));
    lock.release();
    store.flush();
    EXPECT_FALSE(store.writeError().has_value());
    EXPECT_EQ(openFile().getInt("coins"), 400);
    EXPECT_EQ(told.size(), 1u);
}

// Two writers of one file each change only their own keys, and each sees the other's.
TEST_F(StoreTest, AFlushWritesOnlyItsOwnChangesAndReadsBackTheRest) {
    Store first = openFile();
    // Both stores are open before either writes, so neither can have loaded the other's key when
    // it opened. What they see of each other comes from their own later flushes.
    Store second = openFile();
    first.setInt("coins", 500);
    first.flush();
    second.setString("name", "Ana");
    second.flush();
    EXPECT_EQ(second.getInt("coins"), 500);
    first.setInt("Level0", 1);
    first.flush();
    EXPECT_EQ(first.getString("name"), "Ana");
    const Store reopened = openFile();
    EXPECT_EQ(reopened.getInt("coins"), 500);
    EXPECT_EQ(reopened.getString("name"), "Ana");
    EXPECT_EQ(reopened.getInt("Level0"), 1);
}

// SQLite may keep side files ending in -wal and -shm next to a database. They belong to a copy and
// aren't copies themselves, so they are left out.
std::vector<std::filesystem::path> unsavedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("progress.db.unsaved-") &&
            !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
            found.push_back(entry.path());
    return found;
}

TEST_F(StoreTest, ProgressThatCannotBeWrittenAtExitGoesToACopyThatTheMessageNames) {
    {
        Store earlier = openFile();
        earlier.setInt("coins", 300);
        earlier.setString("name", "Ana");
    }
    Store store = openFile();
    store.setInt("coins", 800);
    WriteLock lock(file_);
    // The lock is still held, so the pending 800 can't go into the store's own file. The result is
    // a failure even though a copy was written, and its message must name that copy, which here
    // lies beside the store and not in the folder passed in.
    const Status exit = store.flushBeforeExit(folder_.path() / "elsewhere");
    lock.release();
    ASSERT_FALSE(exit.ok());
    const std::vector<std::filesystem::path> copies = unsavedCopies(folder_.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_THAT(exit.error().message, ::testing::HasSubstr("written to " + copies[0].string()));

    const Store copy = std::move(Store::open(copies[0])).value();
    // The copy is a complete store: it has the unsaved 800 and also the name that was saved
    // earlier and not touched since.
    EXPECT_EQ(copy.getInt("coins"), 800);
    EXPECT_EQ(copy.getString("name"), "Ana");
    EXPECT_EQ(openFile().getInt("coins"), 300);  // what was saved stays as it was
}

TEST_F(StoreTest, MovingKeepsValuesAndReplacingAStoreWritesItsPendingChanges) {
    Store store = openFile();
    store.setInt("coins", 500);
    Store moved = std::move(store);
    EXPECT_EQ(moved.getInt("coins"), 500);
    EXPECT_TRUE(moved.hasPendingWrites());

    // The store being replaced still has coins pending. The assignment must write them to its file
    // before it takes over the new store, as the reopened file shows.
    moved = Store::openInMemory();
    EXPECT_EQ(moved.getInt("coins"), 0);
    EXPECT_EQ(openFile().getInt("coins"), 500);
}

}  // namespace
}  // namespace velorin
