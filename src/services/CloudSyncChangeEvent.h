#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace com::quillonstudio::cloud::sync {

// The subscribers told that a sync may have changed the local scores. A sync
// takes the subscribers of the moment it starts (Snapshot); when it ends it
// calls only those that are still subscribed, so a page destroyed in between
// is never called.
class CloudSyncChangeEvent {
public:
    using Token = uint64_t;

    Token Add(std::function<void()> fn, const void* owner = nullptr);
    void Remove(Token token);
    void RemoveOwner(const void* owner);
    size_t Count() const { return members_->size(); }

    // The subscribers of now, as one action; empty when there are none.
    std::function<void()> Snapshot() const;

private:
    struct Member {
        Token token;
        std::function<void()> fn;
        const void* owner;
    };
    std::shared_ptr<std::vector<Member>> members_ = std::make_shared<std::vector<Member>>();
    Token next_ = 1;
};

}  // namespace com::quillonstudio::cloud::sync
