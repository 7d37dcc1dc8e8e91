/*
 * Tests the key-value stores behind the player preferences: one kept in memory, one in an SQLite
 * file, and the static PlayerPrefs front that forwards to whichever store is installed. A shared
 * contract suite runs the same cases on both stores; the SQLite tests then put damaged, foreign,
 * read-only or unreachable files at a path and open it. A damaged or foreign file must be moved
 * aside and replaced by an empty store, while a location that merely cannot be used must stay
 * untouched. Most of these tests record the state of the path before opening, watch the logged
 * errors through ErrorLog, and close the store before they look at the file again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "support/ErrorLog.h"
#include "support/ScratchMounts.h"
#include "support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

/// The file's bytes; "" for anything that is not a regular file.
std::string ReadBytes(const std::string& path) {
    // Opening a fifo for reading would block until a writer came, so the type is checked first.
    // The check follows links, so a link to a device gives "" as well.
    if (!fs::is_regular_file(path)) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Opens a file store and fails the test if it fell back to memory.
std::unique_ptr<KeyValueStore> OpenFileStore(const std::string& path) {
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    // The expectation does not stop the test: gtest's fatal ASSERT macros need a function that
    // returns void, and this one returns the store. Callers that cannot go on without a file store
    // must check for themselves.
    EXPECT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr) << path << " fell back to memory";
    return store;
}

/// Files next to `path` whose names start with "<name>.corrupt-".
std::vector<fs::path> CorruptCopies(const std::string& path) {
    std::vector<fs::path> copies;
    // SQLite names a rollback journal after its database with "-journal" added, so a journal
    // beside a moved file would match this prefix too. The filter below drops it, which keeps the
    // count at one entry per moved file.
    const std::string prefix = fs::path(path).filename().string() + ".corrupt-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        if (entry.path().filename().string().starts_with(prefix) &&
            !entry.path().string().ends_with("-journal"))
            copies.push_back(entry.path());
    return copies;
}

// Runs SQL through a plain connection, past the store's own checks. sqlite3_open creates a missing
// file, which lets the cases below build foreign databases from nothing. A failed ASSERT leaves
// only this function; the calling test carries on.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

// Both drivers must behave alike, so the same cases run against each.
class KeyValueStoreContract : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam())
            store = OpenFileStore(directory.File("prefs.sqlite3"));
        else
            store = std::make_unique<MemoryKeyValueStore>();
    }
    // Declared before the store so that it is destroyed after it: the database is closed by the
    // time its directory goes.
    TempDirectory directory;
    std::unique_ptr<KeyValueStore> store;
};

TEST_P(KeyValueStoreContract, ReadsEachValueBackOnlyAsTheTypeItWasWrittenWith) {
    store->SetInt("bestScore", 1200);
    store->SetFloat("volume", 0.1f);
    store->SetString("name", "玩家");

    EXPECT_EQ(store->GetInt("bestScore", -1), 1200);
    // Compared without a tolerance: 0.1f has no exact binary form, yet the very same float must
    // come back.
    EXPECT_EQ(store->GetFloat("volume", -1.0f), 0.1f);
    EXPECT_EQ(store->GetString("name", "none"), "玩家");

    // A read with the wrong type gives the caller's default, never a conversion: 1200 is not
    // returned as "1200", nor as 1200.0f.
    EXPECT_EQ(store->GetString("bestScore", "none"), "none");
    EXPECT_EQ(store->GetFloat("bestScore", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("volume", -1), -1);
    EXPECT_EQ(store->GetString("volume", "none"), "none");
    EXPECT_EQ(store->GetInt("name", -1), -1);
    EXPECT_EQ(store->GetFloat("name", -1.0f), -1.0f);
    EXPECT_EQ(store->GetInt("missing", 42), 42);

    // Writing a key again replaces its type along with its value. If values were kept per type,
    // the old 1200 would still be readable as an int here.
    store->SetString("bestScore", "overwritten");
    EXPECT_EQ(store->GetInt("bestScore", -1), -1);
    EXPECT_EQ(store->GetString("bestScore", "none"), "overwritten");
}

TEST_P(KeyValueStoreContract, KeepsExtremeValuesAndKeysThatLookLikeSql) {
    // Pasted into SQL text, this key would end the statement and drop the table; it has to reach
    // the database as plain data.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    // The length is passed because the constructor from a C string would stop at the NUL and keep
    // only "a". The HasKey("a") check below catches a store that cuts the key in the same way.
    const std::string withNul("a\0b", 3);
    store->SetInt(hostileKey, INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetString(withNul, withNul);
    store->SetString("empty", "");

    EXPECT_EQ(store->GetInt(hostileKey, 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store->GetString(withNul, "none"), withNul);
    EXPECT_FALSE(store->HasKey("a"));
    // The default differs from the stored value, so an empty string that is present can be told
    // from a missing key.
    EXPECT_EQ(store->GetString("empty", "none"), "");
}

TEST_P(KeyValueStoreContract, DeletesOneKeyOrAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("d"));

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_TRUE(store->HasKey("b"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    // The store must stay usable after DeleteAll, which clears the entries and not the means to
    // hold new ones.
    store->SetInt("a", 5);
    EXPECT_EQ(store->GetInt("a", -1), 5);
}

TEST_P(KeyValueStoreContract, RaisesAnIntOnlyOverASmallerOrUnreadableValue) {
    // Each row fills "best" through put, then offers value to SetIntIfGreater. writes is the
    // result expected from that call, and after is the int that must be readable once it returns.
    // Equal values do not count as greater, so 5 over 5 writes nothing.
    const struct {
        const char* stored;
        void (*put)(KeyValueStore& store);
        int value;
        bool writes;
        int after;
        std::optional<std::string> unreadable;  ///< what UnreadableInt says before the write
    } cases[] = {
        {"nothing", [](KeyValueStore&) {}, 5, true, 5, std::nullopt},
        {"a higher int", [](KeyValueStore& s) { s.SetInt("best", 7); }, 5, false, 7, std::nullopt},
        {"an equal int", [](KeyValueStore& s) { s.SetInt("best", 5); }, 5, false, 5, std::nullopt},
        {"a lower int", [](KeyValueStore& s) { s.SetInt("best", 3); }, 5, true, 5, std::nullopt},
        {"the least int", [](KeyValueStore& s) { s.SetInt("best", INT_MIN); }, INT_MIN + 1, true, INT_MIN + 1,
         std::nullopt},
        {"the greatest int", [](KeyValueStore& s) { s.SetInt("best", INT_MAX); }, INT_MAX, false, INT_MAX,
         std::nullopt},
        {"a float", [](KeyValueStore& s) { s.SetFloat("best", 19.5f); }, 5, true, 5, "float \"19.5\""},
        {"a string", [](KeyValueStore& s) { s.SetString("best", "19"); }, 5, true, 5, "text \"19\""},
        {"a long string of control bytes",
         [](KeyValueStore& s) { s.SetString("best", "\x1b[2J\n" + std::string(200, 'z')); }, 1, true, 1,
         "text \"\\x1b[2J\\x0a" + std::string(189, 'z') + "...\""},
    };
    // The last row shows how the description is built. Control bytes become \x escapes, and the
    // text is cut after 200 characters counted in escaped form: \x1b, [2J and \x0a take 4 + 3 + 4
    // = 11, which leaves room for 189 of the 200 z's before the dots.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("over ") + c.stored);
        // All rows share one store and one key, so the value left by the row before has to go
        // first.
        store->DeleteAll();
        c.put(*store);
        EXPECT_EQ(store->UnreadableInt("best"), c.unreadable);
        EXPECT_EQ(store->SetIntIfGreater("best", c.value), c.writes);
        EXPECT_EQ(store->GetInt("best", -1), c.after);
        // Holds for rows that wrote nothing too, since those already had a readable int.
        EXPECT_EQ(store->UnreadableInt("best"), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, KeyValueStoreContract, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Becomes the last part of the test's name, so a failure shows which
                             // store it came from.
                             return info.param ? "Sqlite" : "Memory";
                         });

TEST(SqliteKeyValueStore, HasEveryWriteInTheFileBeforeTheCallReturns) {
    // A copy of the file taken while the store is still open is what a crash would leave behind.
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    std::unique_ptr<KeyValueStore> store = OpenFileStore(path);
    store->SetInt("bestScore", 900);
    store->SetString("doomed", "x");
    store->DeleteKey("doomed");

    // Only the main file is copied, and the first store is still open. A write held in an
    // unfinished transaction or in a file beside the database would be missing from the copy, and
    // so would the deletion of "doomed".
    fs::copy_file(path, directory.File("crash.sqlite3"));
    std::unique_ptr<KeyValueStore> afterCrash = OpenFileStore(directory.File("crash.sqlite3"));
    EXPECT_EQ(afterCrash->GetInt("bestScore", 0), 900);
    EXPECT_FALSE(afterCrash->HasKey("doomed"));

    // Closes the first connection, so the second half checks an orderly close and reopen where the
    // first half checked a crash.
    store.reset();
    std::unique_ptr<KeyValueStore> reopened = OpenFileStore(path);
    EXPECT_EQ(reopened->GetInt("bestScore", 0), 900);
    EXPECT_TRUE(CorruptCopies(path).empty());
}

TEST(SqliteKeyValueStore, RaisesOverRowsGetIntCannotReadAndWritesTheRowAsSetIntDoes) {
    // Rows the game never writes itself: another program's, or a hand edit.
    const struct {
        const char* row;  ///< the type and value columns
        const char* described;
    } cases[] = {
        {"0, 99999999999", "integer \"99999999999\""},
        {"0, -2147483649", "integer \"-2147483649\""},
        {"0, 'abc'", "integer \"abc\""},
        {"0, 57.5", "integer \"57.5\""},
        {"0, NULL", "integer \"\""},
        {"0, x'00ff'", "integer \"\\x00\\xff\""},
        {"7, 12", "value \"12\""},
    };
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    // Creates the prefs table and closes the file at once, because the returned store is a
    // temporary. RunSql needs that table to insert into.
    OpenFileStore(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        RunSql(path,
               (std::string("DELETE FROM prefs; INSERT INTO prefs VALUES('best', ") + c.row + ")").c_str());
        // Opened anew for each row and closed at the end of the pass, so no store is open while
        // RunSql changes the file.
        std::unique_ptr<KeyValueStore> store = OpenFileStore(path);
        // Unreadable means the default comes back: 99999999999 must not be cut down to some int,
        // nor 57.5 rounded to 57.
        EXPECT_EQ(store->GetInt("best", -1), -1);
        EXPECT_EQ(store->UnreadableInt("best"), c.described);
        EXPECT_TRUE(store->SetIntIfGreater("best", 1));
        EXPECT_EQ(store->GetInt("best", -1), 1);
    }

    // What the raise wrote is the row SetInt writes: type 0 and an integer.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    // typeof(value) is asked for because sqlite3_column_int converts: a value stored as the text
    // '1' would also read as 1 and hide the difference.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type, typeof(value), value FROM prefs WHERE key = 'best'", -1,
                                 &row, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(row, 0), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)), "integer");
    EXPECT_EQ(sqlite3_column_int(row, 2), 1);
    // The statement must be finalized before the close; sqlite3_close refuses with SQLITE_BUSY
    // while one is still open.
    sqlite3_finalize(row);
    sqlite3_close(db);
}

TEST(SqliteKeyValueStore, TwoConnectionsToOneFileRaiseAgainstWhatTheOtherStored) {
    // Two copies of the game on one save-data file, each with its own best in memory.
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    // Both stores are opened before either writes, so neither can have picked up the other's value
    // on opening.
    std::unique_ptr<KeyValueStore> first = OpenFileStore(path);
    std::unique_ptr<KeyValueStore> second = OpenFileStore(path);
    ErrorLog errors;
    EXPECT_TRUE(first->SetIntIfGreater("BestScore", 19));
    // Fails only if the second store compares with the file: the key was absent when it opened, so
    // 6 would beat anything it could remember. In the same way the first store must see 20 below
    // and turn down its own 19.
    EXPECT_FALSE(second->SetIntIfGreater("BestScore", 6));
    EXPECT_EQ(first->GetInt("BestScore", 0), 19);
    EXPECT_TRUE(second->SetIntIfGreater("BestScore", 20));
    EXPECT_FALSE(first->SetIntIfGreater("BestScore", 19));
    EXPECT_EQ(first->GetInt("BestScore", 0), 20);
    // Also shows that two open connections do not get in each other's way when they write in turn.
    EXPECT_EQ(errors.count(), 0);
}

TEST(SqliteKeyValueStore, TakesAnEmptyFileForANewStore) {
    // Nothing in it can be lost; SQLite itself makes a new store in an empty file.
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    WriteBytes(path, "");
    ErrorLog errors;
    // The temporary store closes at the end of the statement, so the next line reads the value
    // from the file and not from a live connection.
    OpenFileStore(path)->SetInt("BestScore", 3);
    EXPECT_EQ(OpenFileStore(path)->GetInt("BestScore", 0), 3);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_TRUE(CorruptCopies(path).empty());
}

// One way to spoil the file at the store's path, used as a test parameter. The name also ends the
// test's name, so it may hold only letters, digits and underscores.
struct UnusableFile {
    const char* name;
    /// Leaves something that is not a usable store at path.
    void (*make)(const std::string& path);
};

// gtest finds this by argument lookup and uses it to print the parameter; without it a failure
// would show the struct's raw bytes.
void PrintTo(const UnusableFile& file, std::ostream* out) {
    *out << file.name;
}

class SqliteUnusableFile : public testing::TestWithParam<UnusableFile> {};

TEST_P(SqliteUnusableFile, IsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    GetParam().make(path);
    // Taken after the file is spoiled and before the store opens, so that the copy moved aside can
    // be compared with it byte for byte.
    const std::string original = ReadBytes(path);

    ErrorLog errors;
    std::unique_ptr<KeyValueStore> store = OpenFileStore(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("bestScore"));
    store->SetInt("bestScore", 7);

    const std::vector<fs::path> copies = CorruptCopies(path);
    // Fatal, because the lines below index the first copy. Exactly one is expected: opening must
    // neither leave the file in place nor move it twice.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0].string()), original);
    const std::string stamp =
        copies[0].filename().string().substr(std::string("prefs.sqlite3.corrupt-").size());
    // The time of the move is not known here, so only the stamp's length is checked: 8 digits, a
    // dash and 6 digits make 15.
    EXPECT_EQ(stamp.size(), std::string("20261222-183000").size()) << stamp;
    // The message has to name both the lost path and the copy, so that a user can find the old
    // data.
    EXPECT_TRUE(errors.Mentions(path) && errors.Mentions(copies[0].string()));

    store.reset();
    // The value written after the move must have reached a new file at the same path, not just the
    // open store.
    EXPECT_EQ(OpenFileStore(path)->GetInt("bestScore", 0), 7);
}

// From plain text through foreign databases to cut-off stores. The one-byte file marks the border
// with the empty file tested above: zero bytes count as a new store, one byte as a damaged one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteUnusableFile,
    testing::Values(UnusableFile{"NotSqlite",
                                 [](const std::string& path) { WriteBytes(path, "bestScore=1200\n"); }},
                    UnusableFile{"OneByte", [](const std::string& path) { WriteBytes(path, "7"); }},
                    UnusableFile{"AnotherProgramsDatabase",
                                 [](const std::string& path) {
                                     // A sound SQLite database that simply is not a store, so
                                     // being able to open it is not enough to accept it.
                                     RunSql(path,
                                            "CREATE TABLE scores(player TEXT, score INTEGER);"
                                            "INSERT INTO scores VALUES('a', 1);");
                                 }},
                    UnusableFile{"PrefsTableWithWrongColumns",
                                 [](const std::string& path) {
                                     // The table has the expected name, so the store must look at
                                     // its columns to tell that it cannot use it.
                                     RunSql(path,
                                            "CREATE TABLE prefs(name TEXT, number INTEGER);"
                                            "PRAGMA application_id=1296651343; PRAGMA user_version=1;");
                                 }},
                    UnusableFile{"TruncatedHeader",
                                 [](const std::string& path) {
                                     SqliteKeyValueStore::Open(path)->SetInt("bestScore", 1);
                                     // An SQLite header is 100 bytes long, so 60 bytes cut it off
                                     // in the middle.
                                     fs::resize_file(path, 60);
                                 }},
                    UnusableFile{"TruncatedPages",
                                 [](const std::string& path) {
                                     // 40 values of 2000 bytes make 80,000 bytes, spread over many
                                     // pages. Halving the file leaves the header whole but drops
                                     // pages it counts on, so a look at the header alone would not
                                     // show the damage. The store is closed first so that nothing
                                     // is written after the cut.
                                     std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
                                     for (int i = 0; i < 40; ++i)
                                         store->SetString("key" + std::to_string(i), std::string(2000, 'v'));
                                     store.reset();
                                     fs::resize_file(path, fs::file_size(path) / 2);
                                 }}),
    [](const testing::TestParamInfo<UnusableFile>& info) { return info.param.name; });

/// Why `path` cannot be made read-only for this process, or "" once it is: a read-only bind mount
/// when running as root (file modes stop no write there), else the file mode.
std::string MakeReadOnly(const std::string& path, ScratchMounts& mounts) {
    if (geteuid() == 0)
        return mounts.ReadOnly(path) ? ""
                                     : "running as root, where modes stop no write, and " + mounts.error();
    // Takes away the write bits and leaves the read bits, so the file can still be opened and
    // read.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return {};
}

/// A store holding bestScore 900 at path.
void MakeStore(const std::string& path) {
    // The store is a temporary and closes here, so callers can change modes or mounts on a
    // finished file.
    OpenFileStore(path)->SetInt("bestScore", 900);
}

// One place where a sound store, or none at all, meets a system that will not let it be used.
// Unlike UnusableFile, nothing here may be moved aside, since the file or the thing at the path is
// not damaged.
struct StoreLocation {
    const char* name;
    /// Puts something at `path` (in the folder "data" of a fresh directory); returns why the case
    /// cannot run on this machine, or "".
    std::string (*make)(const std::string& path, ScratchMounts& mounts);
    /// True: the store reads the file's values and each write fails with one error line. False: the
    /// store is refused with one error line and starts empty, in memory.
    bool readsTheFile;
    /// In every error line: the failed write's or the refusal's reason.
    const char* reason;
};

// Prints the parameter by its name in gtest's messages, as for UnusableFile.
void PrintTo(const StoreLocation& location, std::ostream* out) {
    *out << location.name;
}

class SqliteStoreLocation : public testing::TestWithParam<StoreLocation> {};

TEST_P(SqliteStoreLocation, IsNeverMovedAsideAndEveryFailureIsOneErrorLine) {
    TempDirectory directory;
    const fs::path data = directory.Path() / "data";
    fs::create_directory(data);
    const std::string path = (data / "prefs.sqlite3").string();
    // Locals are destroyed in reverse order, so the mounts go first, then this restores the
    // owner's rights, and the directory is removed last. The error_code overload keeps the
    // destructor from throwing.
    struct WritableAgain {  // so that the directory can be removed after a read-only folder case
        fs::path folder;
        ~WritableAgain() {
            std::error_code ec;
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        }
    } writableAgain{data};
    ScratchMounts mounts;  // unmounted before the directory goes
    const std::string cannot = GetParam().make(path, mounts);
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    std::error_code ec;
    // symlink_status looks at the link itself. For the link to a device, a store that replaced the
    // link with a file would change this type.
    const fs::file_type typeBefore = fs::symlink_status(path, ec).type();
    const std::string bytesBefore = ReadBytes(path);

    ErrorLog errors;
    // Opened directly, since OpenFileStore would fail the test in the cases where a memory store
    // is the right answer.
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    if (GetParam().readsTheFile) {
        ASSERT_NE(dynamic_cast<SqliteKeyValueStore*>(store.get()), nullptr);
        EXPECT_EQ(errors.count(), 0) << errors.lines.front();
        EXPECT_EQ(store->GetInt("bestScore", 0), 900);
        // Three writes that all have to fail, each with its own error line. The raise to 1000
        // would beat the stored 900, so its false result comes from the failed write. Reading 900
        // afterwards shows that a failed write leaves no trace in the open store either.
        store->SetInt("bestScore", 1000);
        store->SetString("name", "玩家");
        EXPECT_FALSE(store->SetIntIfGreater("bestScore", 1000));
        EXPECT_EQ(errors.count(), 3);
        EXPECT_EQ(store->GetInt("bestScore", 0), 900);
    } else {
        EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
        EXPECT_EQ(errors.count(), 1);
        EXPECT_FALSE(store->HasKey("bestScore"));
    }
    for (const std::string& line : errors.lines) {
        EXPECT_NE(line.find(path), std::string::npos) << line;
        EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    }
    // Closed before the path is inspected, so anything SQLite does on closing is covered by the
    // checks too.
    store.reset();

    // A case may start with nothing at the path, as the full disk does. Then the refused opening
    // must not leave a new file behind.
    if (typeBefore != fs::file_type::not_found) {
        EXPECT_EQ(fs::symlink_status(path, ec).type(), typeBefore);
        // Compared inside EXPECT_TRUE so that a failure does not print a whole binary database.
        EXPECT_TRUE(ReadBytes(path) == bytesBefore) << "the bytes at the path changed";
    } else {
        EXPECT_EQ(fs::symlink_status(path, ec).type(), fs::file_type::not_found)
            << "a file was left at the path";
    }
    EXPECT_TRUE(CorruptCopies(path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteStoreLocation,
    testing::Values(StoreLocation{"ReadOnlyFile",
                                  [](const std::string& path, ScratchMounts& mounts) {
                                      MakeStore(path);
                                      return MakeReadOnly(path, mounts);
                                  },
                                  true, "readonly database"},
                    StoreLocation{"ReadOnlyDirectory",
                                  [](const std::string& path, ScratchMounts& mounts) {
                                      MakeStore(path);
                                      // The file's own mode stays as it was. SQLite puts its
                                      // rollback journal beside the database, so a write needs a
                                      // folder it can create files in, while reading still works.
                                      return MakeReadOnly(fs::path(path).parent_path().string(), mounts);
                                  },
                                  true, "failed in"},
                    StoreLocation{"Directory",
                                  [](const std::string& path, ScratchMounts&) {
                                      fs::create_directory(path);
                                      WriteBytes(path + "/notes.txt", "the user's own file");
                                      // Spelled out as a std::string because a lambda returning ""
                                      // would have the type const char* and not convert to the
                                      // make pointer.
                                      return std::string();
                                  },
                                  false, "is a directory"},
                    StoreLocation{"Fifo",
                                  [](const std::string& path, ScratchMounts&) {
                                      // Opening a fifo can block until the other end is opened, so
                                      // the store has to check the file type before it opens the
                                      // path.
                                      return mkfifo(path.c_str(), 0600) == 0 ? std::string()
                                                                             : "cannot make a fifo";
                                  },
                                  false, "not a regular file"},
                    StoreLocation{"LinkToADevice",
                                  [](const std::string& path, ScratchMounts&) {
                                      fs::create_symlink("/dev/null", path);
                                      return std::string();
                                  },
                                  false, "not a regular file"},
                    StoreLocation{"FullDisk",
                                  [](const std::string& path, ScratchMounts& mounts) {
                                      const std::string folder = fs::path(path).parent_path().string();
                                      // Mounted over the data folder, so only this small disk
                                      // fills up: 64 KiB holds at most 16 blocks of 4096 bytes.
                                      if (!mounts.Tmpfs(folder, 64 * 1024))
                                          return "no small disk to fill: " + mounts.error();
                                      std::ofstream filler(folder + "/filler", std::ios::binary);
                                      const std::string block(4096, 'x');
                                      // Flushed after each block, because the stream buffers its
                                      // output and a full disk shows only when the bytes are
                                      // really written. The loop ends at the first failure.
                                      while (filler.write(block.data(), block.size()) && filler.flush()) {
                                      }
                                      return std::string();
                                  },
                                  false, "database or disk is full"}),
    [](const testing::TestParamInfo<StoreLocation>& info) { return info.param.name; });

TEST(SqliteKeyValueStore, NeverOverwritesAnEarlierCorruptCopy) {
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    // Occupy the names for the next few seconds, so the move must find another one.
    std::vector<std::string> occupied;
    const std::time_t now = std::time(nullptr);
    // The store stamps a copy with the current second, which may pass between here and the
    // opening. Five names cover now up to now + 4, in the same local-time format the store uses.
    for (int second = 0; second < 5; ++second) {
        const std::time_t at = now + second;
        std::tm local{};
        localtime_r(&at, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        occupied.push_back(path + ".corrupt-" + stamp);
        WriteBytes(occupied.back(), "earlier copy");
    }
    WriteBytes(path, "garbage");

    std::unique_ptr<KeyValueStore> store = OpenFileStore(path);

    for (const std::string& earlier : occupied) EXPECT_EQ(ReadBytes(earlier), "earlier copy");
    int holdingGarbage = 0;
    // The occupied names match the prefix as well, so copies are told apart by content: each
    // comparison adds 1 only for the file that holds "garbage".
    for (const fs::path& copy : CorruptCopies(path)) holdingGarbage += ReadBytes(copy.string()) == "garbage";
    EXPECT_EQ(holdingGarbage, 1);
}

TEST(SqliteKeyValueStore, LeavesAStoreItMayNotReadWhereItIsAndKeepsSaveDataInMemory) {
    TempDirectory directory;
    const std::string path = directory.File("prefs.sqlite3");
    MakeStore(path);
    const std::string bytesBefore = ReadBytes(path);
    fs::permissions(path, fs::perms::none);
    // Root reads any file whatever its mode, so the store is opened as another user who may
    // write the folder (and so could move the file) but may not read the file.
    const uid_t user = geteuid();
    if (user == 0) {
        fs::permissions(directory.Path(), fs::perms::all);
        // Changes the effective user only. The real user stays root, which is what lets seteuid(0)
        // below switch back.
        if (seteuid(65534) != 0) {
            GTEST_SKIP() << "cannot open the store as another user";
        }
    }
    ErrorLog errors;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    // Switched back before the other checks, so that a failing one cannot leave the rest of the
    // test program running as the other user.
    if (user == 0) {
        ASSERT_EQ(seteuid(0), 0);
    }

    EXPECT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.Mentions(path));
    EXPECT_TRUE(errors.Mentions("unable to open")) << errors.lines.front();
    EXPECT_TRUE(CorruptCopies(path).empty()) << "moved aside as if it were damaged";
    // With no mode bits set, an ordinary owner could not read the file back for the comparison.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_TRUE(ReadBytes(path) == bytesBefore);
}

TEST(SqliteKeyValueStore, FallsBackToMemoryWhenNoFileCanBeCreated) {
    TempDirectory directory;
    WriteBytes(directory.File("plain-file"), "x");
    // The path runs through a regular file, so no folder can exist there. This stops root as well,
    // whom a mode would not.
    const std::string path = directory.File("plain-file") + "/prefs.sqlite3";

    ErrorLog errors;
    std::unique_ptr<KeyValueStore> store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(dynamic_cast<MemoryKeyValueStore*>(store.get()), nullptr);
    EXPECT_TRUE(errors.Mentions(path));
    store->SetInt("bestScore", 3);
    EXPECT_EQ(store->GetInt("bestScore", 0), 3);
    EXPECT_EQ(ReadBytes(directory.File("plain-file")), "x");
}

TEST(DefaultPrefsPath, FollowsXdgDataHomeElseHomeAndCreatesTheDirectory) {
    TempDirectory directory;
    // Copies the value into a string, since the pointer from getenv may not survive a later
    // setenv. An unset variable stays distinct from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> savedXdg = saved("XDG_DATA_HOME");
    const std::optional<std::string> savedHome = saved("HOME");
    const std::string xdg = directory.File("xdg");
    const std::string home = directory.File("home");

    struct Case {
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all lead to the
    // folder under HOME.
    const Case cases[] = {
        {xdg, xdg + "/mitosis/prefs.sqlite3"},
        {std::nullopt, home + "/.local/share/mitosis/prefs.sqlite3"},
        {std::string(""), home + "/.local/share/mitosis/prefs.sqlite3"},
        {std::string("relative/dir"), home + "/.local/share/mitosis/prefs.sqlite3"},
    };
    setenv("HOME", home.c_str(), 1);
    for (const Case& c : cases) {
        if (c.xdgDataHome)
            setenv("XDG_DATA_HOME", c.xdgDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // Not fatal, so that a wrong path does not skip the lines below that put the environment
        // back for later tests.
        EXPECT_EQ(DefaultPrefsPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path())) << c.expected;
    }

    if (savedXdg)
        setenv("XDG_DATA_HOME", savedXdg->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (savedHome)
        setenv("HOME", savedHome->c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(PlayerPrefs, ForwardsToTheInstalledStoreAndWithoutOneLogsOnceAndReturnsDefaults) {
    MemoryKeyValueStore store;
    {
        // Installed only for this block; once it ends, PlayerPrefs has no store, although the
        // store object itself lives on.
        ServiceInstall<KeyValueStore> installed(&store);
        PlayerPrefs::SetInt("bestScore", 50);
        PlayerPrefs::SetFloat("volume", 0.5f);
        PlayerPrefs::SetString("name", "n");
        EXPECT_EQ(store.GetInt("bestScore", 0), 50);
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "n");
        EXPECT_EQ(PlayerPrefs::GetInt("name", 9), 9);
        // 40 does not beat the stored 50, while 55 does. The result is then read from the store
        // itself to show that the call went through.
        EXPECT_FALSE(PlayerPrefs::SetIntIfGreater("bestScore", 40));
        EXPECT_TRUE(PlayerPrefs::SetIntIfGreater("bestScore", 55));
        EXPECT_EQ(store.GetInt("bestScore", 0), 55);
        EXPECT_EQ(PlayerPrefs::UnreadableInt("name"), "text \"n\"");
        PlayerPrefs::DeleteKey("name");
        EXPECT_FALSE(store.HasKey("name"));
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::HasKey("bestScore"));
    }

    ErrorLog errors;
    // Eight calls without a store: writes are dropped, reads give the caller's default, and a
    // raise reports false. Together they may log only one line.
    PlayerPrefs::SetInt("bestScore", 60);
    EXPECT_EQ(PlayerPrefs::GetInt("bestScore", 11), 11);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("bestScore"));
    EXPECT_FALSE(PlayerPrefs::SetIntIfGreater("bestScore", 70));
    EXPECT_EQ(PlayerPrefs::UnreadableInt("bestScore"), std::nullopt);
    PlayerPrefs::Save();
    EXPECT_EQ(errors.lines.size(), 1u);
    // DeleteAll emptied the store earlier, so the key would be back if the late SetInt or raise
    // had still reached it.
    EXPECT_FALSE(store.HasKey("bestScore"));
}
