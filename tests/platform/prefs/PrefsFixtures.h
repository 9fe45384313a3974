#pragma once

// Real SQLite files in temp dirs, in the states a player's disk can be in:
// seeded stores, locks held by another connection, folders the game may not
// write, and runs of the game binary against them.

#include <fcntl.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsValue.h"

namespace prefs_test {

namespace fs = std::filesystem;
using platform::PrefsValue;
using Entries = std::map<std::string, PrefsValue>;

inline const std::string kKey = "V01com.quillonstudio.cinderfairway.";
constexpr unsigned kNobody = 65534;

inline std::string MakeTempDir(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    // Others may enter, so a test can run parts of itself as another user.
    fs::permissions(pattern, fs::perms(0755));
    return pattern;
}

inline void RemoveTree(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !fs::exists(dir, ec))
        return;
    fs::permissions(dir, fs::perms(0755), ec);
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) fs::permissions(e.path(), fs::perms(0755), ec);
    fs::remove_all(dir, ec);
}

inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<fs::path> DamagedFiles(const std::string& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        std::string name = e.path().filename().string();
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal"))
            out.push_back(e.path());
    }
    return out;
}

inline sqlite3* OpenRaw(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

inline void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(sql + ": " + text);
    }
}

// A store as the game leaves it (WAL journal, the game's table), written
// without the code under test.
inline void Seed(const std::string& dir, const Entries& entries) {
    sqlite3* db = OpenRaw(dir + "/prefs.sqlite");
    Exec(db, "PRAGMA journal_mode=WAL;"
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);");
    Exec(db, "BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &s, nullptr);
    for (const auto& [key, value] : entries) {
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int(s, 3, *i);
        if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(s, 3, *f);
        if (auto* t = std::get_if<std::string>(&value)) sqlite3_bind_text(s, 3, t->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Exec(db, "COMMIT");
    sqlite3_close(db);
}

// What the file holds, read without the code under test.
inline Entries Dump(const std::string& dir) {
    Entries out;
    sqlite3* db = OpenRaw(dir + "/prefs.sqlite");
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &s, nullptr) == SQLITE_OK) {
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            switch (sqlite3_column_int(s, 1)) {
                case 0: out[key] = sqlite3_column_int(s, 2); break;
                case 1: out[key] = static_cast<float>(sqlite3_column_double(s, 2)); break;
                default: out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            }
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Another program holding the store: a write lock (readers go on, writers
// wait) or an exclusive lock (nobody else may even read).
class LockHolder {
public:
    enum class Kind { Write, Exclusive };
    LockHolder(const std::string& dir, Kind kind) : db_(OpenRaw(dir + "/prefs.sqlite")) {
        if (kind == Kind::Exclusive) {
            Exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;");
        } else {
            Exec(db_, "BEGIN IMMEDIATE");
        }
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    void Release() {
        if (!db_)
            return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_;
};

// File permissions do not bind root; tests that need a folder the game may
// not write run that part as nobody. The real and saved ids stay root, so the
// test takes its rights back at the end of the scope.
class Unprivileged {
public:
    Unprivileged() : dropped_(geteuid() == 0) {
        if (dropped_ && (setegid(kNobody) != 0 || seteuid(kNobody) != 0))
            throw std::runtime_error("cannot drop to nobody");
    }
    ~Unprivileged() { Restore(); }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    void Restore() {
        if (!dropped_)
            return;
        if (seteuid(0) != 0 || setegid(0) != 0)
            std::abort();
        // Changing ids made the process undumpable; the leak checker needs to
        // trace it at exit.
        prctl(PR_SET_DUMPABLE, 1);
        dropped_ = false;
    }

private:
    bool dropped_;
};

struct GameRun {
    int status = -1;
    std::string stderrText;
    nlohmann::json report;
};

// Starts the real game binary headless; as nobody when `unprivileged` and the
// test runs as root. Its stderr goes to `errFile`.
inline pid_t StartGame(const std::vector<std::string>& args, const std::string& errFile, bool unprivileged) {
    std::vector<std::string> argv{CF_GAME_BINARY, "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd >= 0) {
        dup2(fd, 2);
        close(fd);
    }
    if (unprivileged && getuid() == 0) {
        setgroups(0, nullptr);
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(125);
    }
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    _exit(126);
}

inline GameRun WaitGame(pid_t pid, const std::string& errFile, const std::string& reportFile) {
    GameRun run;
    int raw = 0;
    waitpid(pid, &raw, 0);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.stderrText = Bytes(errFile);
    std::ifstream in(reportFile);
    if (in)
        run.report = nlohmann::json::parse(in, nullptr, false);
    return run;
}

// The game's own assets, a fresh service dir apart from the data dir, and a
// report in `outDir` (writable by whoever the game runs as).
inline std::vector<std::string> GameArgs(const std::string& dataDir, const std::string& outDir, int frames) {
    return {"--frames", std::to_string(frames), "--data-dir", dataDir, "--service-dir", outDir + "/service",
            "--report", outDir + "/report.json"};
}

inline GameRun RunGame(const std::string& dataDir, const std::string& outDir, bool unprivileged, int frames = 60,
                       std::vector<std::string> extra = {}) {
    std::vector<std::string> args = GameArgs(dataDir, outDir, frames);
    args.insert(args.end(), extra.begin(), extra.end());
    pid_t pid = StartGame(args, outDir + "/stderr.txt", unprivileged);
    return WaitGame(pid, outDir + "/stderr.txt", outDir + "/report.json");
}

inline bool WaitForFile(const std::string& path, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace prefs_test
