// What a preference write costs the frame that makes it: the store's SetInt on
// a healthy file and on a file another connection holds locked, against one
// synced SQLite write done on the spot (what a store without its own writer
// thread pays per change, and up to its busy timeout when the file is locked).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::PlayerPrefs;

std::string TempDir() {
    std::string pattern = (fs::temp_directory_path() / "cf-bench-prefs-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

sqlite3* Connect(const std::string& dir) {
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/prefs.sqlite").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    return db;
}

void BM_SetIntHealthyStore(benchmark::State& state) {
    std::string dir = TempDir();
    PlayerPrefs::Open(dir);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::SetInt("score", ++i));
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntHealthyStore);

void BM_SetIntWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    std::string dir = TempDir();
    sqlite3* holder = Connect(dir);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    PlayerPrefs::Open(dir);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::SetInt("score", ++i));
    state.counters["unsaved"] = static_cast<double>(PlayerPrefs::UnsavedChanges());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    PlayerPrefs::Flush(5000);
    PlayerPrefs::Close();
    fs::remove_all(dir);
}
BENCHMARK(BM_SetIntWhileAnotherProgramHoldsTheLock);

void BM_SyncedSqliteWriteOnTheSpot(benchmark::State& state) {
    std::string dir = TempDir();
    sqlite3* db = Connect(dir);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES('score', 0, ?1)", -1, &s, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(s, 1, ++i);
        benchmark::DoNotOptimize(sqlite3_step(s));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    fs::remove_all(dir);
}
BENCHMARK(BM_SyncedSqliteWriteOnTheSpot);

// The same write meeting a lock with a 2 s busy timeout: the frame it runs in
// waits the whole timeout and the write still fails.
void BM_SyncedSqliteWriteOnTheSpotWhileLocked(benchmark::State& state) {
    std::string dir = TempDir();
    sqlite3* holder = Connect(dir);
    sqlite3* db = Connect(dir);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('score', 0, 1)", nullptr,
                                              nullptr, nullptr));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    sqlite3_close(holder);
    fs::remove_all(dir);
}
BENCHMARK(BM_SyncedSqliteWriteOnTheSpotWhileLocked)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
