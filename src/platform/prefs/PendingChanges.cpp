/*
 * Folds preference changes into one entry per key plus a wipe flag, keeping the highest change
 * number seen.
 */
#include "platform/prefs/PendingChanges.h"

#include <algorithm>

namespace platform {

void PendingChanges::Put(const std::string& key, PrefsValue value, uint64_t change) {
    entries_[key] = std::move(value);
    lastChange_ = std::max(lastChange_, change);
}

void PendingChanges::Remove(const std::string& key, uint64_t change) {
    // Stored as a deletion, not erased from the map, because the file may still hold an older
    // value.
    entries_[key] = std::nullopt;
    lastChange_ = std::max(lastChange_, change);
}

void PendingChanges::RemoveAll(uint64_t change) {
    // Nothing written before the wipe can matter after it.
    entries_.clear();
    clearsFirst_ = true;
    lastChange_ = std::max(lastChange_, change);
}

PendingChanges PendingChanges::Combine(PendingChanges older, const PendingChanges& newer) {
    // A wipe in the newer set makes every older entry irrelevant, so only the change number
    // carries over.
    if (newer.clearsFirst_) {
        PendingChanges out = newer;
        out.lastChange_ = std::max(older.lastChange_, newer.lastChange_);
        return out;
    }
    for (const auto& [key, value] : newer.entries_) older.entries_[key] = value;
    older.lastChange_ = std::max(older.lastChange_, newer.lastChange_);
    return older;
}

}  // namespace platform
