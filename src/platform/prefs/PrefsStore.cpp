/*
 * Serves preferences from a map in memory and lets one background thread carry the changes to the
 * SQLite file. A change updates cache_ and pending_ under mutex_ and wakes WriterLoop, whose
 * WriteStep takes the pending batch, writes it without the lock and puts it back if that fails.
 * accepted_ numbers the changes and durable_ follows once they are committed, which is what Flush
 * waits for. If the file cannot be read at Open, needLoad_ makes the writer read and merge it
 * before its first write. The writer leaves its messages in notes_, and DrainNotes logs them.
 */
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Application.h"

namespace platform {

using QuillonStudio::Debug::Log;

namespace {

constexpr const char* kFileName = "prefs.sqlite";

// The pause before the n-th retry: 25 ms doubling up to 1 s. Short enough that
// a lock held for a moment costs nothing visible, long enough that a file
// locked for minutes is not hammered.
std::chrono::milliseconds Backoff(int failures) {
    // Needs failures >= 1. The pauses run 25, 50, 100, 200, 400 and 800 ms; the seventh would be
    // 25 << 6 = 1600 and is cut to 1000. Limiting the shift keeps a long run of failures from
    // overflowing the int.
    int shift = std::min(failures - 1, 6);
    return std::min(std::chrono::milliseconds(25 << shift), std::chrono::milliseconds(1000));
}

// Replaces the growing pause while the store closes, so that a short close wait still allows
// several attempts.
constexpr std::chrono::milliseconds kClosingRetry{50};

std::string Changes(size_t n) {
    return std::to_string(n) + (n == 1 ? " change" : " changes");
}

}  // namespace

PrefsStore::~PrefsStore() {
    // The writer still gets its last attempt and is joined, but nothing is logged: neither its
    // notes nor any lost changes.
    Stop(false);
}

// Returns true when a file backs the store or may do so later, false when changes stay in memory.
// Closing first makes a second Open start from a clean state.
bool PrefsStore::Open(const std::string& dir) {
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
    std::string path = (std::filesystem::path(dir) / kFileName).string();
    PrefsValues values;
    bool readOnly = false;
    std::vector<std::string> skipped;
    // Runs on the caller's thread before the lock is taken and before a writer exists, so the two
    // cannot compete for the file.
    PrefsFileStatus read = PrefsFile::ReadAll(path, values, readOnly, skipped);
    for (const std::string& key : skipped) Log::W("PlayerPrefs: ignoring the unreadable entry '" + key + "'");

    std::lock_guard lock(mutex_);
    if (!Adopt(path, read, std::move(values), readOnly))
        return false;
    // Has to be set before the thread starts, because WriterLoop reads path_ before it takes the
    // lock.
    path_ = path;
    StartWriter();
    return true;
}

// Decides from what the first read met whether the file backs the store.
// Called with the lock held.
bool PrefsStore::Adopt(const std::string& path, const PrefsFileStatus& read, PrefsValues values, bool readOnly) {
    switch (read.result) {
        case PrefsFileResult::Ok:
            cache_ = std::move(values);
            if (readOnly) {
                // The values were read, so needLoad_ stays false. failing_ makes storage() answer
                // Waiting, and readOnlyAtOpen_ keeps ReportAttempt from repeating the warning
                // below.
                readOnlyAtOpen_ = failing_ = true;
                lastProblem_ = PrefsFileResult::Unavailable;
                problem_ = "it can only be read";
                Log::W("PlayerPrefs: " + path + " can only be read; settings come from it, changes are kept "
                       "for this run and written if it becomes writable");
            }
            return true;
        // The cache stays empty, and the writer creates the file when the first change or
        // checkpoint request gives it work.
        case PrefsFileResult::Missing: return true;
        case PrefsFileResult::Damaged: {
            std::string error;
            // ReadAll has closed its connections by now, so the file can be renamed. Afterwards
            // the path is free and the writer makes a new file there.
            std::string target = PrefsFile::MoveAside(path, error);
            if (target.empty()) {
                Log::W("PlayerPrefs: " + path + " is damaged (" + read.message + ") and could not be moved aside (" +
                       error + "); preferences live in memory for this run");
                return false;
            }
            Log::W("PlayerPrefs: " + path + " is damaged (" + read.message + "); moved to " + target +
                   ", starting with default settings");
            return true;
        }
        case PrefsFileResult::Busy:
        case PrefsFileResult::Unavailable:
            // Writing before reading would replace values never seen; the
            // writer reads the file first, once it can.
            needLoad_ = failing_ = true;
            // Stop reads this to choose how long closing may take: Busy is worth the wait,
            // Unavailable is not.
            lastProblem_ = read.result;
            problem_ = read.message;
            Log::W("PlayerPrefs: cannot read " + path + " yet (" + read.message +
                   "); the file is kept, default settings are used until it can be read, and changes are "
                   "written once it can");
            return true;
        case PrefsFileResult::Foreign: break;
    }
    Log::W("PlayerPrefs: " + path + " is not a preference store of this game (" + read.message +
           "); left untouched, preferences live in memory for this run");
    return false;
}

void PrefsStore::StartWriter() {
    writing_ = true;
    stopping_ = false;
    writer_ = std::thread([this] { WriterLoop(); });
}

void PrefsStore::Close() {
    Stop(true);
}

// Signals the writer, waits for it to end, then reports what was lost and clears the state. The
// order matters: ResetState must not run while the thread still uses the members.
void PrefsStore::Stop(bool report) {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Worth waiting for a lock to go; not for a folder to become writable.
            bool locked = !failing_ || lastProblem_ == PrefsFileResult::Busy;
            // With a wait of zero the writer still makes one attempt, because WriterLoop tries
            // before it looks at the deadline.
            stopDeadline_ = Clock::now() + (locked ? closeWait_ : std::chrono::milliseconds(0));
        }
        wake_.notify_all();
        // Joined without the lock, which the writer needs to finish its last step.
        writer_.join();
    }
    if (report) {
        // Called before the lock is taken, since it locks mutex_ itself.
        DrainNotes();
        std::lock_guard lock(mutex_);
        // A failed batch goes back into pending_, so after the join this is exactly what did not
        // reach the file.
        if (writing_ && !pending_.empty())
            Log::E("PlayerPrefs: could not write " + path_ + " before closing (" + problem_ + "); lost: " +
                   Changes(pending_.size()));
    }
    std::lock_guard lock(mutex_);
    ResetState();
}

