#include "platform/storage/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/core/ClockText.h"
#include "platform/core/Debug.h"
#include "platform/core/Printable.h"
#include "platform/storage/MemoryKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

// The type column of each row, so that a key written as one type never reads back as another.
constexpr int intType = 0;
constexpr int floatType = 1;
constexpr int stringType = 2;

/// Marks our files ("MITO") so that another program's SQLite database is not taken for a store.
constexpr int applicationId = 0x4D49544F;
constexpr int schemaVersion = 1;

/// How long to wait for another process holding the file's lock before giving up.
constexpr int busyTimeoutMs = 2000;

enum class Attempt { Opened, Unusable, Unavailable };

struct OpenResult {
    Attempt attempt = Attempt::Unavailable;
    sqlite3* db = nullptr;
    bool readOnly = false;
    std::string reason;
};

bool PathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

/// Creates an empty file at path when nothing is there; false when something was (or the file
/// cannot be made, which opening it will then report).
bool CreateEmptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

/// Removes the file at path when it is still empty.
void RemoveIfEmpty(const std::string& path) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(path, ec)) && fs::file_size(path, ec) == 0)
        fs::remove(path, ec);
}

/// Runs one statement that yields a single integer (a pragma or a count).
bool QueryInt(sqlite3* db, const char* sql, long long& value, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_ROW;
    if (ok) {
        value = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return ok;
}

std::string QuickCheck(sqlite3* db, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return {};
    std::string verdict;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return verdict;
}

std::vector<std::string> PrefsColumns(sqlite3* db, int& rc) {
    std::vector<std::string> columns;
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", -1, &statement,
                            nullptr);
    if (rc != SQLITE_OK) return columns;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        columns.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return columns;
}

/// Opens the file and checks that it is one of our stores (creating the schema in a new file).
OpenResult TryOpen(const std::string& path) {
    OpenResult result;
    const bool existed = PathExists(path);
    // Made here rather than by SQLite, so that a failure knows whether the file is this run's own.
    const bool created = !existed && CreateEmptyFile(path);
    sqlite3* db = nullptr;

    // A failure caused by another process or by the machine (lock held, disk full, out of memory,
    // no permission to read or write the file, a failing disk) says nothing about the file, so the
    // file is left alone; any other failure of an existing file means it is not a usable store.
    // `message` is SQLite's own account of the failure; without one, the connection's last message
    // is taken.
    auto fail = [&](int rc, const std::string& reason, std::string message = {}) {
        const int primary = rc & 0xff;
        const bool environment = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
                                 primary == SQLITE_NOMEM || primary == SQLITE_FULL ||
                                 primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                                 primary == SQLITE_PERM || primary == SQLITE_AUTH ||
                                 primary == SQLITE_IOERR;
        result.attempt = existed && !environment ? Attempt::Unusable : Attempt::Unavailable;
        result.reason = reason;
        if (rc != SQLITE_OK && message.empty()) {
            const char* last = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            message = last != nullptr ? last : "";
        }
        if (!message.empty()) result.reason += ": " + message;
        sqlite3_close(db);
        // The empty file a failed creation leaves (a full disk) is removed, unless another process
        // holding the lock may be filling it.
        if (created && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) RemoveIfEmpty(path);
        return result;
    };

    std::error_code ec;
    if (existed && fs::is_regular_file(fs::status(path, ec)) && fs::file_size(path, ec) == 1)
        return fail(SQLITE_OK, "one byte long, which SQLite would take for an empty store");

    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    const std::string verdict = QuickCheck(db, rc);
    if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
    if (verdict != "ok") return fail(SQLITE_OK, "integrity check failed (" + verdict + ")");

    // Rollback journal (DELETE) rather than WAL: the store is written a few times per game, so
    // speed does not matter, and between writes the whole store is this one file, which is what
    // moving an unusable store aside relies on. With synchronous=FULL each autocommitted write
    // has synced both the journal and the database file before sqlite3_step returns.
    rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set the journal mode");
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot set synchronous writes");

    // A store the user may read but not write (file mode, read-only mount) is read as it is; each
    // write then fails with its own error line.
    result.readOnly = sqlite3_db_readonly(db, "main") == 1;

    long long tables = 0;
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_master", tables, rc))
        return fail(rc, "cannot read schema");
    if (tables == 0 && result.readOnly)
        return fail(SQLITE_READONLY, "cannot create the schema in a read-only file");
    if (tables == 0) {
        // Only our own constants go into this text; keys and values are always bound parameters.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
            "type INTEGER NOT NULL, value);"
            "PRAGMA application_id=" +
            std::to_string(applicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(schemaVersion) +
            ";"
            "COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The first failure is the cause; the rollback would overwrite its message.
            const std::string cause = sqlite3_errmsg(db);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, "cannot create the schema", cause);
        }
    }

    long long id = 0;
    long long version = 0;
    if (!QueryInt(db, "PRAGMA application_id", id, rc)) return fail(rc, "cannot read the application id");
    if (!QueryInt(db, "PRAGMA user_version", version, rc)) return fail(rc, "cannot read the schema version");
    if (id != applicationId) return fail(SQLITE_OK, "not a mitosis prefs file");
    if (version != schemaVersion) return fail(SQLITE_OK, "unknown schema version " + std::to_string(version));
    const std::vector<std::string> columns = PrefsColumns(db, rc);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the prefs table");
    if (columns != std::vector<std::string>{"key", "type", "value"}) return fail(SQLITE_OK, "wrong schema");

    result.attempt = Attempt::Opened;
    result.db = db;
    return result;
}

