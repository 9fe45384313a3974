#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PendingChanges.h"
#include "platform/prefs/PrefsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// What an operation on the preference file met, sorted by what the store may
// do about it. Only `Damaged` (SQLite says "not a database" or "corrupt", or
// the integrity check fails) allows the file to be set aside; every other
// problem leaves the file alone.
enum class PrefsFileResult {
    Ok,
    Missing,      // no file yet: the first write creates it
    Damaged,      // SQLITE_NOTADB / SQLITE_CORRUPT: may be moved aside
    Busy,         // another connection holds a lock: keep the file, retry
    Unavailable,  // read-only, permission, I/O, full disk: keep the file, retry
    Foreign,      // a database whose `prefs` table is not ours: keep it, never write it
};

struct PrefsFileStatus {
    PrefsFileResult result = PrefsFileResult::Ok;
    std::string message;
    bool ok() const { return result == PrefsFileResult::Ok; }
};

using PrefsValues = std::unordered_map<std::string, PrefsValue>;

// The SQLite file behind the preference store. The store reads it once with a
// short-lived connection and writes it through one connection of its own (the
// writer thread's). Keys and values reach SQLite only as bound parameters.
class PrefsFile {
public:
    explicit PrefsFile(std::string path) : path_(std::move(path)) {}
    ~PrefsFile() { Close(); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Reads every entry of the file at `path` without writing it: opened for
    // reading and writing, else read-only, else as an immutable file (a store
    // in a read-only folder, where SQLite cannot make its lock files).
    // `readOnly` tells whether one of the last two was needed; `skipped` gets
    // the keys of rows this store cannot read.
    static PrefsFileStatus ReadAll(const std::string& path, PrefsValues& out, bool& readOnly,
                                   std::vector<std::string>& skipped);

    // Opens the writing connection: creates the file and its table, WAL journal
    // with full sync, so a committed write survives a crash or kill.
    PrefsFileStatus OpenForWriting();
    bool isOpen() const { return db_ != nullptr; }
    // Reads every entry over the writing connection.
    PrefsFileStatus Load(PrefsValues& out, std::vector<std::string>& skipped);
    // Applies the changes in one transaction: all of them are on disk when it
    // returns Ok, none of them otherwise.
    PrefsFileStatus Write(const PendingChanges& changes);
    // Folds the write-ahead log into the main file when nobody is reading.
    void Checkpoint();
    void Close();

    // Renames a damaged file to `path`.damaged-YYYYMMDD-HHMMSS[-N] (its -wal
    // goes with it, its -shm is removed). The new name, or empty with `error`.
    static std::string MoveAside(const std::string& path, std::string& error);

private:
    PrefsFileStatus Failure(int rc) const;
    PrefsFileStatus Exec(const char* sql);
    PrefsFileStatus Prepare();
    PrefsFileStatus Put(const std::string& key, const PrefsValue& value);
    PrefsFileStatus Delete(const std::string& key);
    PrefsFileStatus Run(sqlite3_stmt* statement);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace platform