// Needs the lock held and no running writer. The conflict rule and the close wait are settings,
// not state, and survive into the next Open.
void PrefsStore::ResetState() {
    cache_.clear();
    pending_ = {};
    inFlight_ = 0;
    accepted_ = durable_ = 0;
    path_.clear();
    open_ = writing_ = needLoad_ = readOnlyAtOpen_ = failing_ = false;
    checkpointWanted_ = stopping_ = clearedBeforeLoad_ = warnedWrite_ = false;
    changedBeforeLoad_.clear();
    problem_.clear();
    lastProblem_ = PrefsFileResult::Ok;
    notes_.clear();
}

// After the detach the thread is no longer joinable, so Stop neither signals nor waits for it.
// With writing_ false, later changes go to the cache alone.
void PrefsStore::ForgetWriter() {
    std::lock_guard lock(mutex_);
    if (writer_.joinable())
        writer_.detach();
    writing_ = false;
}

std::string PrefsStore::path() const {
    std::lock_guard lock(mutex_);
    return writing_ && !needLoad_ ? path_ : std::string();
}

std::optional<PrefsValue> PrefsStore::Get(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end())
        return std::nullopt;
    return it->second;
}

// Needs the lock held. Until the file has been read, the key is remembered so that MergeLoaded
// does not put the stored value over the run's own; a removal counts as a change too.
void PrefsStore::Changed(const std::string& key) {
    ++accepted_;
    if (needLoad_)
        changedBeforeLoad_.insert(key);
}

bool PrefsStore::Put(const std::string& key, PrefsValue value) {
    {
        std::lock_guard lock(mutex_);
        // The cache changes even when no file backs the store, so Get sees the value at once; the
        // false below only says it will not be saved.
        cache_[key] = value;
        Changed(key);
        if (!writing_)
            return false;
        // The change number travels with the entry, and the batch's last number becomes durable_
        // after the commit.
        pending_.Put(key, std::move(value), accepted_);
    }
    wake_.notify_one();
    return true;
}

bool PrefsStore::Remove(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        cache_.erase(key);
        Changed(key);
        if (!writing_)
            return false;
        // Queued even if the cache had no such key, because a file not read yet may still hold it.
        pending_.Remove(key, accepted_);
    }
    wake_.notify_one();
    return true;
}

