/*
 * Reads and writes the preference table of one SQLite file and turns SQLite's result codes into
 * the few outcomes the store acts on. Reading goes through ReadAll, which opens a connection for
 * the call and closes it again, or through Load on the writing connection; both end in
 * ReadEntries, which checks the file before it trusts a row. Writing needs OpenForWriting first,
 * which leaves the connection and three prepared statements in place for Write until Close.
 * MoveAside works on paths alone, so connections to the file should be closed before it runs.
 */
#include "platform/prefs/PrefsFile.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kReadBusyMs = 250;   // start-up only; a longer lock is waited out by the writer
constexpr int kWriteBusyMs = 100;  // the writer's thread, never a frame

PrefsFileResult Classify(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff gives 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return PrefsFileResult::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT: return PrefsFileResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return PrefsFileResult::Busy;
        // Errors such as no permission, a full disk or failed I/O land here. They say nothing
        // about the file's content, so they must not come out as Damaged.
        default: return PrefsFileResult::Unavailable;
    }
}

// Copies the error text into a string at once, because sqlite3_errmsg returns memory that belongs
// to the connection and changes with later calls on it. Call it before the statement is finalized
// or the connection closed.
PrefsFileStatus StatusOf(sqlite3* db, int rc) {
    PrefsFileStatus s;
    s.result = Classify(rc);
    if (!s.ok())
        s.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return s;
}

// SQLite's URI form of a path: everything but unreserved characters and '/'
// percent-encoded, so '?', '#' and '%' in a folder name stay part of the path.
std::string FileUri(const std::string& path, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned, so that a UTF-8 byte above 127 does not become a negative index into the hex
    // digits below.
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            // A '?' is 0x3F: the high half gives '3' and the low half 15 gives 'F', so it becomes
            // %3F.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    // The query is appended unencoded, since its '?' has to act as the separator.
    return uri + query;
}

// Turns one row into a typed value, or adds its key to `skipped`. The type numbers are the variant
// indexes that Put stores, so reordering the alternatives of PrefsValue would make existing files
// read back wrongly.
void LoadRow(sqlite3_stmt* s, PrefsValues& out, std::vector<std::string>& skipped) {
    const unsigned char* keyText = sqlite3_column_text(s, 0);
    // A NULL key leaves no name to report, so the row is dropped silently.
    if (!keyText)
        return;
    std::string key(reinterpret_cast<const char*>(keyText), static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int(s, 1)) {
        case 0: {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits. A stored 3000000000 exceeds the int maximum of
            // 2147483647 and is skipped instead of being cut to a different number.
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                break;
            out[key] = static_cast<int>(v);
            return;
        }
        case 1: out[key] = static_cast<float>(sqlite3_column_double(s, 2)); return;
        case 2: {
            const unsigned char* t = sqlite3_column_text(s, 2);
            // A NULL value has zero bytes and becomes an empty string. Taking the length from
            // SQLite keeps text with embedded zero bytes whole.
            out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                   static_cast<size_t>(sqlite3_column_bytes(s, 2)));
            return;
        }
        default: break;
    }
    // Reached by the breaks above: an unknown type number or an integer out of range.
    skipped.push_back(key);
}

// A sound database answers with the single row "ok"; otherwise the first row describes a problem,
// and its first line goes into the message.
PrefsFileStatus CheckIntegrity(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s, nullptr);
    if (rc != SQLITE_OK)
        return StatusOf(db, rc);
    rc = sqlite3_step(s);
    PrefsFileStatus status;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
        if (verdict != "ok")
            status = {PrefsFileResult::Damaged, "integrity check failed: " + verdict.substr(0, verdict.find('\n'))};
    } else {
        // The step itself may fail with a corruption or lock code, which is classified as usual.
        // Ending without a row would classify as Ok, so that case is turned into Damaged.
        status = StatusOf(db, rc);
        if (status.ok())
            status = {PrefsFileResult::Damaged, "integrity check gave no answer"};
    }
    sqlite3_finalize(s);
    return status;
}

