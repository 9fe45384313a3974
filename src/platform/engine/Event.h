#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Identifies a member function so that it can be removed again by owner and method.
template <class M>
std::string MethodKey(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
}

// A multicast callback list. Members are called in subscription order; a call
// runs over a snapshot taken when it starts (as a delegate's invocation list
// does), so members may unsubscribe or subscribe during it.
template <class... Args>
class Event {
public:
    using Token = uint64_t;
    using Fn = std::function<void(Args...)>;

    Token Add(Fn fn, const void* owner = nullptr, std::string method = {}) {
        Token t = next_++;
        members_.push_back({t, std::move(fn), owner, std::move(method)});
        return t;
    }
    template <class T>
    Token Add(T* owner, void (T::*method)(Args...)) {
        return Add([owner, method](Args... a) { (owner->*method)(a...); }, owner, MethodKey(method));
    }
    void Remove(Token token) { Erase([&](const Member& m) { return m.token == token; }); }
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        std::string key = MethodKey(method);
        Erase([&](const Member& m) { return m.owner == owner && m.method == key; });
    }
    void RemoveOwner(const void* owner) { Erase([&](const Member& m) { return m.owner == owner; }); }
    void Clear() { members_.clear(); }
    size_t Count() const { return members_.size(); }
    bool Empty() const { return members_.empty(); }

    void Invoke(Args... args) {
        std::vector<Member> snapshot = members_;
        for (auto& m : snapshot) m.fn(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Member {
        Token token;
        Fn fn;
        const void* owner;
        std::string method;
    };
    template <class P>
    void Erase(P pred) {
        std::erase_if(members_, pred);
    }
    std::vector<Member> members_;
    Token next_ = 1;
};

}  // namespace platform