bool PrefsStore::RemoveAll() {
    {
        std::lock_guard lock(mutex_);
        cache_.clear();
        ++accepted_;
        if (needLoad_) {
            // MergeLoaded will ignore the whole file from here on, so the keys changed so far need
            // no tracking.
            clearedBeforeLoad_ = true;
            changedBeforeLoad_.clear();
        }
        if (!writing_)
            return false;
        pending_.RemoveAll(accepted_);
    }
    wake_.notify_one();
    return true;
}

bool PrefsStore::RequestCheckpoint() {
    {
        std::lock_guard lock(mutex_);
        if (!writing_)
            return false;
        // A flag and not a count: several requests before the writer gets to it lead to one
        // checkpoint.
        checkpointWanted_ = true;
    }
    wake_.notify_one();
    return true;
}

uint64_t PrefsStore::lastChange() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

uint64_t PrefsStore::durableChange() const {
    std::lock_guard lock(mutex_);
    return durable_;
}

size_t PrefsStore::unsavedChanges() const {
    std::lock_guard lock(mutex_);
    // A batch being written has left pending_ but is not committed, so it is counted through
    // inFlight_.
    return pending_.size() + inFlight_;
}

PrefsStore::Storage PrefsStore::storage() const {
    std::lock_guard lock(mutex_);
    if (!writing_)
        return Storage::Memory;
    return needLoad_ || failing_ ? Storage::Waiting : Storage::File;
}

// Waits for the changes accepted up to this call; with accepted_ at 7 it waits for durable_ to
// reach 7, and a change 8 made meanwhile does not prolong it. It does not shorten the writer's
// retry pause. Without a file durable_ stays behind, so the result is true only if nothing was
// changed.
bool PrefsStore::Flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    uint64_t target = accepted_;
    if (writing_)
        landed_.wait_for(lock, timeout, [&] { return durable_ >= target || !writing_; });
    return durable_ >= target;
}

// Returns the former rule so that the caller can restore it. The rule runs on the writer thread
// with the lock held and must not call back into the store.
PrefsStore::IntConflictRule PrefsStore::SetIntConflictRule(IntConflictRule rule) {
    std::lock_guard lock(mutex_);
    return std::exchange(conflictRule_, rule);
}

void PrefsStore::SetCloseWait(std::chrono::milliseconds wait) {
    std::lock_guard lock(mutex_);
    closeWait_ = wait;
}

// Needs the lock held. The text is only stored here, which keeps logging off the writer thread.
void PrefsStore::Note(LogLevel level, std::string text) {
    notes_.emplace_back(level, std::move(text));
}

void PrefsStore::DrainNotes() {
    std::vector<std::pair<LogLevel, std::string>> notes;
    {
        std::lock_guard lock(mutex_);
        if (notes_.empty())
            return;
        // Swapped out so that logging happens without the lock and does not hold up other callers.
        notes.swap(notes_);
    }
    for (auto& [level, text] : notes) {
        if (level == LogLevel::Error)
            Log::E(text);
        else
            Log::W(text);
    }
}

// ---- the writer thread ----

void PrefsStore::WriterLoop() {
    PrefsFile file(path_);
    int failures = 0;
    Clock::time_point retryAt = Clock::now();
    std::unique_lock lock(mutex_);
    bool closing = false;
    for (;;) {
        // On the way out the writer tries at once and then often: the close wait is all it has left.
        if (stopping_ && !closing) {
            closing = true;
            retryAt = Clock::now();
        }
        // GiveUpFile and ForgetWriter clear writing_, which leaves the loop without work.
        bool work = writing_ && (needLoad_ || !pending_.empty() || checkpointWanted_);
        if (work && Clock::now() >= retryAt) {
            // Released for the disk work, so Get and Put do not wait for SQLite.
            lock.unlock();
            PrefsFileStatus status = WriteStep(file);
            lock.lock();
            ReportAttempt(status, failures, retryAt);
            if (!status.ok() && stopping_ && Clock::now() >= stopDeadline_)
                break;
            // The state may have changed while the lock was free, so it is looked at again before
            // any wait.
            continue;
        }
        if (stopping_ && (!work || Clock::now() >= stopDeadline_))
            break;
        if (work || stopping_) {
            Clock::time_point until = work ? retryAt : stopDeadline_;
            if (stopping_)
                until = std::min(until, stopDeadline_);
            // A new change wakes the thread early, but the loop comes back here until retryAt has
            // passed, so frequent changes do not defeat the pause.
            wake_.wait_until(lock, until);
        } else {
            // Needs no predicate: a wake-up without cause just goes round the loop and waits
            // again.
            wake_.wait(lock);
        }
    }
    // Closing the connection can touch the disk, so it is done without the lock.
    lock.unlock();
    file.Close();
}

