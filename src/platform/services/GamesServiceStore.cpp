/*
 * Keeps one account in an SQLite file: saved games as rows that are superseded rather than
 * overwritten, achievements in unlock order, and integers by key. Open must succeed first; until
 * then the requests answer with Failure's status. Commit adds a version and retires the one it was
 * built on, which can leave several current versions, and OpenSavedGame later settles on one.
 * Changes that take several statements run inside a Transaction, so an early return undoes them.
 */
#include "platform/services/GamesServiceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>

#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

// Versions count up from 1, so 0 can stand for "no stored version". Every statement is IF NOT
// EXISTS because this runs on each Open, also on a file that already has data.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS saved_games ("
    " version INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL,"
    " base INTEGER NOT NULL,"
    " current INTEGER NOT NULL,"
    " played_ms INTEGER NOT NULL,"
    " description TEXT NOT NULL,"
    " data BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS saved_games_current ON saved_games(name, current);"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " id TEXT PRIMARY KEY,"
    " seq INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY,"
    " value INTEGER NOT NULL);";

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves the pointer null, which callers test before binding; finalizing null
    // does nothing. Parameters are numbered from 1, result columns from 0.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    void Bind(int i, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
    void BindBlob(int i, const std::vector<uint8_t>& bytes) {
        // A zero-length blob must still be a blob, not NULL.
        sqlite3_bind_blob(s_, i, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                          static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    int Step() { return sqlite3_step(s_); }
    int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
    std::string Text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    std::vector<uint8_t> Blob(int col) const {
        const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s_, col));
        int n = sqlite3_column_bytes(s_, col);
        // SQLite returns a null pointer for a zero-length blob, so null and empty both become an
        // empty vector.
        return p && n > 0 ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>{};
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {
        ok_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction() {
        if (ok_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool ok() const { return ok_; }
    bool Commit() {
        // A failed COMMIT leaves done_ false, so the destructor still rolls back.
        done_ = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        return done_;
    }

private:
    sqlite3* db_;
    bool ok_ = false;
    bool done_ = false;
};

// Rounds to the nearest millisecond: 12.3456 seconds become 12346. Zero, negative and NaN times
// become 0.
int64_t ToMs(double seconds) {
    return seconds > 0.0 ? static_cast<int64_t>(std::llround(seconds * 1000.0)) : 0;
}

}  // namespace

GamesServiceStore::~GamesServiceStore() {
    // sqlite3_close refuses while statements are unfinalized; here each one is local to its method
    // and gone by now.
    if (db_) sqlite3_close(db_);
}

// Once open, later calls return true without looking at `dir`. A folder that cannot be created is
// not reported by itself; it shows when the file fails to open.
bool GamesServiceStore::Open(const std::string& dir, std::string* error) {
    if (db_) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = (std::filesystem::path(dir) / kFileName).string();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        *error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Another process may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 5000);
    // The chain stops at the first failure, so the message describes that step. FULL makes WAL
    // sync at each commit, which the promise that commits are on disk depends on.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kSchema)) {
        *error = "cannot set up " + path + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool GamesServiceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Call it before any other use of the connection, as sqlite3_errmsg tells only of the latest call.
// In a return statement it runs before the locals' destructors, so a rollback cannot replace the
// message.
std::string GamesServiceStore::Failure() {
    Log::W(std::string("games service: store error: ") + (db_ ? sqlite3_errmsg(db_) : "not open"));
    return "InternalError";
}

// Picks the winner and retires the rest in one transaction. If versions 6 and 7 are both current
// with 60000 and 90000 ms played, 7 is returned and 6 loses its current mark, though its row
// stays. A name without versions also succeeds.
std::pair<std::string, SavedGameMetadata> GamesServiceStore::OpenSavedGame(const std::string& name) {
    SavedGameMetadata game;
    game.name = name;
    if (!db_) return {Failure(), game};
    Transaction tx(db_);
    if (!tx.ok()) return {Failure(), game};
    Statement pick(db_,
                   "SELECT version, played_ms, description FROM saved_games WHERE name = ?1 AND current = 1 "
                   "ORDER BY played_ms DESC, version DESC LIMIT 1");
    if (!pick) return {Failure(), game};
    pick.Bind(1, name);
    int rc = pick.Step();
    if (rc == SQLITE_ROW) {
        game.commit = pick.Int(0);
        game.totalTimePlayed = static_cast<double>(pick.Int(1)) / 1000.0;
        game.description = pick.Text(2);
    } else if (rc != SQLITE_DONE) {
        return {Failure(), game};
    }
    // Ends the SELECT before the same table is updated and the transaction committed.
    sqlite3_reset(pick.get());
    // The losers of a conflict are no longer current versions.
    Statement resolve(db_, "UPDATE saved_games SET current = 0 WHERE name = ?1 AND current = 1 AND version <> ?2");
    if (!resolve) return {Failure(), game};
    resolve.Bind(1, name);
    resolve.Bind(2, game.commit);
    if (resolve.Step() != SQLITE_DONE || !tx.Commit()) return {Failure(), game};
    game.isOpen = true;
    return {kSuccess, game};
}

std::pair<std::string, std::vector<uint8_t>> GamesServiceStore::Read(const SavedGameMetadata& game) {
    if (!db_) return {Failure(), {}};
    // A game with no stored version has nothing to read, so this succeeds with empty bytes.
    if (game.commit == 0) return {kSuccess, {}};
    Statement read(db_, "SELECT data FROM saved_games WHERE version = ?1 AND name = ?2");
    if (!read) return {Failure(), {}};
    read.Bind(1, game.commit);
    // The name must match as well as the version; a pair that matches no row gives success with
    // empty bytes.
    read.Bind(2, game.name);
    int rc = read.Step();
    if (rc == SQLITE_ROW) return {kSuccess, read.Blob(0)};
    if (rc == SQLITE_DONE) return {kSuccess, {}};
    return {Failure(), {}};
}

// Two devices that both opened version 5 may write 6 and 7. Each retires only 5, so both stay
// current until OpenSavedGame chooses.
std::pair<std::string, SavedGameMetadata> GamesServiceStore::Commit(const SavedGameMetadata& game,
                                                                    const SavedGameMetadataUpdate& update,
                                                                    const std::vector<uint8_t>& bytes) {
    SavedGameMetadata written = game;
    if (!db_) return {Failure(), written};
    // Fields absent from the update keep the values the game was opened with.
    written.totalTimePlayed = update.totalTimePlayed.value_or(game.totalTimePlayed);
    written.description = update.description.value_or(game.description);
    Transaction tx(db_);
    if (!tx.ok()) return {Failure(), written};
    Statement insert(db_,
                     "INSERT INTO saved_games (name, base, current, played_ms, description, data) "
                     "VALUES (?1, ?2, 1, ?3, ?4, ?5)");
    if (!insert) return {Failure(), written};
    insert.Bind(1, game.name);
    insert.Bind(2, game.commit);
    insert.Bind(3, ToMs(written.totalTimePlayed));
    insert.Bind(4, written.description);
    insert.BindBlob(5, bytes);
    if (insert.Step() != SQLITE_DONE) return {Failure(), written};
    // Read before the next statement; this is the new row's version, which a later Commit on the
    // returned metadata builds on.
    written.commit = sqlite3_last_insert_rowid(db_);
    // The version this one was built on is superseded; a version another device
    // wrote on the same base stays current, a conflict for the next open.
    Statement supersede(db_, "UPDATE saved_games SET current = 0 WHERE version = ?1");
    if (!supersede) return {Failure(), written};
    // For a new game this is 0, which matches no row, and the step still succeeds.
    supersede.Bind(1, game.commit);
    if (supersede.Step() != SQLITE_DONE || !tx.Commit()) return {Failure(), written};
    return {kSuccess, written};
}

// With seq 1 and 2 taken the next unlock gets 3, and the first ever gets 1. Unlocking again is
// ignored but still succeeds, keeping the old place. A single statement is atomic by itself, so no
// Transaction is needed.
std::string GamesServiceStore::Unlock(const std::string& achievementId) {
    if (!db_) return Failure();
    Statement insert(db_,
                     "INSERT OR IGNORE INTO achievements (id, seq) "
                     "VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM achievements))");
    if (!insert) return Failure();
    insert.Bind(1, achievementId);
    return insert.Step() == SQLITE_DONE ? kSuccess : Failure();
}

std::pair<std::string, std::vector<std::string>> GamesServiceStore::ListUnlocked() {
    std::vector<std::string> ids;
    if (!db_) return {Failure(), ids};
    Statement list(db_, "SELECT id FROM achievements ORDER BY seq");
    if (!list) return {Failure(), ids};
    int rc = SQLITE_ROW;
    while ((rc = list.Step()) == SQLITE_ROW) ids.push_back(list.Text(0));
    // An error midway discards the identifiers gathered so far, so a failure never carries a
    // partial list.
    if (rc != SQLITE_DONE) return {Failure(), {}};
    return {kSuccess, ids};
}

// Gives one value per key in the order asked, so callers can match them by position.
std::pair<std::string, std::vector<int>> GamesServiceStore::GetInts(const std::vector<std::string>& keys) {
    std::vector<int> values;
    if (!db_) return {Failure(), values};
    Statement get(db_, "SELECT value FROM kv WHERE key = ?1");
    if (!get) return {Failure(), values};
    for (const std::string& key : keys) {
        // A stepped statement must be reset before it can be bound again; before the first step
        // this does nothing.
        sqlite3_reset(get.get());
        get.Bind(1, key);
        int rc = get.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return {Failure(), {}};
        values.push_back(rc == SQLITE_ROW ? static_cast<int>(get.Int(0)) : 0);
    }
    return {kSuccess, values};
}

// All values are stored or none: a failure at any key returns before the commit, and the
// transaction rolls back. If a key appears twice, the later value stays.
std::string GamesServiceStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    if (!db_) return Failure();
    Transaction tx(db_);
    if (!tx.ok()) return Failure();
    Statement set(db_, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    if (!set) return Failure();
    for (const auto& [key, value] : values) {
        sqlite3_reset(set.get());
        set.Bind(1, key);
        set.Bind(2, static_cast<int64_t>(value));
        if (set.Step() != SQLITE_DONE) return Failure();
    }
    return tx.Commit() ? kSuccess : Failure();
}

// Counts superseded versions too, since they are kept. A failure also gives 0 and is not logged.
int GamesServiceStore::VersionCount(const std::string& name) {
    if (!db_) return 0;
    Statement count(db_, "SELECT COUNT(*) FROM saved_games WHERE name = ?1");
    if (!count) return 0;
    count.Bind(1, name);
    return count.Step() == SQLITE_ROW ? static_cast<int>(count.Int(0)) : 0;
}

}  // namespace platform
