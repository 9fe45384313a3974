#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The device's key-value preference store: int, float and string values by
// key, kept in one SQLite file (`prefs.sqlite`) in the data dir.
//
// Reads and writes touch memory only and never wait for the disk: a writer
// thread with its own connection puts each change into the file, retrying
// while the file is locked or cannot be written. A change is acknowledged once
// DurableChange() has reached the number LastChange() gave right after it (or
// Flush returned true after it); from then on a crash or kill cannot lose it.
// Only a file SQLite calls "not a database" or "corrupt" is moved aside (with
// a warning; the store then starts empty); a locked, read-only or unreadable
// file is kept. Call from the game's thread.
class PlayerPrefs {
public:
    enum class Storage {
        File,     // the file is read and written
        Waiting,  // the file cannot be read or written yet; changes are kept and retried
        Memory,   // no file: changes last for this run only
    };

    // Opens (or creates) `dir`/prefs.sqlite, closing any store already open.
    // True when a file backs the store (even one that is locked or read-only
    // for now); false when the store lives in memory only.
    static bool Open(const std::string& dir);
    // Opens the store in Application::dataDir().
    static bool Open();
    // Waits up to the close wait (2 s) for waiting changes to land, logs an
    // error naming any that could not, and forgets the cached values; the next
    // use reopens.
    static void Close();
    static bool IsOpen();
    // In a forked copy of the process: the store's writer thread was not
    // copied, so changes stay in memory from now on (see PrefsStore).
    static void ForgetWriterAfterFork();
    // Path of the file the store reads and writes; empty when in memory only
    // or while the file has not been read.
    static std::string Path();
    static Storage GetStorage();

    // The stored value, or `defaultValue` when the key is absent or holds
    // another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Stores the value (replacing one of any type); reads see it at once. True
    // when the change is on its way to the file, false when the store lives in
    // memory only.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Asks the writer to fold the write-ahead log into the main file. Changes
    // are durable without it; this only keeps the log short. Never waits.
    static bool Save();

    // Number of the newest change (every Set, delete and delete-all counts one).
    static uint64_t LastChange();
    // Every change up to this number is on disk.
    static uint64_t DurableChange();
    // Changes accepted and not yet on disk.
    static size_t UnsavedChanges();
    // Waits up to `timeoutMs` until every change made so far is on disk; true
    // when it is. Not for the frame loop: tests, tools and shutdown.
    static bool Flush(int timeoutMs);

    // Decides an int that this run changed before the file could be read (it
    // was locked at start-up) and that the file also holds: gets the stored
    // and the changed value, returns the one to keep. Without a rule the
    // run's value wins. Returns the rule it replaces.
    using IntConflictRule = int (*)(const std::string& key, int stored, int changed);
    static IntConflictRule SetIntConflictRule(IntConflictRule rule);
    // How long Close waits for a locked file (tests shorten it).
    static void SetCloseWait(int milliseconds);
};

}  // namespace platform