// Called with the lock held, after each attempt.
void PrefsStore::ReportAttempt(const PrefsFileStatus& status, int& failures, Clock::time_point& retryAt) {
    if (status.ok()) {
        // Only a warning that was really issued gets an all-clear.
        if (warnedWrite_)
            Note(LogLevel::Warning, "PlayerPrefs: " + path_ + " is written again; every change is saved");
        warnedWrite_ = false;
        failures = 0;
        failing_ = false;
        problem_.clear();
        readOnlyAtOpen_ = false;
        retryAt = Clock::now();
        return;
    }
    // Compared before problem_ is overwritten. Ten retries that meet the same message give one
    // warning, and a different message gives another.
    bool newProblem = failures == 0 || status.message != problem_;
    ++failures;
    failing_ = true;
    lastProblem_ = status.result;
    problem_ = status.message;
    retryAt = Clock::now() + (stopping_ ? kClosingRetry : Backoff(failures));
    // The last attempt then falls on the deadline and not after it.
    if (stopping_)
        retryAt = std::min(retryAt, stopDeadline_);
    // The open already said why a read-only or unread file is not written.
    if (newProblem && !readOnlyAtOpen_ && !needLoad_) {
        Note(LogLevel::Warning, "PlayerPrefs: cannot write " + path_ + " yet (" + status.message + "); " +
                                    Changes(pending_.size()) + " kept and retried");
        warnedWrite_ = true;
    }
}

// One attempt: open if needed, read a file not read yet, write the pending batch, then checkpoint
// if asked. An Ok does not prove a write, since it is also returned when the file has been given
// up.
PrefsFileStatus PrefsStore::WriteStep(PrefsFile& file) {
    if (!file.isOpen()) {
        PrefsFileStatus opened = OpenForWriting(file);
        if (!opened.ok())
            return opened;
    }
    bool load;
    {
        std::lock_guard lock(mutex_);
        load = needLoad_;
    }
    // Comes before the batch is taken, because merging may add entries to pending_ that belong in
    // the same write.
    if (load) {
        PrefsFileStatus loaded = LoadLate(file);
        if (!loaded.ok())
            return loaded;
    }
    PendingChanges batch;
    bool checkpoint;
    {
        std::lock_guard lock(mutex_);
        // Opening or loading may just have found a foreign table; both then return Ok with
        // writing_ false.
        if (!writing_)
            return {};
        batch = std::move(pending_);
        // A moved-from object has no promised content, so it is set to empty before new changes
        // gather in it during the write.
        pending_ = {};
        inFlight_ = batch.size();
        checkpoint = checkpointWanted_;
        checkpointWanted_ = false;
    }
    if (!batch.empty()) {
        PrefsFileStatus written = file.Write(batch);
        {
            std::lock_guard lock(mutex_);
            inFlight_ = 0;
            if (written.ok()) {
                // Together, so that nobody sees the change landed on a store still marked failing.
                durable_ = std::max(durable_, batch.lastChange());
                failing_ = false;
            } else {
                // The failed batch is the older side and goes first, ahead of the changes made
                // while it was being written.
                pending_ = PendingChanges::Combine(std::move(batch), pending_);
                checkpointWanted_ = checkpointWanted_ || checkpoint;
            }
        }
        if (!written.ok()) {
            // A lock is waited out on the same connection; anything else gets a fresh one.
            if (written.result != PrefsFileResult::Busy)
                file.Close();
            return written;
        }
        // Sent after durable_ was raised under the lock, so a waiting Flush finds its condition
        // met.
        landed_.notify_all();
    }
    if (checkpoint)
        file.Checkpoint();
    return {};
}

PrefsFileStatus PrefsStore::OpenForWriting(PrefsFile& file) {
    PrefsFileStatus opened = file.OpenForWriting();
    // Once the damaged file is out of the way, a second open creates a new one in the same
    // attempt.
    if (opened.result == PrefsFileResult::Damaged && SetAsideDuringRun(file, opened))
        opened = file.OpenForWriting();
    if (opened.result == PrefsFileResult::Foreign) {
        std::lock_guard lock(mutex_);
        GiveUpFile(opened.message);
        // Ok on purpose: an error here would start retries against a file that must not be
        // written.
        return {};
    }
    return opened;
}

