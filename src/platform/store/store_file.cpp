/*
 * Opens the SQLite file behind a store and decides whether it may be used, must be moved aside or
 * must be left alone. openStoreFile prepares the folder and calls openChecked, which tests the
 * header, connects, lets classify judge the contents and hands a usable connection to setUp. The
 * resulting Verdict steers the rest: a damaged or foreign file goes through recover, which renames
 * it and opens a fresh one, while a newer or failed one ends in an error with no rename. A memory
 * store takes the same path without the file steps.
 */
#include "platform/store/store_file.h"

#include <sqlite3.h>

#include <array>
#include <fstream>
#include <string_view>
#include <ctime>
#include <system_error>

namespace velorin {
namespace {

// Marks a file as ours ("VELO"), so that any other SQLite database is recognised as foreign.
constexpr int kApplicationId = 0x56454C4F;

// The type column holds the StoreValue alternative index: 0 int, 1 float, 2 string.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE store_values ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),"
    "  value"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1447382095;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The SQL text spells both numbers out as literals, so these stop the build when a constant
// changes and its text does not.
static_assert(kApplicationId == 1447382095);
static_assert(kSchemaVersion == 1);

// Files from before the version was recorded hold the same table.
constexpr const char* kMarkVersion = "PRAGMA user_version = 1;";

// WAL with synchronous=NORMAL: a commit is complete once its pages reach the OS, so a killed
// process never loses a committed frame nor damages the file; only a power cut may drop the
// latest commits (still without damage). It keeps a one-key commit well under a millisecond.
constexpr const char* kJournalSettings = "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;";

// Damaged is the one verdict that lets openStoreFile rename the file. Newer and Failed both end in
// an error that leaves it in place.
enum class Verdict { Usable, Damaged, Newer, Failed };

// The connection is set only with Usable; the other verdicts carry a null db and a detail that
// ends up in the message to the player.
struct Checked {
    Verdict verdict = Verdict::Failed;
    sqlite::Database db;
    std::string detail;
    bool empty = false;  // a new or zero-length file, still without our table
    bool unversioned = false;  // ours, from before the version was recorded
};

// Only the not-a-database and corrupt codes give Damaged. A lock, a missing permission or a full
// disk gives Failed, so a good file is not moved aside over trouble that may pass.
Checked verdictOf(const sqlite::Outcome& outcome, const char* doing) {
    return {outcome.fileDamaged() ? Verdict::Damaged : Verdict::Failed, nullptr,
            doing + std::string(": ") + outcome.message};
}

// SQLite takes a file too short for its header for an empty database, and would write over it.
bool lacksHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 16> header{};
    in.read(header.data(), header.size());
    const auto read = in.gcount();
    // The length counts too: a file of 5 bytes yields a view of 5, which cannot equal the 16-byte
    // header, so it is refused. A missing or zero-length file reads 0 bytes and passes, to be set
    // up as a new store.
    return read > 0 && std::string_view(header.data(), static_cast<std::size_t>(read)) !=
                           std::string_view("SQLite format 3\0", 16);
}

// Judges integrity first, then owner, then version, as the later answers mean little in a broken
// file. Its statements are finalised when it returns, so none is left mid-read when setUp changes
// the journal mode.
Checked classify(sqlite::Database db) {
    sqlite::Outcome outcome;
    sqlite::Statement check = sqlite::queryRow(db.get(), "PRAGMA quick_check", outcome);
    if (!outcome.ok()) {
        return verdictOf(outcome, "checking it");
    }
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem, and that is enough for the message.
    if (std::string result = sqlite::columnText(check.get(), 0); result != "ok") {
        return {Verdict::Damaged, nullptr, "it failed the integrity check: " + result};
    }
    sqlite::Statement id = sqlite::queryRow(db.get(), "PRAGMA application_id", outcome);
    if (!outcome.ok()) {
        return verdictOf(outcome, "reading its kind");
    }
    sqlite::Statement version = sqlite::queryRow(db.get(), "PRAGMA user_version", outcome);
    if (!outcome.ok()) {
        return verdictOf(outcome, "reading its version");
    }
    sqlite::Statement tables = sqlite::queryRow(db.get(), "SELECT count(*) FROM sqlite_schema", outcome);
    if (!outcome.ok()) {
        return verdictOf(outcome, "reading its tables");
    }
    const bool ours = sqlite3_column_int(id.get(), 0) == kApplicationId;
    // A new file has application_id 0 and no tables, so it counts as empty and gets our schema.
    // With id 0 and three tables it belongs to some other program and is refused just below.
    const bool empty = !ours && sqlite3_column_int(tables.get(), 0) == 0;
    if (!ours && !empty) {
        return {Verdict::Damaged, nullptr, "it is a database of some other program"};
    }
    if (const int written = sqlite3_column_int(version.get(), 0); ours && written > kSchemaVersion) {
        return {Verdict::Newer, nullptr,
                "it was written by a later version of the game (store version " + std::to_string(written) +
                    ", this one reads up to " + std::to_string(kSchemaVersion) +
                    "); it is left as it is, so play on with that version"};
    }
    // The last flag is true for a file with our id but user_version 0, which setUp then marks with
    // the current version.
    return {Verdict::Usable, std::move(db), {}, empty, ours && sqlite3_column_int(version.get(), 0) == 0};
}

// The timeout comes first, because switching the journal and creating the table may both have to
// wait for another connection's lock. The schema is created in one transaction together with the
// id and version, so a process killed midway leaves a file that still counts as empty at the next
// open.
Checked setUp(Checked checked) {
    sqlite3_busy_timeout(checked.db.get(), kBusyMillis);
    sqlite::Outcome outcome = sqlite::execute(checked.db.get(), kJournalSettings);
    if (!outcome.ok()) {
        return verdictOf(outcome, "setting up its journal");
    }
    if (checked.empty) {
        outcome = sqlite::execute(checked.db.get(), kCreateSchema);
    } else if (checked.unversioned) {
        outcome = sqlite::execute(checked.db.get(), kMarkVersion);
    }
    return outcome.ok() ? std::move(checked) : verdictOf(outcome, "creating its table");
}

// On every verdict but Usable the connection is closed by the time this returns, which lets
// recover rename the file with no handle of ours on it.
Checked openChecked(const std::string& file) {
    if (file != ":memory:" && lacksHeader(file)) {
        return {Verdict::Damaged, nullptr, "it does not start as a database does"};
    }
    sqlite::Outcome outcome;
    sqlite::Database db = sqlite::connect(file, outcome);
    if (!db) {
        return verdictOf(outcome, "opening it");
    }
    Checked checked = classify(std::move(db));
    return checked.verdict == Verdict::Usable ? setUp(std::move(checked)) : std::move(checked);
}

}  // namespace

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t size = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), size);
}