// True when the file holds a `prefs` table (a new or empty database does not).
PrefsFileStatus HasTable(sqlite3* db, bool& found) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &s,
                                nullptr);
    if (rc != SQLITE_OK)
        return StatusOf(db, rc);
    rc = sqlite3_step(s);
    found = rc == SQLITE_ROW;
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? PrefsFileStatus{} : StatusOf(db, rc);
}

// Checks integrity, then looks for the table, then reads the rows. A database without the table is
// Ok and leaves `out` as it was.
PrefsFileStatus ReadEntries(sqlite3* db, PrefsValues& out, std::vector<std::string>& skipped) {
    PrefsFileStatus status = CheckIntegrity(db);
    bool found = false;
    if (status.ok())
        status = HasTable(db, found);
    if (!status.ok() || !found)
        return status;
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        status = StatusOf(db, rc);
        // A `prefs` table without our columns belongs to someone else.
        if ((rc & 0xff) == SQLITE_ERROR)
            status.result = PrefsFileResult::Foreign;
        return status;
    }
    // Rows gather in a local map, so a read that breaks off half-way leaves `out` unchanged.
    PrefsValues values;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) LoadRow(s, values, skipped);
    status = StatusOf(db, rc);
    sqlite3_finalize(s);
    if (status.ok())
        out = std::move(values);
    return status;
}

struct ReadMode {
    const char* query;
    int flags;
};

// Local time to the second, so two calls within one second give the same text; MoveAside adds a
// number in that case.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

PrefsFileStatus PrefsFile::ReadAll(const std::string& path, PrefsValues& out, bool& readOnly,
                                   std::vector<std::string>& skipped) {
    std::error_code ec;
    bool exists = fs::exists(path, ec);
    // A failed lookup is kept apart from a missing file: calling it Missing would let the store
    // start empty and write over settings it had not seen.
    if (ec)
        return {PrefsFileResult::Unavailable, ec.message()};
    if (!exists)
        return {PrefsFileResult::Missing, "no file yet"};
    // Immutable comes last: it takes no locks, so it is only used where no
    // lock can be taken, and what it reads is never grounds to move the file.
    const ReadMode modes[] = {
        {"", SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI},
        {"?mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
        {"?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    PrefsFileStatus status;
    for (size_t i = 0; i < std::size(modes); ++i) {
        sqlite3* db = nullptr;
        // No mode has the CREATE flag, so a file that vanishes after the check above is not made
        // anew.
        int rc = sqlite3_open_v2(FileUri(path, modes[i].query).c_str(), &db, modes[i].flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, kReadBusyMs);
            status = ReadEntries(db, out, skipped);
        } else {
            status = StatusOf(db, rc);
        }
        // SQLite can hand back a handle even when opening fails, so it is closed on both paths;
        // closing null does nothing.
        sqlite3_close(db);
        readOnly = i > 0;
        bool immutable = i + 1 == std::size(modes);
        if (immutable && status.result == PrefsFileResult::Damaged)
            status.result = PrefsFileResult::Unavailable;
        // Only Unavailable moves on to the next mode. Busy returns at once, as the immutable mode
        // would otherwise read past the lock.
        if (status.result != PrefsFileResult::Unavailable)
            return status;
    }
    return status;
}

PrefsFileStatus PrefsFile::Failure(int rc) const {
    return StatusOf(db_, rc);
}

PrefsFileStatus PrefsFile::Exec(const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    PrefsFileStatus s = Failure(rc);
    if (message && !s.ok())
        s.message = message;
    // sqlite3_exec allocates the message, and the caller has to free it.
    sqlite3_free(message);
    return s;
}

// Ends either with the connection and all statements ready or with everything closed, so isOpen()
// tells the writer whether to open again.
PrefsFileStatus PrefsFile::OpenForWriting() {
    Close();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    PrefsFileStatus s = Failure(rc);
    if (s.ok()) {
        sqlite3_busy_timeout(db_, kWriteBusyMs);
        // SQLite quietly opens a write-protected file read-only.
        if (sqlite3_db_readonly(db_, "main") == 1)
            s = {PrefsFileResult::Unavailable, "the file is read-only"};
    }
    // IF NOT EXISTS leaves a `prefs` table with other columns as it is; Prepare then fails on it
    // and reports Foreign.
    if (s.ok())
        s = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);");
    if (s.ok())
        s = Prepare();
    if (!s.ok())
        Close();
    return s;
}

PrefsFileStatus PrefsFile::Prepare() {
    const char* upsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    int rc = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr);
    PrefsFileStatus s = Failure(rc);
    // The table exists but does not take our rows.
    if ((rc & 0xff) == SQLITE_ERROR)
        s.result = PrefsFileResult::Foreign;
    return s;
}