PrefsFileStatus PrefsStore::LoadLate(PrefsFile& file) {
    PrefsValues values;
    std::vector<std::string> skipped;
    PrefsFileStatus loaded = file.Load(values, skipped);
    if (loaded.result == PrefsFileResult::Damaged && SetAsideDuringRun(file, loaded))
        return file.OpenForWriting();
    if (loaded.result == PrefsFileResult::Foreign) {
        std::lock_guard lock(mutex_);
        GiveUpFile(loaded.message);
        return {};
    }
    if (!loaded.ok()) {
        file.Close();
        return loaded;
    }
    // Merging and clearing needLoad_ share one lock, so no change can slip in between and go
    // untracked.
    std::lock_guard lock(mutex_);
    for (const std::string& key : skipped) Note(LogLevel::Warning, "PlayerPrefs: ignoring the unreadable entry '" + key + "'");
    MergeLoaded(values);
    needLoad_ = failing_ = false;
    Note(LogLevel::Warning, "PlayerPrefs: " + path_ + " is readable now; its settings are in use");
    return {};
}

// Only a file the store has not read yet may be set aside: one it read and
// wrote this run is ours, and a fault found in it later is reported, not acted on.
bool PrefsStore::SetAsideDuringRun(PrefsFile& file, const PrefsFileStatus& why) {
    {
        std::lock_guard lock(mutex_);
        if (!needLoad_)
            return false;
    }
    // The connection has to let go of the file before it is renamed.
    file.Close();
    std::string error;
    std::string target = PrefsFile::MoveAside(path_, error);
    std::lock_guard lock(mutex_);
    if (target.empty()) {
        Note(LogLevel::Warning, "PlayerPrefs: " + path_ + " is damaged (" + why.message +
                                    ") and could not be moved aside (" + error + "); kept, and retried");
        return false;
    }
    // Nothing is left to read. pending_ is kept, so the run's changes go to the new file; after a
    // failed move needLoad_ stays set and the writer tries again.
    needLoad_ = false;
    changedBeforeLoad_.clear();
    Note(LogLevel::Warning, "PlayerPrefs: " + path_ + " is damaged (" + why.message + "); moved to " + target +
                                ", this run's settings go to a new file");
    return true;
}

// The file became readable after the run had started on defaults. Values the
// run did not touch come from the file; for ints both sides set, the conflict
// rule decides (best scores keep the better one); otherwise the run's newer
// value wins. Called with the lock held.
void PrefsStore::MergeLoaded(const PrefsValues& values) {
    // The clear is still in pending_ and will empty the table, so nothing from the file may appear
    // in the cache.
    if (clearedBeforeLoad_) {
        changedBeforeLoad_.clear();
        return;
    }
    for (const auto& [key, stored] : values) {
        if (!changedBeforeLoad_.count(key)) {
            cache_[key] = stored;
            continue;
        }
        auto it = cache_.find(key);
        // Null when the run removed the key or gave it another type; the run's state then stands.
        const int* mine = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
        const int* theirs = std::get_if<int>(&stored);
        if (!mine || !theirs || !conflictRule_)
            continue;
        // With 900 in the file, 700 from the run and a rule that keeps the larger, merged is 900
        // and is cached and queued. With 950 from the run it equals *mine, which is already
        // pending.
        int merged = conflictRule_(key, *theirs, *mine);
        if (merged == *mine)
            continue;
        it->second = merged;
        // Gets a number of its own, so a Flush called from now on waits for it too.
        pending_.Put(key, merged, ++accepted_);
    }
    changedBeforeLoad_.clear();
}

// Called with the lock held.
void PrefsStore::GiveUpFile(const std::string& why) {
    Note(LogLevel::Warning, "PlayerPrefs: " + path_ + " is not a preference store of this game (" + why +
                                "); left untouched, preferences live in memory for this run");
    // The cache is left alone, so the values stay readable for the rest of the run.
    writing_ = false;
    needLoad_ = false;
    failing_ = false;
    pending_ = {};
    // Wakes callers in Flush, whose condition also ends on writing_ false, so they do not sit out
    // their timeout.
    landed_.notify_all();
}

}  // namespace platform
