#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PendingChanges.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsValue.h"

namespace platform {

// The preference store behind PlayerPrefs: the values in memory, and a writer
// thread with its own SQLite connection that puts every change into the file.
//
// Reads and writes on the calling thread only touch memory, so a frame never
// waits for the disk or for a lock another program holds. The writer folds
// what is waiting into one transaction, retries with a growing pause while the
// file is locked, read-only or failing, and never drops a change it could not
// write while the store is open. Change n is acknowledged (durable) once
// durableChange() >= n: it is then committed with a synced write-ahead log and
// survives a crash or kill; changes reach the file in order and whole.
class PrefsStore {
public:
    enum class Storage {
        File,     // read from the file; every change so far is written or on its way
        Waiting,  // a file exists but cannot be read or written yet; retried
        Memory,   // no file: this run's changes end with the run
    };
    using IntConflictRule = int (*)(const std::string& key, int stored, int changed);

    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool Open(const std::string& dir);
    // Gives the writer up to the close wait to land what is waiting; reports
    // what could not be written.
    void Close();
    bool isOpen() const { return open_; }
    // For a forked copy of the process, which has no writer thread (only the
    // forking thread is copied): changes from here on stay in memory, and
    // nothing waits for or joins a writer that is not there.
    void ForgetWriter();
    std::string path() const;

    std::optional<PrefsValue> Get(const std::string& key);
    bool Put(const std::string& key, PrefsValue value);
    bool Remove(const std::string& key);
    bool RemoveAll();
    bool RequestCheckpoint();

    uint64_t lastChange() const;
    uint64_t durableChange() const;
    size_t unsavedChanges() const;
    Storage storage() const;
    bool Flush(std::chrono::milliseconds timeout);

    IntConflictRule SetIntConflictRule(IntConflictRule rule);
    void SetCloseWait(std::chrono::milliseconds wait);

    // Writes the writer's messages to the log; the writer never logs itself, so
    // every log line comes from the thread that runs the game.
    void DrainNotes();

private:
    using Clock = std::chrono::steady_clock;
    using LogLevel = QuillonStudio::Debug::LogLevel;

    bool Adopt(const std::string& path, const PrefsFileStatus& read, PrefsValues values, bool readOnly);
    void Stop(bool report);
    void ResetState();
    void StartWriter();
    void WriterLoop();
    PrefsFileStatus WriteStep(PrefsFile& file);
    PrefsFileStatus OpenForWriting(PrefsFile& file);
    PrefsFileStatus LoadLate(PrefsFile& file);
    bool SetAsideDuringRun(PrefsFile& file, const PrefsFileStatus& why);
    void MergeLoaded(const PrefsValues& values);
    void GiveUpFile(const std::string& why);
    void ReportAttempt(const PrefsFileStatus& status, int& failures, Clock::time_point& retryAt);
    void Note(LogLevel level, std::string text);
    void Changed(const std::string& key);

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the writer: new changes, stop
    std::condition_variable landed_;   // Flush: changes became durable
    std::thread writer_;

    // Everything below is guarded by mutex_.
    std::unordered_map<std::string, PrefsValue> cache_;
    PendingChanges pending_;
    size_t inFlight_ = 0;
    uint64_t accepted_ = 0;
    uint64_t durable_ = 0;
    std::string path_;
    bool open_ = false;
    bool writing_ = false;      // a writer owns the file
    bool needLoad_ = false;     // the file could not be read at open
    bool readOnlyAtOpen_ = false;
    bool failing_ = false;
    bool warnedWrite_ = false;  // the writer said it cannot write; it says so again when it can
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    bool clearedBeforeLoad_ = false;
    std::unordered_set<std::string> changedBeforeLoad_;
    std::string problem_;
    PrefsFileResult lastProblem_ = PrefsFileResult::Ok;
    Clock::time_point stopDeadline_{};
    std::chrono::milliseconds closeWait_{2000};
    IntConflictRule conflictRule_ = nullptr;
    std::vector<std::pair<LogLevel, std::string>> notes_;
};

}  // namespace platform