PrefsFileStatus PrefsFile::Load(PrefsValues& out, std::vector<std::string>& skipped) {
    if (!db_)
        return {PrefsFileResult::Unavailable, "not open"};
    return ReadEntries(db_, out, skipped);
}

// The step's code is kept before the reset. Resetting ends the statement, so it can be bound again
// and does not stand in the way of COMMIT.
PrefsFileStatus PrefsFile::Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return Failure(rc == SQLITE_DONE ? SQLITE_OK : rc);
}

PrefsFileStatus PrefsFile::Put(const std::string& key, const PrefsValue& value) {
    sqlite3_stmt* s = upsert_;
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (auto* i = std::get_if<int>(&value))
        sqlite3_bind_int(s, 3, *i);
    // Widening a float to double is exact, so LoadRow's cast back returns the same number for any
    // finite value.
    if (auto* f = std::get_if<float>(&value))
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
    if (auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    return Run(s);
}

PrefsFileStatus PrefsFile::Delete(const std::string& key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not in the table changes no row and still counts as success.
    return Run(delete_);
}

PrefsFileStatus PrefsFile::Write(const PendingChanges& changes) {
    if (!db_)
        return {PrefsFileResult::Unavailable, "not open"};
    // IMMEDIATE takes the write lock up front, so a lock held elsewhere shows
    // up here and not half-way through the batch.
    PrefsFileStatus s = Exec("BEGIN IMMEDIATE");
    if (!s.ok())
        return s;
    // The clear runs before the entries; the other way round it would wipe the values just put.
    if (changes.clearsFirst())
        s = Run(deleteAll_);
    // An entry without a value stands for a removal. The first failure ends the loop and keeps its
    // status.
    for (auto it = changes.entries().begin(); s.ok() && it != changes.entries().end(); ++it)
        s = it->second ? Put(it->first, *it->second) : Delete(it->first);
    if (s.ok())
        s = Exec("COMMIT");
    // Some errors make SQLite roll back by itself. Autocommit is off only while a transaction is
    // still open, and one left open would make the next BEGIN fail.
    if (!s.ok() && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return s;
}

void PrefsFile::Checkpoint() {
    // Passive mode waits for no reader or writer. The result can be ignored, because committed
    // changes stay in the log until a later checkpoint.
    if (db_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsFile::Close() {
    // Statements go first, since sqlite3_close refuses to close a connection that still has them.
    // Setting the pointers to null makes a second Close harmless.
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_)
        sqlite3_close(db_);
    db_ = nullptr;
}

std::string PrefsFile::MoveAside(const std::string& path, std::string& error) {
    std::error_code ec;
    std::string target = path + ".damaged-" + Timestamp();
    // Renaming onto an existing name could replace an earlier damaged copy, so -1, -2 and so on
    // are tried until a name is free.
    for (int n = 1; fs::exists(target, ec); ++n) target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // The old log belongs to the old file; a new file must not replay it.
    if (fs::exists(path + "-wal", ec))
        fs::rename(path + "-wal", target + "-wal", ec);
    // The -shm file is only an index over the log, which SQLite rebuilds when needed.
    fs::remove(path + "-shm", ec);
    return target;
}

}  // namespace platform
