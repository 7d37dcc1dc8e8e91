// The durable key-value store: one SQLite file, every write committed and synced before its call
// returns, so a crash right after a new best score never loses it. A regular file that is not a
// usable store is moved aside (never overwritten) and the store starts empty; a store that may be
// read but not written is read as it is.
// A file of one byte is such a file too: SQLite reads it as an empty store (its Unix layer reports
// a size of 1 as 0) and would write over it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteKeyValueStore : public KeyValueStore {
public:
    /// Opens (or creates) the store at path. An unusable regular file is moved to
    /// "<path>.corrupt-YYYYmmdd-HHMMSS" and a fresh store created in its place; a read-only store
    /// is opened for reading (each write then logs an error). When no file store can be had at
    /// all (a directory or a device at path, a full disk), logs an error and returns a
    /// MemoryKeyValueStore, leaving no empty file behind where there was none. Never null.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path);

    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    void SetInt(const std::string& key, int value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    /// One statement, so one transaction: another process on the same file waits for it (up to
    /// the busy timeout) and then compares with what it wrote.
    bool SetIntIfGreater(const std::string& key, int value) override;
    std::optional<std::string> UnreadableInt(const std::string& key) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::string& Path() const { return path_; }

private:
    SqliteKeyValueStore(sqlite3* db, std::string path);
    bool Prepare();
    /// Steps a write statement to completion and resets it; logs a failure.
    void RunWrite(sqlite3_stmt* statement, const char* what);
    /// Looks the key up; on a row, leaves `getStatement_` positioned on it and returns true.
    bool FindRow(const std::string& key);
    /// The same, for a row of that type only.
    bool FindRow(const std::string& key, int type);
    /// The int of the row `getStatement_` is on, when it holds one GetInt reads.
    std::optional<int> RowInt();

    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* setStatement_ = nullptr;
    sqlite3_stmt* raiseStatement_ = nullptr;
    sqlite3_stmt* getStatement_ = nullptr;
    sqlite3_stmt* hasStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    sqlite3_stmt* deleteAllStatement_ = nullptr;
};

/// Why path cannot hold a store (it is a directory, a device, a pipe...); "" when it is a regular
/// file or nothing is there yet. Symbolic links are followed.
std::string StoreFileProblem(const std::string& path);

/// "$XDG_DATA_HOME/mitosis/prefs.sqlite3" (XDG default "~/.local/share"); creates the directory.
std::string DefaultPrefsPath();