std::string Timestamp() { return LocalClockText(std::time(nullptr), "%Y%m%d-%H%M%S"); }

/// Renames the store (and any journal it left) to a name no file has yet; "" on failure.
std::string MoveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    for (int n = 2; PathExists(target) || PathExists(target + "-journal"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot move " + Printable(path) + " to " + Printable(target) + ": " +
                        ec.message());
        return {};
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (!PathExists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) Debug::LogError("PlayerPrefs: cannot move " + Printable(path + suffix) + ": " + ec.message());
    }
    return target;
}

std::unique_ptr<KeyValueStore> InMemory(const std::string& path, const std::string& reason) {
    Debug::LogError("PlayerPrefs: " + Printable(path) + ": " + reason + "; save data is kept in memory only");
    return std::make_unique<MemoryKeyValueStore>();
}

}  // namespace

std::string StoreFileProblem(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return {};
    if (fs::is_directory(status)) return "is a directory, not a save-data file";
    if (ec) return "cannot be examined: " + ec.message();
    return "is not a regular file (a device, a pipe or a socket), not a save-data file";
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::Open(const std::string& path) {
    // Only a regular file may be taken for a store and moved aside: never a folder or a device.
    if (const std::string problem = StoreFileProblem(path); !problem.empty()) return InMemory(path, problem);
    OpenResult opened = TryOpen(path);
    if (opened.attempt == Attempt::Unusable) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) return InMemory(path, "not a usable store (" + opened.reason + ")");
        Debug::LogError("PlayerPrefs: " + Printable(path) + " is not a usable store (" + opened.reason +
                        "); moved it to " + Printable(aside) + " and starting empty");
        opened = TryOpen(path);
    }
    if (opened.attempt != Attempt::Opened) return InMemory(path, opened.reason);

    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(opened.db, path));
    if (!store->Prepare())
        return InMemory(path, std::string("cannot prepare statements: ") + sqlite3_errmsg(opened.db));
    if (opened.readOnly)
        Debug::Log("PlayerPrefs: " + Printable(path) +
                   " is read-only; its values are read, changes are not kept");
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    for (sqlite3_stmt* statement : {setStatement_, raiseStatement_, getStatement_, hasStatement_,
                                    deleteStatement_, deleteAllStatement_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

bool SqliteKeyValueStore::Prepare() {
    auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    };
    // The stored value is kept when it is an int that GetInt reads (type and storage class
    // integer, in range) and not below the new one; the value is written as SetInt writes it.
    return prepare("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", setStatement_) &&
           prepare(
               "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value "
               "WHERE NOT (prefs.type = excluded.type AND typeof(prefs.value) = 'integer' "
               "AND prefs.value BETWEEN -2147483648 AND 2147483647) "
               "OR prefs.value < excluded.value",
               raiseStatement_) &&
           prepare("SELECT type, value FROM prefs WHERE key = ?1", getStatement_) &&
           prepare("SELECT 1 FROM prefs WHERE key = ?1", hasStatement_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", deleteStatement_) &&
           prepare("DELETE FROM prefs", deleteAllStatement_);
}

void SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        Debug::LogError(std::string("PlayerPrefs: ") + what + " failed in " + Printable(path_) + ": " +
                        sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqliteKeyValueStore::FindRow(const std::string& key) {
    sqlite3_reset(getStatement_);
    sqlite3_bind_text(getStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(getStatement_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE)
        Debug::LogError("PlayerPrefs: reading " + Printable(key) + " failed in " + Printable(path_) + ": " +
                        sqlite3_errmsg(db_));
    return false;
}

bool SqliteKeyValueStore::FindRow(const std::string& key, int type) {
    return FindRow(key) && sqlite3_column_int(getStatement_, 0) == type;
}

std::optional<int> SqliteKeyValueStore::RowInt() {
    if (sqlite3_column_int(getStatement_, 0) != intType ||
        sqlite3_column_type(getStatement_, 1) != SQLITE_INTEGER)
        return std::nullopt;
    const long long value = sqlite3_column_int64(getStatement_, 1);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    sqlite3_bind_text(setStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(setStatement_, 2, intType);
    sqlite3_bind_int64(setStatement_, 3, value);
    RunWrite(setStatement_, "writing an int");
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    const int result = FindRow(key) ? RowInt().value_or(defaultValue) : defaultValue;
    sqlite3_reset(getStatement_);
    return result;
}

bool SqliteKeyValueStore::SetIntIfGreater(const std::string& key, int value) {
    sqlite3_bind_text(raiseStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(raiseStatement_, 2, intType);
    sqlite3_bind_int64(raiseStatement_, 3, value);
    const int rc = sqlite3_step(raiseStatement_);
    const bool wrote = rc == SQLITE_DONE && sqlite3_changes(db_) > 0;
    if (rc != SQLITE_DONE)
        Debug::LogError("PlayerPrefs: raising an int failed in " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(raiseStatement_);
    sqlite3_clear_bindings(raiseStatement_);
    return wrote;
}

std::optional<std::string> SqliteKeyValueStore::UnreadableInt(const std::string& key) {
    std::optional<std::string> result;
    if (FindRow(key) && !RowInt()) {
        const int type = sqlite3_column_int(getStatement_, 0);
        const char* kind = type == intType      ? "integer"
                           : type == floatType  ? "float"
                           : type == stringType ? "text"
                                                : "value";
        const unsigned char* text = sqlite3_column_text(getStatement_, 1);
        const size_t size = text ? static_cast<size_t>(sqlite3_column_bytes(getStatement_, 1)) : 0;
        result = DescribeValue(kind, std::string_view(reinterpret_cast<const char*>(text), size));
    }
    sqlite3_reset(getStatement_);
    return result;
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    sqlite3_bind_text(setStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(setStatement_, 2, floatType);
    sqlite3_bind_double(setStatement_, 3, value);
    RunWrite(setStatement_, "writing a float");
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    float result = defaultValue;
    if (FindRow(key, floatType) && sqlite3_column_type(getStatement_, 1) == SQLITE_FLOAT)
        result = static_cast<float>(sqlite3_column_double(getStatement_, 1));
    sqlite3_reset(getStatement_);
    return result;
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(setStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(setStatement_, 2, stringType);
    sqlite3_bind_text(setStatement_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    RunWrite(setStatement_, "writing a string");
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    std::string result = defaultValue;
    if (FindRow(key, stringType) && sqlite3_column_type(getStatement_, 1) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(getStatement_, 1);
        const int size = sqlite3_column_bytes(getStatement_, 1);
        result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    }
    sqlite3_reset(getStatement_);
    return result;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) {
    sqlite3_bind_text(hasStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(hasStatement_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Debug::LogError("PlayerPrefs: reading " + Printable(key) + " failed in " + Printable(path_) + ": " +
                        sqlite3_errmsg(db_));
    sqlite3_reset(hasStatement_);
    return rc == SQLITE_ROW;
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    sqlite3_bind_text(deleteStatement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    RunWrite(deleteStatement_, "deleting a key");
}

void SqliteKeyValueStore::DeleteAll() {
    RunWrite(deleteAllStatement_, "deleting all keys");
}

std::string DefaultPrefsPath() {
    // Relative values of XDG_DATA_HOME are to be ignored, as the XDG base directory rules say.
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : nullptr;
        }
        base = fs::path(home != nullptr ? home : ".") / ".local" / "share";
    }
    const fs::path directory = base / "mitosis";
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec)
        Debug::LogError("PlayerPrefs: cannot create " + Printable(directory.string()) + ": " + ec.message());
    return (directory / "prefs.sqlite3").string();
}
