#pragma once

#include <string>

namespace platform {

// The device's key-value preference store: int, float and string values by
// key, kept in one SQLite file (`prefs.sqlite`) in the data dir. Every write is
// on disk when the call returns, so a crash or kill loses no acknowledged
// value; reads come from memory. A damaged file is moved aside with a warning
// and the store starts empty. Main thread only.
class PlayerPrefs {
public:
    // Opens (or creates) `dir`/prefs.sqlite, closing any store already open.
    // False when no file could be used; the store then lives in memory only.
    static bool Open(const std::string& dir);
    // Opens the store in Application::dataDir().
    static bool Open();
    // Writes nothing more and forgets the cached values; the next use reopens.
    static void Close();
    static bool IsOpen();
    // Path of the open file, empty when in memory only.
    static std::string Path();

    // The stored value, or `defaultValue` when the key is absent or holds
    // another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Stores the value (replacing one of any type). True once it is on disk;
    // false (and an error in the log) when the file refused the write, in which
    // case the value is kept for this run only.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Folds the write-ahead log into the main file. Writes are durable without
    // it; this only keeps the log short.
    static bool Save();
};

}  // namespace platform