// Tries base, then base-2, base-3 and so on. symlink_status looks at a link itself, so a link to a
// missing target also counts as taken and is not written through.
std::filesystem::path freeName(const std::string& base) {
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

namespace {

std::filesystem::path asideName(const std::filesystem::path& path) {
    return freeName(path.string() + ".corrupt-" + timestamp());
}

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    return path.string() + suffix;
}

// The journal files travel with the bad file: left behind, SQLite would replay them into the new one.
Result<std::filesystem::path> moveAside(const std::filesystem::path& path) {
    // The main file moves first: if that fails, nothing has changed and the error is returned. The
    // journals then take the new name with their old suffix, because SQLite looks for them beside
    // the database under exactly that name. The -shm file is only an index that SQLite rebuilds
    // from the -wal, so it is deleted.
    const std::filesystem::path aside = asideName(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        return Error{"Cannot move the unreadable store " + path.string() + " aside to " + aside.string() + ": " +
                     error.message()};
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        if (std::filesystem::exists(withSuffix(path, suffix), error)) {
            std::filesystem::rename(withSuffix(path, suffix), withSuffix(aside, suffix), error);
        }
    }
    std::filesystem::remove(withSuffix(path, "-shm"), error);
    return aside;
}

Error openFailure(const std::filesystem::path& path, const std::string& detail) {
    return Error{"Cannot open the store " + path.string() + ": " + detail};
}

// Starts over once only. If the fresh file is not usable either, the error is returned instead of
// moving files aside again and again.
Result<StoreFile> recover(const std::filesystem::path& path, const std::string& damage) {
    Result<std::filesystem::path> aside = moveAside(path);
    if (!aside) {
        return aside.error();
    }
    Checked fresh = openChecked(path.string());
    if (fresh.verdict != Verdict::Usable) {
        return openFailure(path, fresh.detail);
    }
    return StoreFile{std::move(fresh.db), "The saved data in " + path.string() + " could not be read (" + damage +
                                              "); it was moved to " + aside->string() +
                                              " and a new, empty store was started."};
}

}  // namespace

Result<StoreFile> openStoreFile(const std::filesystem::path& path) noexcept {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // Still clear when the path has no parent folder, since nothing was created then.
    if (error) {
        return Error{"Cannot create the folder " + path.parent_path().string() + " for the store: " + error.message()};
    }
    // A FIFO or a device in its place would keep the game waiting before its first frame.
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        return openFailure(path, "it is not a regular file");
    }
    Checked checked = openChecked(path.string());
    switch (checked.verdict) {
        case Verdict::Usable:
            return StoreFile{std::move(checked.db), std::nullopt};
        case Verdict::Damaged:
            return recover(path, checked.detail);
        case Verdict::Newer:
        case Verdict::Failed:
            break;
    }
    return openFailure(path, checked.detail);
}

Result<StoreFile> openMemoryStoreFile() noexcept {
    // A memory database starts out empty, so setUp gives it the same table as a new file, and the
    // store's statements work on it unchanged.
    Checked checked = openChecked(":memory:");
    if (checked.verdict != Verdict::Usable) {
        return Error{"Cannot open a store in memory: " + checked.detail};
    }
    return StoreFile{std::move(checked.db), std::nullopt};
}

}  // namespace velorin
