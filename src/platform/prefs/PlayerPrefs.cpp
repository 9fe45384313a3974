/*
 * Forwards the static preference calls to a single PrefsStore shared by the whole process. Reads,
 * writes and status queries go through Use, which opens the store when needed and drains the
 * writer's messages. Opening, closing, IsOpen, the fork call and the two settings reach store()
 * directly, so they do not trigger that automatic opening.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/engine/Application.h"
#include "platform/prefs/PrefsStore.h"

namespace platform {

namespace {

// Built on the first call, so it does not depend on the initialization order of other globals.
PrefsStore& store() {
    static PrefsStore s;
    return s;
}

// Every entry point passes through here: the store opens on first use and the
// writer's messages reach the log from the game's thread.
PrefsStore& Use() {
    PrefsStore& s = store();
    if (!s.isOpen())
        s.Open(Application::dataDir());
    s.DrainNotes();
    return s;
}

// T must be one of the variant's own types, and nothing is converted: an int 3 read as a float
// gives the default.
template <class T>
T Read(const std::string& key, const T& defaultValue) {
    auto value = Use().Get(key);
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : defaultValue;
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
void PlayerPrefs::ForgetWriterAfterFork() {
    store().ForgetWriter();
}
bool PlayerPrefs::IsOpen() {
    return store().isOpen();
}
std::string PlayerPrefs::Path() {
    return Use().path();
}

// Maps between two separate enums by name; Memory leaves the switch and shares the final return.
PlayerPrefs::Storage PlayerPrefs::GetStorage() {
    switch (Use().storage()) {
        case PrefsStore::Storage::File: return Storage::File;
        case PrefsStore::Storage::Waiting: return Storage::Waiting;
        case PrefsStore::Storage::Memory: break;
    }
    return Storage::Memory;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return Use().Put(key, value);
}
bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return Use().Put(key, value);
}
bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return Use().Put(key, value);
}
// True for a value of any type, so GetInt can still return its default for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) {
    return Use().Get(key).has_value();
}
bool PlayerPrefs::DeleteKey(const std::string& key) {
    return Use().Remove(key);
}
bool PlayerPrefs::DeleteAll() {
    return Use().RemoveAll();
}
bool PlayerPrefs::Save() {
    return Use().RequestCheckpoint();
}

uint64_t PlayerPrefs::LastChange() {
    return Use().lastChange();
}
uint64_t PlayerPrefs::DurableChange() {
    return Use().durableChange();
}
size_t PlayerPrefs::UnsavedChanges() {
    return Use().unsavedChanges();
}
bool PlayerPrefs::Flush(int timeoutMs) {
    PrefsStore& s = Use();
    bool done = s.Flush(std::chrono::milliseconds(timeoutMs));
    // Use drained the messages from before the wait; this second drain logs those the writer added
    // during it.
    s.DrainNotes();
    return done;
}

// Does not open the store, so a rule can be in place before the file is first read.
PlayerPrefs::IntConflictRule PlayerPrefs::SetIntConflictRule(IntConflictRule rule) {
    return store().SetIntConflictRule(rule);
}
void PlayerPrefs::SetCloseWait(int milliseconds) {
    store().SetCloseWait(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
