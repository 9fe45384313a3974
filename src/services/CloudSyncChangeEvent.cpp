/*
 * Keeps subscribers in a list and builds deferred calls to them. Each subscriber gets a rising
 * token; a snapshot holds tokens, not functions, and looks them up when it runs, so removals in
 * between take effect.
 */
#include "services/CloudSyncChangeEvent.h"

#include <algorithm>

namespace com::quillonstudio::cloud::sync {

CloudSyncChangeEvent::Token CloudSyncChangeEvent::Add(std::function<void()> fn, const void* owner) {
    Token t = next_++;
    members_->push_back({t, std::move(fn), owner});
    return t;
}

void CloudSyncChangeEvent::Remove(Token token) {
    std::erase_if(*members_, [&](const Member& m) { return m.token == token; });
}

// Members added without an owner hold null, so passing null here removes all of those.
void CloudSyncChangeEvent::RemoveOwner(const void* owner) {
    std::erase_if(*members_, [&](const Member& m) { return m.owner == owner; });
}

std::function<void()> CloudSyncChangeEvent::Snapshot() const {
    if (members_->empty()) return {};
    std::vector<Token> tokens;
    for (const Member& m : *members_) tokens.push_back(m.token);
    std::weak_ptr<std::vector<Member>> list = members_;
    return [list, tokens] {
        for (Token t : tokens) {
            // Looked up anew for each token, since the member just called may have changed the
            // list: if 1 removes 2, then 2 is skipped.
            auto members = list.lock();
            if (!members) return;
            auto it = std::find_if(members->begin(), members->end(), [&](const Member& m) { return m.token == t; });
            if (it == members->end()) continue;
            // A copy: the member may unsubscribe while it runs.
            std::function<void()> fn = it->fn;
            fn();
        }
    };
}

}  // namespace com::quillonstudio::cloud::sync
