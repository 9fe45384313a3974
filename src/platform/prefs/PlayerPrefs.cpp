#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <unordered_map>
#include <variant>

#include "platform/engine/Application.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";

// Stored in the `type` column; the numbers are part of the file format.
enum class ValueType { Int = 0, Float = 1, String = 2 };

using Value = std::variant<int, float, std::string>;

class Store {
public:
    ~Store() { Close(); }

    bool Open(const std::string& dir) {
        Close();
        open_ = true;
        if (dir.empty()) {
            Log::W("PlayerPrefs: no data directory; preferences live in memory for this run");
            return false;
        }
        if (!Application::EnsureDir(dir)) {
            Log::W("PlayerPrefs: cannot create " + dir + "; preferences live in memory for this run");
            return false;
        }
        std::string path = (fs::path(dir) / kFileName).string();
        std::string problem;
        if (OpenFile(path, problem))
            return true;
        CloseFile();
        cache_.clear();
        MoveAside(path, problem);
        if (OpenFile(path, problem))
            return true;
        CloseFile();
        cache_.clear();
        Log::W("PlayerPrefs: cannot use " + path + " (" + problem +
               "); preferences live in memory for this run");
        return false;
    }

    void Close() {
        CloseFile();
        cache_.clear();
        open_ = false;
    }

    void EnsureOpen() {
        if (!open_)
            Open(Application::dataDir());
    }

    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    const Value* Find(const std::string& key) {
        EnsureOpen();
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &it->second;
    }

    bool Put(const std::string& key, Value value) {
        EnsureOpen();
        cache_[key] = value;
        if (!db_)
            return false;
        sqlite3_stmt* s = upsert_;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value))
            sqlite3_bind_int(s, 3, *i);
        if (auto* f = std::get_if<float>(&value))
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        if (auto* t = std::get_if<std::string>(&value))
            sqlite3_bind_text(s, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        return Step(s, "store '" + key + "'");
    }

    bool Remove(const std::string& key) {
        EnsureOpen();
        cache_.erase(key);
        if (!db_)
            return false;
        sqlite3_reset(delete_);
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return Step(delete_, "delete '" + key + "'");
    }

    bool RemoveAll() {
        EnsureOpen();
        cache_.clear();
        if (!db_)
            return false;
        sqlite3_reset(deleteAll_);
        return Step(deleteAll_, "delete every key");
    }

    bool Checkpoint() {
        EnsureOpen();
        if (!db_)
            return false;
        int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK || rc == SQLITE_BUSY)
            return true;
        Log::E(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(db_));
        return false;
    }

private:
    bool OpenFile(const std::string& path, std::string& problem) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return false;
        }
        sqlite3_busy_timeout(db_, 2000);
        // WAL with FULL sync: each autocommit write is fsynced before it returns.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);";
        if (!Exec(setup, problem) || !Verify(problem) || !Prepare(problem) || !LoadAll(problem))
            return false;
        path_ = path;
        return true;
    }

    bool Exec(const char* sql, std::string& problem) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        problem = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }

    bool Verify(std::string& problem) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &s, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
        bool ok = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
        if (!ok)
            problem = "integrity check failed";
        sqlite3_finalize(s);
        return ok;
    }

    bool Prepare(std::string& problem) {
        const char* upsert =
            "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
        if (sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    bool LoadAll(std::string& problem) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &s, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db_);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) LoadRow(s);
        sqlite3_finalize(s);
        if (rc == SQLITE_DONE)
            return true;
        problem = sqlite3_errmsg(db_);
        return false;
    }

    void LoadRow(sqlite3_stmt* s) {
        const unsigned char* keyText = sqlite3_column_text(s, 0);
        if (!keyText)
            return;
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (static_cast<ValueType>(sqlite3_column_int(s, 1))) {
            case ValueType::Int: {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    break;
                cache_[key] = static_cast<int>(v);
                return;
            }
            case ValueType::Float:
                cache_[key] = static_cast<float>(sqlite3_column_double(s, 2));
                return;
            case ValueType::String: {
                const unsigned char* t = sqlite3_column_text(s, 2);
                cache_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                          static_cast<size_t>(sqlite3_column_bytes(s, 2)));
                return;
            }
        }
        Log::W("PlayerPrefs: ignoring the unreadable entry '" + key + "'");
    }

    bool Step(sqlite3_stmt* s, const std::string& what) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        if (rc == SQLITE_DONE)
            return true;
        Log::E("PlayerPrefs: could not " + what + ": " + sqlite3_errmsg(db_) + " (kept for this run only)");
        return false;
    }

    static std::string Timestamp() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
        return text;
    }

    // Keeps the damaged file for inspection under a name that nothing opens.
    static void MoveAside(const std::string& path, const std::string& problem) {
        std::error_code ec;
        std::string target = path + ".damaged-" + Timestamp();
        for (int n = 1; fs::exists(target, ec); ++n)
            target = path + ".damaged-" + Timestamp() + "-" + std::to_string(n);
        fs::rename(path, target, ec);
        if (ec) {
            Log::W("PlayerPrefs: " + path + " is unreadable (" + problem +
                   ") and could not be moved aside: " + ec.message());
            return;
        }
        // The old log belongs to the old file; a new file must not replay it.
        if (fs::exists(path + "-wal", ec))
            fs::rename(path + "-wal", target + "-wal", ec);
        fs::remove(path + "-shm", ec);
        Log::W("PlayerPrefs: " + path + " is unreadable (" + problem + "); moved to " + target +
               ", starting with default settings");
    }

    void CloseFile() {
        for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db_)
            sqlite3_close(db_);
        db_ = nullptr;
        path_.clear();
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, Value> cache_;
    std::string path_;
    bool open_ = false;
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dir) {
    return store().Open(dir);
}
bool PlayerPrefs::Open() {
    return store().Open(Application::dataDir());
}
void PlayerPrefs::Close() {
    store().Close();
}
bool PlayerPrefs::IsOpen() {
    return store().isOpen();
}
std::string PlayerPrefs::Path() {
    return store().path();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = store().Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const Value* v = store().Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = store().Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return store().Put(key, value);
}
bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return store().Put(key, value);
}
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return store().Put(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return store().Find(key) != nullptr;
}
bool PlayerPrefs::DeleteKey(const std::string& key) {
    return store().Remove(key);
}
bool PlayerPrefs::DeleteAll() {
    return store().RemoveAll();
}
bool PlayerPrefs::Save() {
    return store().Checkpoint();
}

}  // namespace platform
