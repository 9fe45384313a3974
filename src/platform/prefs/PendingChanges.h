#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/PrefsValue.h"

namespace platform {

// The changes accepted by the store and not yet in its file, folded to their
// effect: "wipe everything" (when a delete-all came first) followed by the
// newest value or deletion of each key. Written in one transaction, the folded
// set leaves the file exactly as replaying every change in order would, so a
// queue that waits out a long lock stays as small as the set of keys touched.
class PendingChanges {
public:
    void Put(const std::string& key, PrefsValue value, uint64_t change);
    void Remove(const std::string& key, uint64_t change);
    void RemoveAll(uint64_t change);

    bool empty() const { return !clearsFirst_ && entries_.empty(); }
    // Statements a write will run: one per key plus the wipe.
    size_t size() const { return entries_.size() + (clearsFirst_ ? 1 : 0); }
    // Number of the newest change folded in (0 when empty).
    uint64_t lastChange() const { return lastChange_; }
    bool clearsFirst() const { return clearsFirst_; }
    // Key -> new value, or nullopt for a deletion.
    const std::map<std::string, std::optional<PrefsValue>>& entries() const { return entries_; }

    // The changes of `older` followed by those of `newer`: used to put a batch
    // that failed to write back in front of what arrived meanwhile.
    static PendingChanges Combine(PendingChanges older, const PendingChanges& newer);

private:
    bool clearsFirst_ = false;
    std::map<std::string, std::optional<PrefsValue>> entries_;
    uint64_t lastChange_ = 0;
};

}  // namespace platform
